// Tests of the dose report dialog's logic on its form, without a display: presentation of the two modes,
// the transfer between report and controls, stepping, editing, the code lists, UIDs, files and closing.
#include "app/view/CDoseReportEditCore.h"

#include "app/view/DoseReportControlIds.h"
#include "app/view/IDoseReportEditWindow.h"
#include "dicom/objects/CDcmObj_UID.h"
#include "dicom/objects/DcmObjValueFormat.h"
#include "platform/PlatformSinks.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace ViewManagement {
namespace {

namespace fs = std::filesystem;
using namespace DoseReportIds;
using namespace Dicom::DicomSR;
using EntryList = CDoseReportEditCore::EntryList;

// Records each file-dialog request, true for save and false for load, and returns chosen. An empty
// chosen acts as a cancelled dialog: the call returns false and leaves path alone. ShowModuleText
// keeps every caption and text in order.
class FakeWindow : public IDoseReportEditWindow {
public:
    bool PickReportFile(bool save, std::string& path) override
    {
        picks.push_back(save);
        if (chosen.empty())
            return false;
        path = chosen;
        return true;
    }
    void ShowModuleText(const CString& caption, const CString& text) override
    {
        captions.push_back(caption.GetString());
        texts.push_back(text.GetString());
    }

    std::string chosen;
    std::vector<bool> picks;
    std::vector<std::string> captions;
    std::vector<std::string> texts;
};

class DoseReportEditCoreTest : public ::testing::Test {
protected:
    // Every message box is routed into messages and answered with IDOK, so tests can compare the
    // exact texts shown. TearDown puts the previous sink back, since the sink stays set outside
    // this fixture.
    void SetUp() override
    {
        previousSink = PlatformSinks::SetMessageBoxSink([this](const std::string& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override { PlatformSinks::SetMessageBoxSink(previousSink); }

    // The report, the mode and the window are set before OnInitDialog, which fills and arranges
    // the form from them.
    void Open(bool editable)
    {
        core.SetReport(&report);
        core.SetEditable(editable);
        core.SetWindow(&window);
        core.OnInitDialog();
    }

    std::string Text(int id) const { return core.Form().GetText(id).GetString(); }
    void Type(int id, const char* text) { core.Form().TypeText(id, text); }
    bool Visible(int id) const { return core.Form().IsVisible(id); }
    bool Enabled(int id) const { return core.Form().IsEnabled(id); }

    // Each observer gets the given name and the UID "1.2.3".
    CDcmSR_tid1002* AddObserver(const char* name)
    {
        CDcmSR_tid1002* observer = report.m_tid10001.AddObserver();
        observer->m_deviceObserver.m_deviceObserverName = name;
        observer->m_deviceObserver.m_deviceObserverUid = "1.2.3";
        return observer;
    }

    // An event with a UID, a dose area product and the given filters (type, material, thickness).
    CDcmSR_tid10003* AddEvent(const char* uid, double dap, std::vector<std::array<double, 3>> filters = {})
    {
        // Each filter array gives type, material and thickness. The first two are truncated to
        // int, and the thickness serves as both minimum and maximum.
        CDcmSR_tid10003* event = report.m_tid10001.AddEvent();
        event->m_irradiationEventUid = uid;
        event->m_doseAreaProduct = dap;
        for (const auto& filter : filters)
            event->m_sourceData.AddFilter(static_cast<int>(filter[0]), static_cast<int>(filter[1]), filter[2],
                                          filter[2]);
        return event;
    }

    // core is declared after report, so it is destroyed first and never outlives the report it
    // points to.
    CDcmSR_DoseReport report;
    CDoseReportEditCore core;
    FakeWindow window;
    std::vector<std::string> messages;
    PlatformSinks::MessageBoxSink previousSink;
};

// --- Coded-concept tables -----------------------------------------------------------------------------

struct CodeIndexCase {
    // index is the row expected in the output, and result the expected HRESULT.
    const char* text;
    const DCMR_CODEDEF* table;
    int index;
    HRESULT result;
};

class FindCodeIndexTest : public ::testing::TestWithParam<CodeIndexCase> {};

TEST_P(FindCodeIndexTest, FindsTheRowOfAMeaning)
{
    // The preset 99 shows that index is written even on failure: every failing case expects -1,
    // invalid arguments included.
    int index = 99;
    // The match is exact and case sensitive: "strip filter" misses row 1. An empty text is E_FAIL,
    // while a null text or table is E_INVALIDARG.
    EXPECT_EQ(CDoseReportEditCore::FindCodeIndex(&index, GetParam().text, GetParam().table), GetParam().result);
    EXPECT_EQ(index, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Meanings, FindCodeIndexTest,
    ::testing::Values(CodeIndexCase{"Projection X-Ray", DCMR_CONCEPT_NAMES, 11, S_OK},
                      CodeIndexCase{"Strip filter", DCMR_FILTER_TYPES, 1, S_OK},
                      CodeIndexCase{"Undefined", DCMR_FILTER_MATERIALS, 0, S_OK},
                      CodeIndexCase{"strip filter", DCMR_FILTER_TYPES, -1, E_FAIL},
                      CodeIndexCase{"", DCMR_FILTER_TYPES, -1, E_FAIL},
                      CodeIndexCase{nullptr, DCMR_FILTER_TYPES, -1, E_INVALIDARG},
                      CodeIndexCase{"Strip filter", nullptr, -1, E_INVALIDARG}));

// DCMR_FILTER_TYPES has rows 0 to 5. Any value outside them, negative or huge, gives an empty
// meaning, and so does a null table.
TEST(CodeMeaning, IsEmptyForAValueThatIsNoRow)
{
    EXPECT_EQ(CDoseReportEditCore::CodeMeaning(DCMR_FILTER_TYPES, 1), CString("Strip filter"));
    EXPECT_EQ(CDoseReportEditCore::CodeMeaning(DCMR_FILTER_TYPES, 4), CString("No Filter"));
    for (int row : {-1, 6, 7, 1000, -2147483647})
        EXPECT_TRUE(CDoseReportEditCore::CodeMeaning(DCMR_FILTER_TYPES, row).IsEmpty()) << row;
    EXPECT_TRUE(CDoseReportEditCore::CodeMeaning(nullptr, 0).IsEmpty());
}

TEST(FillComboFromCodeTable, FillsEveryRowInOrderAndRefusesNull)
{
    CDialogForm form;
    form.Add(1, FormControlKind::ComboBox);
    form.AddString(1, "stale");
    // The fill replaces the stale line: six lines remain, one per row, in table order.
    EXPECT_EQ(CDoseReportEditCore::FillComboFromCodeTable(form, 1, DCMR_FILTER_TYPES), S_OK);
    ASSERT_EQ(form.GetCount(1), 6);
    EXPECT_EQ(form.GetLine(1, 0), CString("Undefined"));
    EXPECT_EQ(form.GetLine(1, 4), CString("No Filter"));
    EXPECT_EQ(form.GetLine(1, 5), CString("Flat filter"));
    EXPECT_EQ(CDoseReportEditCore::FillComboFromCodeTable(form, 1, nullptr), E_INVALIDARG);
    // Control 2 was never added to the form, so filling it is refused like a null table.
    EXPECT_EQ(CDoseReportEditCore::FillComboFromCodeTable(form, 2, DCMR_FILTER_TYPES), E_INVALIDARG);
}

struct TypingCase {
    const char* name;
    int maxChars;
    int before;
    int typed;
    bool accepted;
};

class TypingLimitTest : public ::testing::TestWithParam<TypingCase> {};

// The cases fit this rule: a text is taken when its new length is within maxChars or shorter than
// before, and maxChars 0 means no limit. So 70 to 69 passes although both are over 64, 70 to 71
// fails, and 10 to 80 fails at once. A refused text leaves the old one, so its length stays at
// before.
TEST_P(TypingLimitTest, StopsTypingPastTheLimitButLetsALongTextShrink)
{
    CDialogForm form;
    form.Add(7, FormControlKind::Edit, std::string(static_cast<std::size_t>(GetParam().before), 'a').c_str()).maxChars =
        GetParam().maxChars;
    const std::string typed(static_cast<std::size_t>(GetParam().typed), 'b');
    EXPECT_EQ(form.TypeTextWithinLimit(7, typed.c_str()), GetParam().accepted);
    EXPECT_EQ(form.GetText(7).GetLength(), GetParam().accepted ? GetParam().typed : GetParam().before);
}

INSTANTIATE_TEST_SUITE_P(Lengths, TypingLimitTest,
                         ::testing::Values(TypingCase{"UpToTheLimit", 64, 63, 64, true},
                                           TypingCase{"PastTheLimit", 64, 64, 65, false},
                                           TypingCase{"PastTheLimitAtOnce", 64, 10, 80, false},
                                           TypingCase{"LongTextShrinks", 64, 70, 69, true},
                                           TypingCase{"LongTextGrows", 64, 70, 71, false},
                                           TypingCase{"NoLimit", 0, 100, 200, true}),
                         [](const ::testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

// --- Presentation -------------------------------------------------------------------------------------

TEST_F(DoseReportEditCoreTest, ReadOnlyOpensOnTheFirstEntriesWithEveryCommandHidden)
{
    AddObserver("First");
    AddObserver("Second");
    // Target region 21 is set on the returned event and checked against its read-only text below.
    AddEvent("1.2.1", 1.5)->m_targetRegion = 21;
    Open(false);
    // Indexes are shown zero-based. Prev is off at the first observer; Next is on because a second
    // observer follows.
    EXPECT_EQ(Text(kObserverIndex), "0");
    EXPECT_EQ(Text(kDevObsName), "First");
    EXPECT_FALSE(Enabled(kObserverPrev));
    EXPECT_TRUE(Enabled(kObserverNext));
    // In read-only mode every edit command is hidden, Cancel included, and so are the combo boxes;
    // Exit and the two lists stay visible.
    for (int id : {kObserverAdd, kObserverRemove, kCalibrationAdd, kCalibrationRemove, kEventAdd, kEventRemove,
                   kFilterAdd, kFilterRemove, kDoseSourceAdd, kDoseSourceRemove, kGridAdd, kGridRemove, kDevObsUidNew,
                   kIrrEventUidNew, kAcquiredImageUidNew, kIrrDevUidNew, kSopCommonModule, kDocumentSeriesModule,
                   kLoadFromFile, kSaveToFile, kSetModifiedOnExit, kReferencePointCombo, kCancel})
        EXPECT_FALSE(Visible(id)) << id;
    // Every combo box is replaced by its read-only twin.
    for (int id : {kDeviceRoleCombo, kMeasurementDeviceCombo, kTargetRegionCombo, kEventTypeCombo, kFluoroModeCombo,
                   kFilterTypeCombo, kFilterMaterialCombo})
        EXPECT_FALSE(Visible(id)) << id;
    EXPECT_TRUE(Visible(kTargetRegionText));
    // The read-only text shows the meaning of row 21 in the anatomic-region table, the same text
    // CodeMeaning returns.
    EXPECT_EQ(Text(kTargetRegionText), CDoseReportEditCore::CodeMeaning(DCMR_ANATOMIC_REGIONS, 21).GetString());
    // Text fields are made read-only rather than hidden.
    EXPECT_TRUE(core.Form().IsReadOnly(kDevObsName));
    EXPECT_TRUE(core.Form().IsReadOnly(kEventDoseAreaProduct));
    EXPECT_TRUE(Visible(kExit));
    EXPECT_TRUE(Visible(kDoseSourceList));
    EXPECT_TRUE(Visible(kGridList));
}

TEST_F(DoseReportEditCoreTest, EditableShowsCombosAndKeepsResourceReadOnlyFields)
{
    AddEvent("1.2.1", 1.5);
    Open(true);
    for (int id : {kDeviceRoleCombo, kTargetRegionCombo, kFilterTypeCombo, kReferencePointCombo, kObserverAdd,
                   kLoadFromFile, kSaveToFile, kSetModifiedOnExit, kSopCommonModule})
        EXPECT_TRUE(Visible(id)) << id;
    for (int id : {kTargetRegionText, kEventTypeText, kReferencePointText})
        EXPECT_FALSE(Visible(id)) << id;
    EXPECT_FALSE(core.Form().IsReadOnly(kDevObsName));
    // These fields stay read-only even when the dialog is editable.
    for (int id : {kProcedureReported, kAccumulatedPlane, kEventPlane, kEventIndex})
        EXPECT_TRUE(core.Form().IsReadOnly(id)) << id;
}

TEST_F(DoseReportEditCoreTest, ReportWithoutEventsShowsADisabledEventGroup)
{
    // With no events the whole event group is disabled. kKvp still shows "0" while the event index
    // is empty, and there are no observers, so their index is empty too.
    Open(false);
    for (int id : {kEventPrev, kEventNext, kFilterPrev, kFilterNext, kIrrEventUid, kKvp, kGridList, kIrrDevUid,
                   kFilterTypeCombo, kThicknessMinimum})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Text(kEventIndex), "");
    EXPECT_EQ(Text(kKvp), "0");
    EXPECT_EQ(Text(kObserverIndex), "");
}

TEST_F(DoseReportEditCoreTest, ReferencePointShowsItsMeaningOrItsText)
{
    // Row 1 shows its coded meaning, and row 0 shows the free text. The test changes the report
    // directly, so ReportToControls has to be called to show the new value.
    CDcmSR_tid10004& totals = report.m_tid10001.m_accumulatedDose.m_projectionDose;
    totals.m_referencePoint = 1;
    Open(false);
    EXPECT_EQ(Text(kReferencePointText), "15cm from Isocenter toward Source");
    totals.m_referencePoint = 0;
    totals.m_referencePointText = "at the skin";
    core.ReportToControls();
    EXPECT_EQ(Text(kReferencePointText), "at the skin");
}

// A coded field whose value is no row of its table shows an empty text and selects nothing.
struct OutOfTableCase {
    // corrupt puts an out-of-table value into the report after setup; shownIn is the control that
    // must then show "".
    const char* name;
    std::function<void(CDcmSR_DoseReport&)> corrupt;
    int shownIn;
};

class OutOfTableTest : public DoseReportEditCoreTest, public ::testing::WithParamInterface<OutOfTableCase> {};

TEST_P(OutOfTableTest, ShowsAnEmptyText)
{
    AddObserver("First");
    // Event type 0, which the fluoroscopy test later picks, keeps the fluoro-mode text in use; an
    // acquisition event shows an empty mode whatever its value. The single filter and the
    // calibration give every corrupt lambda a head entry to change.
    AddEvent("1.2.1", 1.0, {{1, 3, 0.5}})->m_irradiationEventType = 0;
    report.m_tid10001.m_accumulatedDose.AddCalibration();
    GetParam().corrupt(report);
    Open(false);
    EXPECT_EQ(Text(GetParam().shownIn), "");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, OutOfTableTest,
    ::testing::Values(
        OutOfTableCase{"Procedure", [](CDcmSR_DoseReport& r) { r.m_tid10001.m_procedureReported = 500; },
                       kProcedureReported},
        OutOfTableCase{"Scope", [](CDcmSR_DoseReport& r) { r.m_tid10001.m_scope = -4; }, kScope},
        OutOfTableCase{"ScopeLabel", [](CDcmSR_DoseReport& r) { r.m_tid10001.m_scope = 77; }, kScopeUidLabel},
        OutOfTableCase{"Role",
                       [](CDcmSR_DoseReport& r) {
                           r.m_tid10001.m_observers.GetHead()->m_deviceObserver.m_deviceRole = 9;
                       },
                       kDeviceRoleText},
        OutOfTableCase{"Device",
                       [](CDcmSR_DoseReport& r) {
                           r.m_tid10001.m_accumulatedDose.m_calibrations.GetHead()->m_doseMeasurementDevice = 3;
                       },
                       kMeasurementDeviceText},
        OutOfTableCase{"Region", [](CDcmSR_DoseReport& r) { r.m_tid10001.m_events.GetHead()->m_targetRegion = 98; },
                       kTargetRegionText},
        OutOfTableCase{"Plane",
                       [](CDcmSR_DoseReport& r) { r.m_tid10001.m_events.GetHead()->m_acquisitionPlane = -1; },
                       kEventPlane},
        OutOfTableCase{"FluoroMode",
                       [](CDcmSR_DoseReport& r) { r.m_tid10001.m_events.GetHead()->m_sourceData.m_fluoroMode = 2; },
                       kFluoroModeText},
        OutOfTableCase{"ReferencePoint",
                       [](CDcmSR_DoseReport& r) { r.m_tid10001.m_accumulatedDose.m_projectionDose.m_referencePoint = 8; },
                       kReferencePointText},
        OutOfTableCase{"FilterMaterial",
                       [](CDcmSR_DoseReport& r) {
                           r.m_tid10001.m_events.GetHead()->m_sourceData.m_filters.GetHead()->m_filterMaterial = 11;
                       },
                       kFilterMaterialText}),
    [](const ::testing::TestParamInfo<OutOfTableCase>& info) { return info.param.name; });

TEST_F(DoseReportEditCoreTest, OutOfTableSourcesAndGridsShowEmptyLines)
{
    // The source value 40 and the grid value -3 are in no table. Each still gets a line in its
    // list, and that line is empty.
    report.m_tid10001.m_sourcesOfDose.AddTail(static_cast<DCMR_CID10020_DEFCODE>(40));
    AddEvent("1.2.1", 1.0)->m_sourceData.m_grids.AddTail(static_cast<DCMR_CID10017_DEFCODE>(-3));
    Open(false);
    ASSERT_EQ(core.Form().GetCount(kDoseSourceList), 1);
    EXPECT_EQ(core.Form().GetLine(kDoseSourceList, 0), CString());
    ASSERT_EQ(core.Form().GetCount(kGridList), 1);
    EXPECT_EQ(core.Form().GetLine(kGridList, 0), CString());
}

// --- Read-only stepping -------------------------------------------------------------------------------

TEST_F(DoseReportEditCoreTest, ReadOnlyStepsThroughThreeEventsAndTheirFilters)
{
    // The first event's filters are (type 1, material 3) and (type 2, material 2). The second
    // event has no filters, and the third has one filter of type 3.
    AddEvent("1.2.1", 1.0, {{1, 3, 0.5}, {2, 2, 1.0}});
    AddEvent("1.2.2", 2.0);
    AddEvent("1.2.3", 3.0, {{3, 1, 0.2}});
    Open(false);
    EXPECT_EQ(Text(kFilterTypeText), "Strip filter");
    EXPECT_EQ(Text(kFilterMaterialText), "Copper or Copper compound");
    EXPECT_TRUE(Enabled(kFilterNext));
    core.OnCommand(kFilterNext);
    EXPECT_EQ(Text(kFilterIndex), "1");
    EXPECT_EQ(Text(kFilterTypeText), "Wedge filter");
    core.OnCommand(kEventNext);
    EXPECT_EQ(Text(kIrrEventUid), "1.2.2");
    // An event without filters shows an empty filter index and text and disables Next.
    EXPECT_EQ(Text(kFilterIndex), "");
    EXPECT_EQ(Text(kFilterTypeText), "");
    EXPECT_FALSE(Enabled(kFilterNext));
    core.OnCommand(kEventNext);
    EXPECT_EQ(Text(kEventIndex), "2");
    EXPECT_EQ(Text(kFilterTypeText), "Butterfly filter");
    EXPECT_FALSE(Enabled(kEventNext));
    EXPECT_TRUE(Enabled(kEventPrev));
    // Next on the last event leaves the index at 2. Read-only stepping shows no message.
    core.OnCommand(kEventNext);
    EXPECT_EQ(Text(kEventIndex), "2");
    core.OnCommand(kEventPrev);
    EXPECT_EQ(Text(kIrrEventUid), "1.2.2");
    EXPECT_TRUE(messages.empty());
}

TEST_F(DoseReportEditCoreTest, ReadOnlyStepsNeverWriteIntoTheReport)
{
    // The values carry more digits than the form shows, so exact equality after stepping and Exit
    // proves that nothing was read back from the form.
    report.m_tid10001.m_accumulatedDose.m_projectionDose.m_doseAreaProductTotal = 0.1234567890123;
    report.m_tid10001.m_accumulatedDose.m_deviceParticipant.m_deviceObserverUid = "1.2.9";
    report.m_tid10001.m_accumulatedDose.m_deviceParticipant.m_deviceName = "Tube";
    CDcmSR_tid10003* first = AddEvent("1.2.1", 0.98765432109876);
    AddEvent("1.2.2", 2.0);
    Open(false);
    EXPECT_EQ(Text(kIrrDevName), "Tube");  // the accumulated device stands in for the event's own
    core.OnCommand(kEventNext);
    core.OnCommand(kEventPrev);
    core.OnCommand(kExit);
    EXPECT_TRUE(core.IsEnded());
    EXPECT_EQ(report.m_tid10001.m_accumulatedDose.m_projectionDose.m_doseAreaProductTotal, 0.1234567890123);
    EXPECT_EQ(first->m_doseAreaProduct, 0.98765432109876);
    // The event's own device participant stays empty, even though the form showed the accumulated
    // one.
    EXPECT_TRUE(first->m_sourceData.m_deviceParticipant.m_deviceObserverUid.IsEmpty());
}

TEST_F(DoseReportEditCoreTest, UndefinedFilterBlocksStepsOnlyWhenEditable)
{
    // Each pass resets the report and the messages and uses a fresh core without a window. The
    // first event's filter has material 0, which blocks Next only in the editable pass, with
    // kRxFilterWarning; read-only moves on silently.
    for (const bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "read-only");
        report.m_tid10001.Reset();
        messages.clear();
        AddEvent("1.2.1", 1.0, {{1, 0, 0.5}});
        AddEvent("1.2.2", 2.0);
        CDoseReportEditCore fresh;
        fresh.SetReport(&report);
        fresh.SetEditable(editable);
        fresh.OnInitDialog();
        fresh.OnCommand(kEventNext);
        EXPECT_EQ(fresh.GetIndex(EntryList::Events), editable ? 0 : 1);
        EXPECT_EQ(messages, editable ? std::vector<std::string>{CDoseReportEditCore::kRxFilterWarning}
                                     : std::vector<std::string>{});
    }
}

// --- Limited fields -----------------------------------------------------------------------------------

TEST_F(DoseReportEditCoreTest, LongTextIsShownWholeAndTheReadOnlyDialogCloses)
{
    // A 70-character name is shown whole although the field's limit is 64. Read-only stepping and
    // Cancel neither check the limit nor show a message.
    const std::string longName(70, 'N');
    AddObserver(longName.c_str());
    AddObserver("Second");
    Open(false);
    EXPECT_EQ(Text(kDevObsName), longName);
    EXPECT_EQ(core.Form().Find(kDevObsName)->maxChars, 64);
    core.OnCommand(kObserverNext);
    EXPECT_EQ(Text(kDevObsName), "Second");
    core.OnCommand(kCancel);
    EXPECT_TRUE(core.IsEnded());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DoseReportEditCoreTest, EditableRefusesALongTextOnEveryApplyAndOnClosing)
{
    // In the editable dialog a 65-character name blocks stepping, with one message, and blocks
    // Exit.
    const std::string longName(65, 'N');
    AddObserver(longName.c_str());
    AddObserver("Second");
    Open(true);
    core.OnCommand(kObserverNext);
    EXPECT_EQ(core.GetIndex(EntryList::Observers), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Enter no more than 64 characters."});
    core.OnCommand(kExit);
    EXPECT_FALSE(core.IsEnded());
    // Once the name is cut to 64, the step applies it and the report stores all 64 characters.
    Type(kDevObsName, std::string(64, 'N').c_str());
    core.OnCommand(kObserverNext);
    EXPECT_EQ(core.GetIndex(EntryList::Observers), 1);
    EXPECT_EQ(report.m_tid10001.m_observers.GetHead()->m_deviceObserver.m_deviceObserverName,
              CString(std::string(64, 'N')));
}

// The limit counts characters as DICOM's LO does, not the bytes of their UTF-8 form.
struct CharacterLimitCase {
    // bytes is the UTF-8 size of text, checked by the ASSERT before use.
    const char* name;
    std::string text;
    int bytes;
    bool accepted;
};

// Joins times copies of piece; zero or fewer times gives "".
std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

class CharacterLimitTest : public DoseReportEditCoreTest,
                           public ::testing::WithParamInterface<CharacterLimitCase> {};

TEST_P(CharacterLimitTest, CountsCharactersWhenTypingApplyingAndClosing)
{
    const CharacterLimitCase& limit = GetParam();
    // Typing is checked first. Type then puts the text in anyway, so applying and closing are
    // tried on the same text whether or not typing took it.
    ASSERT_EQ(static_cast<int>(limit.text.size()), limit.bytes);
    AddObserver("First");
    AddObserver("Second");
    Open(true);
    // The text with five two-byte characters counts 3 + 5 + 52 = 60 characters but 3 + 10 + 52 =
    // 65 bytes, and it is taken. A refused text gives two messages, one for the step and one for
    // Exit.
    EXPECT_EQ(core.Form().TypeTextWithinLimit(kDevObsName, limit.text.c_str()), limit.accepted);
    Type(kDevObsName, limit.text.c_str());
    core.OnCommand(kObserverNext);
    EXPECT_EQ(core.GetIndex(EntryList::Observers), limit.accepted ? 1 : 0);
    core.OnCommand(kExit);
    EXPECT_EQ(core.IsEnded(), limit.accepted);
    if (limit.accepted) {
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(report.m_tid10001.m_observers.GetHead()->m_deviceObserver.m_deviceObserverName, CString(limit.text));
    } else {
        EXPECT_EQ(messages, (std::vector<std::string>(2, "Enter no more than 64 characters.")));
    }
}

// "é" is two bytes in UTF-8, "€" three, "𝄞" four (one code point outside the Basic Multilingual Plane).
INSTANTIATE_TEST_SUITE_P(
    Texts, CharacterLimitTest,
    ::testing::Values(CharacterLimitCase{"Ascii64", std::string(64, 'a'), 64, true},
                      CharacterLimitCase{"Ascii65", std::string(65, 'a'), 65, false},
                      CharacterLimitCase{"SixtyWithFiveAccented", "Ren" + Repeat("\xC3\xA9", 5) + std::string(52, 'e'), 65,
                                         true},
                      CharacterLimitCase{"SixtyFourTwoByte", Repeat("\xC3\xA9", 64), 128, true},
                      CharacterLimitCase{"SixtyFourThreeByte", Repeat("\xE2\x82\xAC", 64), 192, true},
                      CharacterLimitCase{"SixtyFourFourByte", Repeat("\xF0\x9D\x84\x9E", 64), 256, true},
                      CharacterLimitCase{"SixtyFiveTwoByte", Repeat("\xC3\xA9", 65), 130, false},
                      // bytes that are no UTF-8, as in a Latin-1 file that stated no character set, count one each
                      CharacterLimitCase{"SixtyFourLatinOne", Repeat("\xE9\xB5", 32), 64, true},  // "éµ"
                      CharacterLimitCase{"HundredLatinOneMicro", std::string(100, '\xB5'), 100, false},
                      CharacterLimitCase{"HundredLatinOneAcute", std::string(100, '\xE9'), 100, false}),
    [](const ::testing::TestParamInfo<CharacterLimitCase>& info) { return info.param.name; });

// --- Transfer back into the report (editable) ---------------------------------------------------------

struct TextToRowCase {
    // stored reads back the field that the control writes.
    const char* name;
    int field;
    const char* typed;
    std::function<int(const CDcmSR_DoseReport&)> stored;
    int row;
};

class TextToRowTest : public DoseReportEditCoreTest, public ::testing::WithParamInterface<TextToRowCase> {};

TEST_P(TextToRowTest, StoresTheRowOrTheDefault)
{
    // The event has one filter of type 2 and material 2, so the filter combos have an entry to
    // apply to.
    AddEvent("1.2.1", 1.0, {{2, 2, 1.0}});
    Open(true);
    Type(GetParam().field, GetParam().typed);
    // An unknown text does not make the apply fail. An unmatched filter type or material stores 0,
    // an unmatched procedure stores 11, the row of "Projection X-Ray", and an unmatched region
    // stores 21.
    ASSERT_EQ(core.ControlsToReport(), S_OK);
    EXPECT_EQ(GetParam().stored(report), GetParam().row);
}

// Each reader returns one stored code; the filter readers look at the first event's first filter.
int Procedure(const CDcmSR_DoseReport& r) { return r.m_tid10001.m_procedureReported; }
int FilterType(const CDcmSR_DoseReport& r) { return r.m_tid10001.m_events.GetHead()->m_sourceData.m_filters.GetHead()->m_filterType; }
int FilterMaterial(const CDcmSR_DoseReport& r)
{
    return r.m_tid10001.m_events.GetHead()->m_sourceData.m_filters.GetHead()->m_filterMaterial;
}
int Region(const CDcmSR_DoseReport& r) { return r.m_tid10001.m_events.GetHead()->m_targetRegion; }

INSTANTIATE_TEST_SUITE_P(
    Texts, TextToRowTest,
    ::testing::Values(TextToRowCase{"ProcedureKept", kProcedureReported, "Projection X-Ray", Procedure, 11},
                      TextToRowCase{"ProcedureUnknown", kProcedureReported, "Fluoroscopy please", Procedure, 11},
                      TextToRowCase{"FilterType", kFilterTypeCombo, "Butterfly filter", FilterType, 3},
                      TextToRowCase{"FilterTypeUnknown", kFilterTypeCombo, "Bowtie", FilterType, 0},
                      TextToRowCase{"Material", kFilterMaterialCombo, "Copper or Copper compound", FilterMaterial, 3},
                      TextToRowCase{"MaterialUnknown", kFilterMaterialCombo, "Copper", FilterMaterial, 0},
                      TextToRowCase{"RegionTyped", kTargetRegionCombo, "no region", Region, 21}),
    [](const ::testing::TestParamInfo<TextToRowCase>& info) { return info.param.name; });

struct ReferencePointCase {
    const char* name;
    const char* typed;
    int row;
    const char* text;
};

class ReferencePointTest : public DoseReportEditCoreTest,
                           public ::testing::WithParamInterface<ReferencePointCase> {};

// A text equal to a defined meaning stores its row and an empty text. Any other text, even
// "Undefined", stores row 0 and keeps the text as typed.
TEST_P(ReferencePointTest, StoresADefinedMeaningAsItsRowAndOtherTextAsText)
{
    Open(true);
    Type(kReferencePointCombo, GetParam().typed);
    ASSERT_EQ(core.ControlsToReport(), S_OK);
    const CDcmSR_tid10004& totals = report.m_tid10001.m_accumulatedDose.m_projectionDose;
    EXPECT_EQ(totals.m_referencePoint, GetParam().row);
    EXPECT_EQ(totals.m_referencePointText, CString(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReferencePointTest,
    ::testing::Values(ReferencePointCase{"Defined", "15cm from Isocenter toward Source", 1, ""},
                      ReferencePointCase{"Free", "at the skin", 0, "at the skin"},
                      ReferencePointCase{"Undefined", "Undefined", 0, "Undefined"}),
    [](const ::testing::TestParamInfo<ReferencePointCase>& info) { return info.param.name; });

struct DateCase {
    const char* name;
    const char* typed;
    COleDateTime::DateTimeStatus status;
    int year, month, day;
};

class CalibrationDateTest : public DoseReportEditCoreTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(CalibrationDateTest, ReadsDayMonthYear)
{
    // A calibration is added so that the date control is enabled and has an entry to apply to.
    report.m_tid10001.m_accumulatedDose.AddCalibration();
    Open(true);
    Type(kCalibrationDate, GetParam().typed);
    ASSERT_EQ(core.ControlsToReport(), S_OK);
    // Only day.month.year with dots is read, padded or not. An ISO or empty text gives a null
    // date, and 31.2.2014 gives an invalid one. 4294967301 is 2^32 + 5: if it wrapped to 32 bits
    // it would read as the 5th, but the case expects null.
    const COleDateTime& date = report.m_tid10001.m_accumulatedDose.m_calibrations.GetHead()->m_calibrationDate;
    EXPECT_EQ(date.GetStatus(), GetParam().status);
    if (GetParam().status == COleDateTime::valid) {
        EXPECT_EQ(date.GetYear(), GetParam().year);
        EXPECT_EQ(date.GetMonth(), GetParam().month);
        EXPECT_EQ(date.GetDay(), GetParam().day);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, CalibrationDateTest,
                         ::testing::Values(DateCase{"Short", "5.3.2014", COleDateTime::valid, 2014, 3, 5},
                                           DateCase{"Padded", "05.03.2014", COleDateTime::valid, 2014, 3, 5},
                                           DateCase{"Iso", "2014-03-05", COleDateTime::null, 0, 0, 0},
                                           DateCase{"Empty", "", COleDateTime::null, 0, 0, 0},
                                           DateCase{"Impossible", "31.2.2014", COleDateTime::invalid, 0, 0, 0},
                                           // 2^32 + 5: a day no int holds is no date, not the 5th.
                                           DateCase{"DayBeyondTheInts", "4294967301.3.2014", COleDateTime::null, 0,
                                                    0, 0}),
                         [](const ::testing::TestParamInfo<DateCase>& info) { return info.param.name; });

struct EventTimeCase {
    const char* name;
    const char* typed;
    COleDateTime::DateTimeStatus status;
    int hour, minute, second;  // on 5 March 2014 when valid
};

class EventDateTimeTest : public DoseReportEditCoreTest, public ::testing::WithParamInterface<EventTimeCase> {};

// Blanks may come before any number, and anything after the seconds is ignored. A date with no
// time, or a blank before a separator, gives null. The hour 4294967310 is 2^32 + 14 and also gives
// null rather than 14.
TEST_P(EventDateTimeTest, ReadsDayMonthYearAndTime)
{
    CDcmSR_tid10003* event = AddEvent("1.2.1", 1.0);
    Open(true);
    Type(kEventDateTime, GetParam().typed);
    ASSERT_EQ(core.ControlsToReport(), S_OK);
    const COleDateTime& started = event->m_dateTimeStarted;
    EXPECT_EQ(started.GetStatus(), GetParam().status);
    if (GetParam().status == COleDateTime::valid) {
        EXPECT_EQ(started.GetYear(), 2014);
        EXPECT_EQ(started.GetMonth(), 3);
        EXPECT_EQ(started.GetDay(), 5);
        EXPECT_EQ(started.GetHour(), GetParam().hour);
        EXPECT_EQ(started.GetMinute(), GetParam().minute);
        EXPECT_EQ(started.GetSecond(), GetParam().second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EventDateTimeTest,
    ::testing::Values(EventTimeCase{"AsShown", "05.03.2014 14:07:09", COleDateTime::valid, 14, 7, 9},
                      EventTimeCase{"BlanksAnywhereBeforeANumber", " 5. 3.2014   14: 7:9", COleDateTime::valid, 14, 7,
                                    9},
                      EventTimeCase{"TimeRunOn", "5.3.2014 14:07:09:55", COleDateTime::valid, 14, 7, 9},
                      EventTimeCase{"DateOnly", "05.03.2014", COleDateTime::null, 0, 0, 0},
                      EventTimeCase{"BlankBeforeASeparator", "05 .03.2014 14:07:09", COleDateTime::null, 0, 0, 0},
                      // 2^32 + 14: an hour no int holds is no time, not 14 o'clock.
                      EventTimeCase{"HourBeyondTheInts", "05.03.2014 4294967310:07:09", COleDateTime::null, 0, 0, 0}),
    [](const ::testing::TestParamInfo<EventTimeCase>& info) { return info.param.name; });

TEST_F(DoseReportEditCoreTest, DatesAreShownDayFirstAndEmptyWhenAbsent)
{
    report.m_tid10001.m_accumulatedDose.AddCalibration()->m_calibrationDate.SetDate(2014, 3, 5);
    AddEvent("1.2.1", 1.0)->m_dateTimeStarted.SetDateTime(2014, 3, 5, 14, 7, 9);
    AddEvent("1.2.2", 1.0);
    Open(false);
    // Dates are shown day first with two-digit day and month, and an event with no start time
    // shows an empty field.
    EXPECT_EQ(Text(kCalibrationDate), "05.03.2014");
    EXPECT_EQ(Text(kEventDateTime), "05.03.2014 14:07:09");
    core.OnCommand(kEventNext);
    EXPECT_EQ(Text(kEventDateTime), "");
}

TEST_F(DoseReportEditCoreTest, AcquisitionEventKeepsItsFluoroFields)
{
    CDcmSR_tid10003* event = AddEvent("1.2.1", 1.0);
    event->m_irradiationEventType = 1;
    event->m_sourceData.m_fluoroMode = 1;
    event->m_sourceData.m_pulseRate = 15.0;
    event->m_sourceData.m_numberOfPulses = 30.0;
    Open(true);
    // An acquisition event, type 1, shows an empty fluoro mode and pulse rate 0 but shows its 30
    // pulses. The apply stores none of these three, so the typed 99 is not stored.
    EXPECT_EQ(Text(kFluoroModeCombo), "");
    EXPECT_EQ(Text(kPulseRate), "0");
    EXPECT_EQ(Text(kNumberOfPulses), "30");
    Type(kNumberOfPulses, "99");
    ASSERT_EQ(core.ControlsToReport(), S_OK);
    EXPECT_EQ(event->m_sourceData.m_fluoroMode, 1);
    EXPECT_EQ(event->m_sourceData.m_pulseRate, 15.0);
    EXPECT_EQ(event->m_sourceData.m_numberOfPulses, 30.0);
    // Made a fluoroscopy event, it takes them.
    core.Form().SetCurSel(kEventTypeCombo, 0);
    core.Form().SetCurSel(kFluoroModeCombo, 0);
    Type(kPulseRate, "7.5");
    ASSERT_EQ(core.ControlsToReport(), S_OK);
    EXPECT_EQ(event->m_irradiationEventType, 0);
    EXPECT_EQ(event->m_sourceData.m_fluoroMode, 0);
    EXPECT_EQ(event->m_sourceData.m_pulseRate, 7.5);
    EXPECT_EQ(event->m_sourceData.m_numberOfPulses, 99.0);
}

TEST_F(DoseReportEditCoreTest, EditableApplyCopiesTheShownAccumulatedDeviceIntoTheEvent)
{
    CDcmSR_tid1021& accumulated = report.m_tid10001.m_accumulatedDose.m_deviceParticipant;
    accumulated.m_deviceObserverUid = "1.2.9";
    accumulated.m_deviceManufacturer = "Maker";
    CDcmSR_tid10003* event = AddEvent("1.2.1", 1.0);
    Open(true);
    // The event has no device of its own, so the form shows the accumulated device. The editable
    // apply writes the shown fields into the event, manufacturer included.
    EXPECT_EQ(Text(kIrrDevUid), "1.2.9");
    ASSERT_EQ(core.ControlsToReport(), S_OK);
    EXPECT_EQ(event->m_sourceData.m_deviceParticipant.m_deviceObserverUid, CString("1.2.9"));
    EXPECT_EQ(event->m_sourceData.m_deviceParticipant.m_deviceManufacturer, CString("Maker"));
}

TEST_F(DoseReportEditCoreTest, NumbersAreReadWhateverTheirTrailingText)
{
    AddEvent("1.2.1", 1.0);
    Open(true);
    // Each number is read from its leading part: "81.5 kV" gives 81.5, "none" gives 0, and the
    // exponent in "1e-5" is accepted.
    Type(kKvp, "81.5 kV");
    Type(kExposure, "none");
    Type(kDoseAreaProductTotal, "1e-5");
    ASSERT_EQ(core.ControlsToReport(), S_OK);
    EXPECT_EQ(report.m_tid10001.m_events.GetHead()->m_sourceData.m_kvp, 81.5);
    EXPECT_EQ(report.m_tid10001.m_events.GetHead()->m_sourceData.m_exposure, 0.0);
    EXPECT_EQ(report.m_tid10001.m_accumulatedDose.m_projectionDose.m_doseAreaProductTotal, 1e-5);
}

// --- Editing the lists --------------------------------------------------------------------------------

struct RemoveCase {
    // count observers exist and the current one is at index current before the removal. index and
    // shown are the current index and name afterwards, -1 and "" when none are left.
    const char* name;
    int count;
    int current;
    int index;
    const char* shown;
};

class RemoveObserverTest : public DoseReportEditCoreTest, public ::testing::WithParamInterface<RemoveCase> {};

// Removing the middle of three makes the next one current at the same index, 1. Removing the last
// makes the new last current, index 1. Removing the only one leaves -1 and disables the field and
// Remove.
TEST_P(RemoveObserverTest, MakesTheNextOrTheNewLastCurrent)
{
    const char* names[] = {"First", "Second", "Third"};
    for (int i = 0; i < GetParam().count; ++i)
        AddObserver(names[i]);
    Open(true);
    for (int i = 0; i < GetParam().current; ++i)
        core.OnCommand(kObserverNext);
    core.OnCommand(kObserverRemove);
    EXPECT_EQ(report.m_tid10001.m_observers.GetCount(), GetParam().count - 1);
    EXPECT_EQ(core.GetIndex(EntryList::Observers), GetParam().index);
    EXPECT_EQ(Text(kDevObsName), GetParam().shown);
    EXPECT_EQ(Enabled(kDevObsName), GetParam().index >= 0);
    EXPECT_EQ(Enabled(kObserverRemove), GetParam().index >= 0);
}

INSTANTIATE_TEST_SUITE_P(Observers, RemoveObserverTest,
                         ::testing::Values(RemoveCase{"Middle", 3, 1, 1, "Third"}, RemoveCase{"Last", 3, 2, 1, "Second"},
                                           RemoveCase{"Only", 1, 0, -1, ""}),
                         [](const ::testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

TEST_F(DoseReportEditCoreTest, FiltersStopAtFiveCountedFromTheCurrentOne)
{
    AddEvent("1.2.1", 1.0, {{1, 3, 0.5}, {1, 3, 0.5}, {1, 3, 0.5}, {1, 3, 0.5}, {1, 3, 0.5}});
    Open(true);
    for (int i = 0; i < 4; ++i)
        core.OnCommand(kFilterNext);
    // At index 4 of five filters, Add leaves five filters. At index 0 it appends a sixth, makes it
    // current at index 5, and gives it type Strip filter and material Undefined.
    ASSERT_EQ(core.GetIndex(EntryList::Filters), 4);
    core.OnCommand(kFilterAdd);
    EXPECT_EQ(report.m_tid10001.m_events.GetHead()->m_sourceData.m_filters.GetCount(), 5);
    for (int i = 0; i < 4; ++i)
        core.OnCommand(kFilterPrev);
    core.OnCommand(kFilterAdd);
    EXPECT_EQ(report.m_tid10001.m_events.GetHead()->m_sourceData.m_filters.GetCount(), 6);
    EXPECT_EQ(core.GetIndex(EntryList::Filters), 5);
    EXPECT_EQ(Text(kFilterTypeCombo), "Strip filter");
    EXPECT_EQ(Text(kFilterMaterialCombo), "Undefined");
    // The new filter has no material: the next step is refused until one is given.
    core.OnCommand(kFilterPrev);
    EXPECT_EQ(core.GetIndex(EntryList::Filters), 5);
    EXPECT_EQ(messages, std::vector<std::string>{CDoseReportEditCore::kRxFilterWarning});
    // The check looks at the filter as the report holds it: the typed values count once applied.
    Type(kFilterMaterialCombo, "Aluminum or Aluminum compound");
    Type(kThicknessMaximum, "0.1");
    // Add at index 5 adds nothing. The material typed after the refusal counts only after
    // ControlsToReport, and then the step to index 4 goes ahead, with material 2 stored on the
    // last filter.
    core.OnCommand(kFilterAdd);  // index 5: nothing
    ASSERT_EQ(core.ControlsToReport(), S_OK);
    core.OnCommand(kFilterPrev);
    EXPECT_EQ(core.GetIndex(EntryList::Filters), 4);
    EXPECT_EQ(report.m_tid10001.m_events.GetHead()->m_sourceData.m_filters.GetTail()->m_filterMaterial, 2);
}

TEST_F(DoseReportEditCoreTest, AddedEventIsCurrentWithoutFilters)
{
    AddEvent("1.2.1", 1.0, {{1, 3, 0.5}});
    Open(true);
    // The new event is appended and made current. It has no filters, so the filter index is -1,
    // the fields are empty or 0, and the filter controls are disabled.
    core.OnCommand(kEventAdd);
    EXPECT_EQ(report.m_tid10001.m_events.GetCount(), 2);
    EXPECT_EQ(core.GetIndex(EntryList::Events), 1);
    EXPECT_EQ(core.GetIndex(EntryList::Filters), -1);
    EXPECT_EQ(Text(kFilterTypeCombo), "");
    EXPECT_EQ(Text(kThicknessMinimum), "0");
    for (int id : {kFilterPrev, kFilterNext, kFilterRemove, kFilterTypeCombo})
        EXPECT_FALSE(Enabled(id)) << id;
    // Removing it brings back the first event, whose single filter becomes current at index 0.
    core.OnCommand(kEventRemove);
    EXPECT_EQ(core.GetIndex(EntryList::Events), 0);
    EXPECT_EQ(core.GetIndex(EntryList::Filters), 0);
}

TEST_F(DoseReportEditCoreTest, CalibrationsAreAddedAndRemoved)
{
    Open(true);
    // With no calibration the date field is disabled until the first Add.
    EXPECT_FALSE(Enabled(kCalibrationDate));
    core.OnCommand(kCalibrationAdd);
    EXPECT_TRUE(Enabled(kCalibrationDate));
    Type(kCalibrationFactor, "1.05");
    // The second Add applies the typed factor to the first calibration before making the new one
    // current at index 1.
    core.OnCommand(kCalibrationAdd);
    EXPECT_EQ(core.GetIndex(EntryList::Calibrations), 1);
    EXPECT_EQ(report.m_tid10001.m_accumulatedDose.m_calibrations.GetHead()->m_calibrationFactor, 1.05);
    core.OnCommand(kCalibrationRemove);
    // Two removals leave no calibration and index -1.
    core.OnCommand(kCalibrationRemove);
    EXPECT_EQ(report.m_tid10001.m_accumulatedDose.m_calibrations.GetCount(), 0);
    EXPECT_EQ(core.GetIndex(EntryList::Calibrations), -1);
}

TEST_F(DoseReportEditCoreTest, CodeListsAddEachMeaningOnce)
{
    AddEvent("1.2.1", 1.0)->m_sourceData.m_grids.AddTail(DCMR_CID10017_FOCUSED_GRID);
    Open(true);
    // Add swaps the list for a choice combo and asks it to drop down. Closing the combo puts the
    // list back.
    core.OnCommand(kGridAdd);
    EXPECT_FALSE(Visible(kGridList));
    EXPECT_TRUE(Visible(kGridChoice));
    EXPECT_TRUE(core.Form().Find(kGridChoice)->dropDownRequested);
    core.Form().SetCurSel(kGridChoice, DCMR_CID10017_FOCUSED_GRID);
    core.OnComboCloseUp(kGridChoice);
    // The event already had the focused grid, so choosing it again keeps one line; each meaning is
    // listed once. No line is selected afterwards, so the grid cannot be removed yet.
    EXPECT_EQ(core.Form().GetCount(kGridList), 1);
    EXPECT_TRUE(Visible(kGridList));
    EXPECT_FALSE(Visible(kGridChoice));
    EXPECT_EQ(core.Form().GetCurSel(kGridList), -1);
    EXPECT_FALSE(Enabled(kGridRemove) && core.Form().GetCurSel(kGridList) >= 0);

    core.OnCommand(kDoseSourceAdd);
    core.Form().SetCurSel(kDoseSourceChoice, DCMR_CID10020_MANUAL_ENTRY);
    core.OnComboCloseUp(kDoseSourceChoice);
    // Remove is enabled only once a list line is selected, which OnListSelChange reports.
    EXPECT_FALSE(Enabled(kDoseSourceRemove));
    core.Form().SetCurSel(kGridList, 0);
    core.OnListSelChange(kGridList);
    EXPECT_TRUE(Enabled(kGridRemove));
    core.OnCommand(kGridRemove);
    EXPECT_EQ(core.Form().GetCount(kGridList), 0);
    // Until the apply, the grids and sources live in the lists only. After it the event has no
    // grids and the report has the one manual-entry source.
    ASSERT_EQ(core.ControlsToReport(), S_OK);
    EXPECT_EQ(report.m_tid10001.m_events.GetHead()->m_sourceData.m_grids.GetCount(), 0);
    ASSERT_EQ(report.m_tid10001.m_sourcesOfDose.GetCount(), 1);
    EXPECT_EQ(report.m_tid10001.m_sourcesOfDose.GetHead(), DCMR_CID10020_MANUAL_ENTRY);
}

// --- UIDs, module texts, files and closing ------------------------------------------------------------

TEST_F(DoseReportEditCoreTest, NewUidsGoUnderTheOrganisationRoot)
{
    AddObserver("First");
    AddEvent("1.2.1", 1.0);
    Open(true);
    // Every new UID starts with the organisation root. The observer UID is exactly root +
    // ".1.1.1.1.1", while the others only share their prefix and must be valid UIDs.
    const std::string root = Dicom::DicomObjects::CDcmObj_UID::GetOrganisationRoot().GetString();
    core.OnCommand(kDevObsUidNew);
    EXPECT_EQ(Text(kDevObsUid), root + ".1.1.1.1.1");
    const struct {
        int button;
        int field;
        std::string prefix;
    } generated[] = {{kIrrEventUidNew, kIrrEventUid, root + ".100."},
                     {kAcquiredImageUidNew, kAcquiredImageInstanceUid, root + ".100."},
                     {kIrrDevUidNew, kIrrDevUid, root + ".1.1.5.2.1."}};
    for (const auto& uid : generated) {
        core.OnCommand(uid.button);
        EXPECT_EQ(Text(uid.field).rfind(uid.prefix, 0), 0u) << Text(uid.field);
        EXPECT_TRUE(Dicom::DicomObjects::CDcmObj_UID::IsValidUID(Text(uid.field).c_str())) << Text(uid.field);
    }
    // Only the fields change; the report takes them at the next apply.
    EXPECT_EQ(report.m_tid10001.m_events.GetHead()->m_irradiationEventUid, CString("1.2.1"));
}

struct ModuleCase {
    int button;
    const char* caption;
    std::function<void(const CDcmSR_DoseReport&, CString&)> dump;
};

class ModuleTextTest : public DoseReportEditCoreTest, public ::testing::WithParamInterface<ModuleCase> {};

// Each module button shows exactly one window, whose caption names the module and whose text is
// that module's GetText dump of the report.
TEST_P(ModuleTextTest, ShowsTheModuleDumpUnderItsCaption)
{
    report.m_sopCommon.sopInstanceUID = "1.2.3.4";
    report.m_generalStudy.studyInstanceUID = "1.2.3.5";
    Open(true);
    core.OnCommand(GetParam().button);
    CString expected;
    GetParam().dump(report, expected);
    ASSERT_EQ(window.captions.size(), 1u);
    EXPECT_EQ(window.captions[0], GetParam().caption);
    EXPECT_EQ(window.texts[0], expected.GetString());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ModuleTextTest,
    ::testing::Values(
        ModuleCase{kSopCommonModule, "SOP Common Module",
                   [](const CDcmSR_DoseReport& r, CString& t) { r.m_sopCommon.GetText(t); }},
        ModuleCase{kPatientModule, "Patient Module", [](const CDcmSR_DoseReport& r, CString& t) { r.m_patient.GetText(t); }},
        ModuleCase{kGeneralStudyModule, "General Study Module",
                   [](const CDcmSR_DoseReport& r, CString& t) { r.m_generalStudy.GetText(t); }},
        ModuleCase{kEquipmentModule, "Equipment Module",
                   [](const CDcmSR_DoseReport& r, CString& t) { r.m_equipment.GetText(t); }},
        ModuleCase{kDocumentGeneralModule, "Document General Module",
                   [](const CDcmSR_DoseReport& r, CString& t) { r.m_srDocumentGeneral.GetText(t); }},
        ModuleCase{kDocumentSeriesModule, "Document Series Module",
                   [](const CDcmSR_DoseReport& r, CString& t) { r.m_srDocumentSeries.GetText(t); }}));

class DoseReportFileTest : public DoseReportEditCoreTest {
protected:
    void SetUp() override
    {
        DoseReportEditCoreTest::SetUp();
        // The file name carries the process id, so parallel test runs do not write to the same
        // path.
        path = fs::path(::testing::TempDir()) / ("dose_report_" + std::to_string(::getpid()) + ".dcm");
        const fs::path source = fs::path(VELTRASCOPE_TESTDATA) / "dose-reports" / "RF-RDSR-Philips_Allura.dcm";
        // The shared sample must exist; every test here starts from the report it loads.
        ASSERT_TRUE(fs::exists(source)) << "missing shared test file " << source;
        report.LoadFile(source.string().c_str());  // what the model reads of it
    }
    void TearDown() override
    {
        // Removes the file each test wrote before the base class restores the message sink.
        fs::remove(path);
        DoseReportEditCoreTest::TearDown();
    }

    fs::path path;
};

TEST_F(DoseReportFileTest, SaveTicksModifiedAndLoadingBackGivesTheSameValues)
{
    Open(true);
    window.chosen = path.string();
    Type(kDevObsName, "Saved observer");
    // Saving applies the typed name first, reports "File saved OK" and ticks modified-on-exit.
    core.OnCommand(kSaveToFile);
    ASSERT_EQ(messages, std::vector<std::string>{"File saved OK"});
    EXPECT_TRUE(core.Form().GetCheck(kSetModifiedOnExit));

    CDcmSR_DoseReport other;
    // A second core with its own report and window loads the saved file. The fields listed must
    // then match the first core's form.
    CDoseReportEditCore loader;
    FakeWindow loaderWindow;
    loaderWindow.chosen = path.string();
    loader.SetReport(&other);
    loader.SetEditable(true);
    loader.SetWindow(&loaderWindow);
    loader.OnInitDialog();
    messages.clear();
    loader.OnCommand(kLoadFromFile);
    EXPECT_EQ(messages, std::vector<std::string>{"File loaded OK"});
    for (int id : {kDevObsName, kDoseAreaProductTotal, kDoseRpTotal, kIrrEventUid, kKvp, kEventDoseAreaProduct,
                   kFilterTypeCombo, kReferencePointCombo, kScope})
        EXPECT_EQ(loader.Form().GetText(id), core.Form().GetText(id)) << id;
    EXPECT_EQ(loader.Form().GetText(kDevObsName), CString("Saved observer"));
    EXPECT_EQ(other.m_tid10001.m_events.GetCount(), report.m_tid10001.m_events.GetCount());

    // Closing after a save applies the fields once more and marks the report as modified.
    Type(kDoseAreaProductTotal, "4.25");
    core.OnCommand(kExit);
    EXPECT_TRUE(core.IsEnded());
    EXPECT_TRUE(core.IsModified());
    EXPECT_EQ(report.m_tid10001.m_accumulatedDose.m_projectionDose.m_doseAreaProductTotal, 4.25);
}

TEST_F(DoseReportFileTest, SaveIsRefusedWhenTheFieldsCannotBeApplied)
{
    Open(true);
    window.chosen = path.string();
    Type(kDevObsName, std::string(65, 'x').c_str());
    // The save applies the fields first. The 65-character name fails that step, so both messages
    // appear, no file is written and the box stays unticked.
    core.OnCommand(kSaveToFile);
    EXPECT_EQ(messages, (std::vector<std::string>{"Enter no more than 64 characters.", "Err saving " + path.string()}));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(core.Form().GetCheck(kSetModifiedOnExit));
}

TEST_F(DoseReportFileTest, SaveOverAReadOnlyFileIsRefusedAndLeavesIt)
{
    std::ofstream(path) << "previous";
    // The file is made read-only (0444), so the save fails and the old content "previous" stays.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    Open(true);
    window.chosen = path.string();
    core.OnCommand(kSaveToFile);
    EXPECT_EQ(messages, std::vector<std::string>{"Err saving " + path.string()});
    std::ifstream file(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), "previous");
}

TEST_F(DoseReportFileTest, CancelledFileDialogsChangeNothing)
{
    Open(true);
    // With chosen empty, both dialogs are cancelled: the picks are load (false) then save (true).
    // There are no messages, no file, and the typed text is kept.
    Type(kDevObsName, "typed");
    core.OnCommand(kLoadFromFile);
    core.OnCommand(kSaveToFile);
    EXPECT_EQ(window.picks, (std::vector<bool>{false, true}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Text(kDevObsName), "typed");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(DoseReportFileTest, LoadingAMissingFileReportsItAndShowsTheReport)
{
    Open(true);
    window.chosen = (path.parent_path() / "no-such-report.dcm").string();
    // A missing file gives "Err loading" with its path. The form still shows the report's own
    // total, formatted by FormatDecimalString.
    core.OnCommand(kLoadFromFile);
    EXPECT_EQ(messages, std::vector<std::string>{"Err loading " + window.chosen});
    EXPECT_EQ(Text(kDoseAreaProductTotal),
              Dicom::DicomObjects::FormatDecimalString(
                  report.m_tid10001.m_accumulatedDose.m_projectionDose.m_doseAreaProductTotal)
                  .GetString());
}

TEST_F(DoseReportEditCoreTest, ExitAndEscapeEndTheDialogUnmodified)
{
    // Each pass uses a fresh editable core with no window. Both Exit and Cancel end it unmodified.
    for (int id : {kExit, kCancel}) {
        CDoseReportEditCore dialog;
        dialog.SetReport(&report);
        dialog.SetEditable(true);
        dialog.OnInitDialog();
        dialog.OnCommand(id);
        EXPECT_TRUE(dialog.IsEnded()) << id;
        EXPECT_FALSE(dialog.IsModified()) << id;
    }
}

TEST_F(DoseReportEditCoreTest, WithoutASuppliedReportTheDialogShowsItsOwn)
{
    // No report is set, so the core shows one of its own. Its procedure field shows "Projection
    // X-Ray", the meaning of row 11.
    core.SetEditable(false);
    core.OnInitDialog();
    ASSERT_NE(core.GetCurrentReport(), nullptr);
    EXPECT_NE(core.GetCurrentReport(), &report);
    EXPECT_EQ(Text(kProcedureReported), "Projection X-Ray");
}

}  // namespace
}  // namespace ViewManagement
