// The header dump: rows of data sets and items, the core's choice of sources, report files.
#include "app/folder/CDicomImageFile.h"
#include "app/folder/CReportFile.h"
#include "app/utility/ResultCodes.h"
#include "app/view/CHeaderViewCore.h"
#include "app/view/IDoseReportDialogRunner.h"
#include "app/view/HeaderDump.h"
#include "app/view/IHeaderViewWindow.h"
#include "platform/PlatformSinks.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ViewManagement {
namespace {

using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_ItemList;

// kind, depth, tag, VR, length and name of every row; the value column is the formatter's own.
std::vector<std::string> Describe(const std::deque<CHeaderRow>& rows)
{
    std::vector<std::string> lines;
    for (const CHeaderRow& row : rows)
        lines.push_back(std::to_string(row.kind) + " " + std::to_string(row.depth) + " " + row.group + "," +
                        row.element + " " + row.vr + " " + row.length + " " + row.name);
    return lines;
}

TEST(HeaderDump, EmptyDataSetGivesNoRows)
{
    CDcmObj_ItemList list;
    std::deque<CHeaderRow> rows;
    EXPECT_EQ(HeaderDump::DumpItems(rows, &list, 0), S_OK);
    EXPECT_TRUE(rows.empty());
}

TEST(HeaderDump, FramesSequenceItemsWithDelimiterRows)
{
    CDcmObj_ItemList list;
    list.AddNew()->Set(0x0002, 0x0010, Dicom::DicomObjects::DCMOBJ_VR_UI, 3, "1.2");
    CDcmObj_Item* sequence = list.AddNew();
    sequence->Set(0x0008, 0x1115, Dicom::DicomObjects::DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    sequence->AddSqItem()->AddNew()->Set(0x0008, 0x1150, Dicom::DicomObjects::DCMOBJ_VR_UI, 3, "1.3");
    sequence->AddSqItem()->AddNew()->Set(0x0008, 0x1155, Dicom::DicomObjects::DCMOBJ_VR_UI, 3, "1.4");
    list.AddNew()->Set(0x7FE0, 0x0010, Dicom::DicomObjects::DCMOBJ_VR_OB, CDcmObj_Item::kUndefinedLength, nullptr);
    std::deque<CHeaderRow> rows;
    ASSERT_EQ(HeaderDump::DumpItems(rows, &list, 0), S_OK);
    const std::vector<std::string> expected = {
        "0 0 0002,0010 UI 3 Transfer Syntax UID",
        "2 0 0008,1115 SQ Undef Referenced Series Sequence",
        "3 1 FFFE,E000  Undef Start Item Delimiter",
        "1 1 0008,1150 UI 3 Referenced SOP Class UID",
        "4 1 FFFE,E00D  0 End Item Delimiter",
        "3 1 FFFE,E000  Undef Start Item Delimiter",
        "1 1 0008,1155 UI 3 Referenced SOP Instance UID",
        "4 1 FFFE,E00D  0 End Item Delimiter",
        "5 1 FFFE,E0DD  0 End Sequence Delimiter",
        "1 0 7FE0,0010 OB Undef Pixel Data",
    };
    EXPECT_EQ(Describe(rows), expected);
    EXPECT_NE(rows[0].value.find("1.2"), std::string::npos);
    for (const CHeaderRow& row : rows) {
        if (row.kind >= CHeaderRow::ItemStart) {
            EXPECT_TRUE(row.vr.empty());
            EXPECT_TRUE(row.value.empty());
        }
    }
}

TEST(HeaderDump, SequenceWithoutItemsHasLengthZeroAndNoDelimiters)
{
    CDcmObj_ItemList list;
    list.AddNew()->Set(0x0008, 0x1115, Dicom::DicomObjects::DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    list.AddNew()->Set(0x0019, 0x1001, Dicom::DicomObjects::DCMOBJ_VR_LO, 4, "abcd");
    std::deque<CHeaderRow> rows;
    ASSERT_EQ(HeaderDump::DumpItems(rows, &list, 0), S_OK);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].length, "0");
    EXPECT_EQ(rows[1].name, "Unknown");
    EXPECT_EQ(rows[1].group, "0019");
    EXPECT_EQ(rows[1].element, "1001");
}

class FakeHeaderWindow : public IHeaderViewWindow {
public:
    // Formats every row at once, as a list that is scrolled through from top to bottom would; the rows
    // are kept, as the list keeps them, until the window is cleared.
    HRESULT FillRows(std::unique_ptr<const CHeaderDumpRows> rows) override
    {
        kept = std::move(rows);
        shown.clear();
        for (std::size_t index = 0; index < kept->GetCount(); ++index)
            shown.push_back(kept->GetRow(index));
        return S_OK;
    }
    HRESULT Clear() override
    {
        kept.reset();
        shown.clear();
        ++clears;
        return S_OK;
    }
    void TakeFocus() override { ++focused; }

    std::unique_ptr<const CHeaderDumpRows> kept;
    std::deque<CHeaderRow> shown;
    int clears = 0;
    int focused = 0;
};

class PlainUpdater : public CViewUpdater {};

TEST(HeaderViewCore, RefusesMissingAndUnsupportedSources)
{
    CHeaderViewCore core;
    FakeHeaderWindow window;
    core.SetWindow(&window);
    EXPECT_EQ(core.Update(nullptr), Utility::E_NO_UPDATER);
    PlainUpdater other;
    EXPECT_EQ(core.Update(&other), Utility::E_UNSUPPORTED_UPDATER);
    FolderManagement::CDicomFileBase base;  // not one of the three file kinds
    EXPECT_EQ(core.Update(&base), Utility::E_UNSUPPORTED_UPDATER);
    EXPECT_EQ(core.Activate(), S_OK);
    EXPECT_EQ(window.focused, 1);
    CHeaderViewCore windowless;
    EXPECT_EQ(windowless.Activate(), E_FAIL);
}

// Names a real dose report of the shared test files as the folder scan does; it is loaded on first use.
void NameDoseReport(FolderManagement::CReportFile& file, const char* name)
{
    const std::filesystem::path path = std::filesystem::path(VELTRASCOPE_TESTDATA) / "dose-reports" / name;
    ASSERT_TRUE(std::filesystem::exists(path)) << "missing shared test file " << path;
    file.SetPath(path.string());
    file.SetName(name);
    file.SetSopClassUid(FolderManagement::CReportFile::kXRayRadiationDoseSR);
}

TEST(HeaderViewCore, ShowsTheHeaderOfAReportFile)
{
    FolderManagement::CReportFile file;
    ASSERT_NO_FATAL_FAILURE(NameDoseReport(file, "DX-RDSR-Canon_CXDI.dcm"));
    CHeaderViewCore core;
    FakeHeaderWindow window;
    core.SetWindow(&window);
    EXPECT_EQ(core.Update(&file), S_OK);
    ASSERT_FALSE(window.shown.empty());
    EXPECT_EQ(window.shown.front().group, "0002");
    EXPECT_EQ(window.shown.front().kind, CHeaderRow::FileMetaElement);
    EXPECT_EQ(file.IsDoseReport(), TRUE);
    EXPECT_EQ(core.Clear(true), S_OK);
    EXPECT_TRUE(window.shown.empty());
}

// The rows refer to the elements of the file's data set: unloading or reloading the file clears the views
// first, so that no row outlives its element (AddressSanitizer sees any that does).
TEST(HeaderViewCore, RowsAreLetGoBeforeTheFileDropsItsDataSet)
{
    FolderManagement::CReportFile file;
    ASSERT_NO_FATAL_FAILURE(NameDoseReport(file, "RF-RDSR-GE.dcm"));
    CHeaderViewCore core;
    FakeHeaderWindow window;
    core.SetWindow(&window);
    file.AttachView(&core);
    ASSERT_EQ(file.UpdateViews(), S_OK);
    ASSERT_NE(window.kept, nullptr);
    const std::deque<CHeaderRow> first = window.shown;
    EXPECT_GT(first.size(), 5000u);

    EXPECT_EQ(file.Unload(), S_OK);
    EXPECT_EQ(window.kept, nullptr);
    // Loaded again: the same rows over the new elements.
    ASSERT_EQ(file.UpdateViews(), S_OK);
    ASSERT_EQ(window.shown.size(), first.size());
    for (std::size_t index = 0; index < first.size(); ++index) {
        const CHeaderRow& row = window.shown[index];
        ASSERT_EQ(row.group + row.element + row.vr + row.length + row.value + row.name,
                  first[index].group + first[index].element + first[index].vr + first[index].length +
                      first[index].value + first[index].name)
            << "row " << index;
    }
    EXPECT_EQ(file.Release(), S_OK);
    EXPECT_EQ(window.kept, nullptr);
    file.DetachAllViews();
}

// Records each run of the dose report dialog.
class RecordingReportRunner : public IDoseReportDialogRunner {
public:
    int RunDoseReportDialog(Dicom::DicomSR::CDcmSR_DoseReport* report, bool editable, bool* modified) override
    {
        reports.push_back(report);
        editables.push_back(editable);
        if (modified)
            *modified = true;
        return IDOK;
    }
    std::vector<Dicom::DicomSR::CDcmSR_DoseReport*> reports;
    std::vector<bool> editables;
};

// Loads a real dose report of the shared test files into file.
void OpenDoseReport(FolderManagement::CReportFile& file, const char* name)
{
    ASSERT_NO_FATAL_FAILURE(NameDoseReport(file, name));
    Dicom::DicomObjects::CDcmObj_ItemList* dataset = nullptr;
    ASSERT_EQ(file.GetDataset(&dataset), S_OK);
}

TEST(HeaderViewCore, EditReportRunsTheReadOnlyDialogOnTheFilesReport)
{
    RecordingReportRunner runner;
    IDoseReportDialogRunner* previous = CHeaderViewCore::SetDoseReportDialogRunner(&runner);
    CHeaderViewCore core;
    EXPECT_EQ(core.EditReport(nullptr), E_INVALIDARG);
    EXPECT_TRUE(runner.reports.empty());
    // A file not loaded yet holds no report that could be shown.
    FolderManagement::CReportFile unloaded;
    EXPECT_EQ(core.EditReport(&unloaded), E_FAIL);
    EXPECT_TRUE(runner.reports.empty());
    // The CT dose report follows another template: no dialog on the projection template's defaults.
    FolderManagement::CReportFile ct;
    OpenDoseReport(ct, "CT-RDSR-GEPixelMed.dcm");
    EXPECT_EQ(core.EditReport(&ct), E_FAIL);
    EXPECT_TRUE(runner.reports.empty());
    FolderManagement::CReportFile file;
    OpenDoseReport(file, "DX-RDSR-Canon_CXDI.dcm");
    EXPECT_EQ(core.EditReport(&file), S_OK);
    EXPECT_EQ(runner.reports, std::vector<Dicom::DicomSR::CDcmSR_DoseReport*>{file.GetReport()});
    EXPECT_EQ(runner.editables, std::vector<bool>{false});
    EXPECT_EQ(CHeaderViewCore::SetDoseReportDialogRunner(previous), &runner);
}

}  // namespace
}  // namespace ViewManagement
