// Tests of the X-ray source data of an irradiation event, its filters and grids in a content tree.
#include "dicom/sr/templates/CDcmSR_tid10003b.h"

#include "TemplateTestTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Dicom::DicomSR {
namespace {

using namespace TestData;
using Filter = CDcmSR_tid10003b::CDcmSR_XRayFilter;

// Checks which items the X-ray source data of an event writes straight into a parent content item,
// and in what order. It also checks that reading them back, from the tree or after a dataset round
// trip, restores every number, grid, filter and participant field. The SourceData fixture owns one
// object. Fill sets every field, ReadBack reads into a fresh object that copies only the
// fluoroscopy flag, and ConceptsWritten lists the top-level concept codes written. Parameterized
// suites cover HasData, the write rules and failing items. Other tests cover the filter container,
// grids with no row and where a read stops.
class SourceData : public testing::Test {
protected:
    // Two grids and two filters are set. The second filter's fourth argument is 0, so the round
    // trip also covers a filter with that value unset. The participant gets a UID because it is
    // written only then (ParticipantWithUid).
    void Fill()
    {
        source.m_doseRp = 0.003;
        source.m_referencePoint = 2;
        // Fluoroscopy with mode 1 and a pulse rate writes both 113732 and 113791 (see
        // PulsedWithRate).
        source.m_fluoroscopy = true;
        source.m_fluoroMode = 1;
        source.m_pulseRate = 15;
        source.m_numberOfPulses = 30;
        source.m_irradiationDuration = 2;
        source.m_kvp = 70;
        source.m_xrayTubeCurrent = 10;
        source.m_averageXrayTubeCurrent = 9.5;
        source.m_exposureTime = 100;
        source.m_exposure = 950;
        source.m_collimatedFieldArea = 0.04;
        source.m_collimatedFieldHeight = 200;
        source.m_collimatedFieldWidth = 210;
        source.m_grids.AddTail(DCMR_CID10017_FOCUSED_GRID);
        source.m_grids.AddTail(DCMR_CID10017_NO_GRID);
        source.AddFilter(1, 3, 0.1, 0.3);
        source.AddFilter(0, 2, 0.5, 0.0);
        source.m_deviceParticipant.m_deviceObserverUid = CString("1.2.3");
        source.m_deviceParticipant.m_deviceRole = 0;
    }

    // The source data read back from the tree, starting from a fluoroscopy object.
    std::unique_ptr<CDcmSR_tid10003b> ReadBack(const CDcmSR_modSRContentItem& tree)
    {
        auto read = std::make_unique<CDcmSR_tid10003b>();
        // The flag is copied rather than expected back, because ExpectSameSource never compares
        // it. In the event tests it is set together with the event's own items.
        read->m_fluoroscopy = source.m_fluoroscopy;
        POSITION cursor = tree.GetFirstChildPosition();
        EXPECT_EQ(read->ReadContent(tree, cursor), S_OK);
        // Every written item must be consumed, leaving a null cursor.
        EXPECT_EQ(cursor, nullptr);
        return read;
    }

    // Writes the fixture's object into a fresh root and lists only the root's direct children;
    // children nested inside the filter container are not listed.
    std::vector<std::string> ConceptsWritten()
    {
        auto root = MakeRoot();
        source.WriteContent(*root);
        std::vector<std::string> concepts;
        for (POSITION position = root->GetFirstChildPosition(); position;)
            concepts.push_back(root->GetNextChild(position)->m_content.m_conceptName.GetHead()->codeValue.GetString());
        return concepts;
    }

    CDcmSR_tid10003b source;
};

// The counts are asserted first so that stepping the read list in lockstep with the written one
// cannot run past its end.
void ExpectSameFilters(const CDcmSR_tid10003b& read, const CDcmSR_tid10003b& written)
{
    ASSERT_EQ(read.m_filters.GetCount(), written.m_filters.GetCount());
    POSITION a = read.m_filters.GetHeadPosition();
    for (POSITION b = written.m_filters.GetHeadPosition(); b;) {
        const Filter& x = *read.m_filters.GetNext(a);
        const Filter& y = *written.m_filters.GetNext(b);
        EXPECT_EQ(x.m_filterType, y.m_filterType);
        EXPECT_EQ(x.m_filterMaterial, y.m_filterMaterial);
        EXPECT_DOUBLE_EQ(x.m_thicknessMinimum, y.m_thicknessMinimum);
        EXPECT_DOUBLE_EQ(x.m_thicknessMaximum, y.m_thicknessMaximum);
    }
}

// Compares everything except m_fluoroscopy, including the reference point text and the order of
// grids and filters.
void ExpectSameSource(const CDcmSR_tid10003b& read, const CDcmSR_tid10003b& written)
{
    EXPECT_DOUBLE_EQ(read.m_doseRp, written.m_doseRp);
    EXPECT_EQ(read.m_referencePoint, written.m_referencePoint);
    EXPECT_EQ(read.m_referencePointText, written.m_referencePointText);
    EXPECT_EQ(read.m_fluoroMode, written.m_fluoroMode);
    // Member pointers let one loop compare all eleven double fields.
    const double CDcmSR_tid10003b::*numbers[] = {
        &CDcmSR_tid10003b::m_pulseRate,           &CDcmSR_tid10003b::m_numberOfPulses,
        &CDcmSR_tid10003b::m_irradiationDuration, &CDcmSR_tid10003b::m_kvp,
        &CDcmSR_tid10003b::m_xrayTubeCurrent,     &CDcmSR_tid10003b::m_averageXrayTubeCurrent,
        &CDcmSR_tid10003b::m_exposureTime,        &CDcmSR_tid10003b::m_exposure,
        &CDcmSR_tid10003b::m_collimatedFieldArea, &CDcmSR_tid10003b::m_collimatedFieldHeight,
        &CDcmSR_tid10003b::m_collimatedFieldWidth};
    for (const auto number : numbers)
        EXPECT_DOUBLE_EQ(read.*number, written.*number);
    // The grid count is asserted before the walk for the same reason as in ExpectSameFilters.
    ASSERT_EQ(read.m_grids.GetCount(), written.m_grids.GetCount());
    POSITION a = read.m_grids.GetHeadPosition();
    for (POSITION b = written.m_grids.GetHeadPosition(); b;)
        EXPECT_EQ(read.m_grids.GetNext(a), written.m_grids.GetNext(b));
    ExpectSameFilters(read, written);
    EXPECT_EQ(read.m_deviceParticipant.m_deviceObserverUid, written.m_deviceParticipant.m_deviceObserverUid);
    EXPECT_EQ(read.m_deviceParticipant.m_deviceRole, written.m_deviceParticipant.m_deviceRole);
}

// With nothing set, HasData is false, yet two items are still written. The dose comes out as an
// empty number with qualifier 114010 and the reference point as the text Undefined.
TEST_F(SourceData, DefaultsWriteDoseUnknownAndReferencePointText)
{
    EXPECT_FALSE(source.HasData());
    EXPECT_EQ(ConceptsWritten(), (std::vector<std::string>{"113738", "113780"}));
    auto root = MakeRoot();
    source.WriteContent(*root);
    CString qualifier, meaning, designator, version, text;
    root->GetChildAt(0)->m_content.m_numeric.GetQualifier(qualifier, meaning, designator, version);
    EXPECT_EQ(qualifier, "114010");
    // Only the qualifier is stored; the numeric value itself is empty.
    EXPECT_TRUE(root->GetChildAt(0)->m_content.m_numeric.IsEmpty());
    EXPECT_EQ(root->GetChildAt(1)->GetTextValue(text), S_OK);
    EXPECT_EQ(text, "Undefined");
}

// The same filled object must survive both the in-memory tree and the dataset copy.
TEST_F(SourceData, ReadBackKeepsEveryFieldInTreeAndDataset)
{
    Fill();
    auto root = MakeRoot();
    ASSERT_EQ(source.WriteContent(*root), S_OK);
    auto stored = ThroughDataset(*root);
    ASSERT_NE(stored, nullptr);
    ExpectSameSource(*ReadBack(*root), source);
    ExpectSameSource(*ReadBack(*stored), source);
}

// Reset leaves both lists untouched but returns every other field to its constructed value,
// including role 1 and a cleared fluoroscopy flag. expected carries the same lists so the
// comparison checks only the rest.
TEST_F(SourceData, ResetKeepsListsAndResetsTheRest)
{
    Fill();
    source.Reset();
    EXPECT_EQ(source.m_grids.GetCount(), 2);
    EXPECT_EQ(source.m_filters.GetCount(), 2);
    CDcmSR_tid10003b expected;
    expected.AddFilter(1, 3, 0.1, 0.3);
    expected.AddFilter(0, 2, 0.5, 0.0);
    expected.m_grids.AddTail(DCMR_CID10017_FOCUSED_GRID);
    expected.m_grids.AddTail(DCMR_CID10017_NO_GRID);
    ExpectSameSource(source, expected);
    EXPECT_FALSE(source.m_fluoroscopy);
    EXPECT_EQ(source.m_deviceParticipant.m_deviceRole, 1);
}

// change is applied to a newly built object, and hasData is what HasData must then report.
struct HasDataCase {
    const char* name;
    void (*change)(CDcmSR_tid10003b&);
    bool hasData;
};

class SourceDataHasData : public testing::TestWithParam<HasDataCase> {};

TEST_P(SourceDataHasData, CountsNumbersListsAndParticipant)
{
    CDcmSR_tid10003b source;
    GetParam().change(source);
    EXPECT_EQ(source.HasData(), GetParam().hasData);
}

// A reference point or a fluoro mode alone is not data. A dose, a width, an exposure (even a
// negative one), a grid, a filter or a participant UID is.
INSTANTIATE_TEST_SUITE_P(
    Fields, SourceDataHasData,
    testing::Values(HasDataCase{"ReferencePointOnly", [](CDcmSR_tid10003b& s) { s.m_referencePoint = 2; }, false},
                    HasDataCase{"FluoroModeOnly", [](CDcmSR_tid10003b& s) { s.m_fluoroMode = 1; }, false},
                    HasDataCase{"Dose", [](CDcmSR_tid10003b& s) { s.m_doseRp = 1; }, true},
                    HasDataCase{"Width", [](CDcmSR_tid10003b& s) { s.m_collimatedFieldWidth = 1; }, true},
                    HasDataCase{"Exposure", [](CDcmSR_tid10003b& s) { s.m_exposure = -1; }, true},
                    HasDataCase{"Grid", [](CDcmSR_tid10003b& s) { s.m_grids.AddTail(DCMR_CID10017_FIXED_GRID); },
                                true},
                    HasDataCase{"Filter", [](CDcmSR_tid10003b& s) { s.AddFilter(1, 0, 0, 0); }, true},
                    HasDataCase{"ParticipantUid",
                                [](CDcmSR_tid10003b& s) { s.m_deviceParticipant.m_deviceObserverUid = CString("1"); },
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// concepts is the full list of top-level codes written after change is applied to the fixture's
// object.
struct WrittenCase {
    const char* name;
    void (*change)(CDcmSR_tid10003b&);
    std::vector<std::string> concepts;
};

class SourceDataWritten : public SourceData, public testing::WithParamInterface<WrittenCase> {};

TEST_P(SourceDataWritten, WritesItemsByTheirRules)
{
    GetParam().change(source);
    EXPECT_EQ(ConceptsWritten(), GetParam().concepts);
}

// 113732 is written only while fluoroscopy is on, and 113791 only when the fluoro mode is also 1.
// A negative kVp is written but a negative field area is not, and the participant needs a UID. The
// last case sets grid, height, filter and exposure in that order, yet the grid item 111635 is
// written last, so the output order is fixed.
INSTANTIATE_TEST_SUITE_P(
    Rules, SourceDataWritten,
    testing::Values(
        WrittenCase{"PulsedWithRate",
                    [](CDcmSR_tid10003b& s) {
                        s.m_fluoroscopy = true;
                        s.m_fluoroMode = 1;
                        s.m_pulseRate = 15;
                    },
                    {"113738", "113780", "113732", "113791"}},
        WrittenCase{"ContinuousNoRate",
                    [](CDcmSR_tid10003b& s) {
                        s.m_fluoroscopy = true;
                        s.m_pulseRate = 15;
                    },
                    {"113738", "113780", "113732"}},
        WrittenCase{"NotFluoroscopy", [](CDcmSR_tid10003b& s) { s.m_pulseRate = 15; }, {"113738", "113780"}},
        WrittenCase{"NegativeKvpWritten", [](CDcmSR_tid10003b& s) { s.m_kvp = -70; }, {"113738", "113780", "113733"}},
        WrittenCase{"NegativeAreaNotWritten", [](CDcmSR_tid10003b& s) { s.m_collimatedFieldArea = -1; },
                    {"113738", "113780"}},
        WrittenCase{"ParticipantWithoutUidNotWritten",
                    [](CDcmSR_tid10003b& s) { s.m_deviceParticipant.m_deviceName = "Tube"; }, {"113738", "113780"}},
        WrittenCase{"ParticipantWithUid",
                    [](CDcmSR_tid10003b& s) { s.m_deviceParticipant.m_deviceObserverUid = CString("1.2"); },
                    {"113738", "113780", "113876"}},
        WrittenCase{"FilterThenFieldThenGrid",
                    [](CDcmSR_tid10003b& s) {
                        s.m_grids.AddTail(DCMR_CID10017_NO_GRID);
                        s.m_collimatedFieldHeight = 5;
                        s.AddFilter(1, 0, 0, 0);
                        s.m_exposure = 3;
                    },
                    {"113738", "113780", "113736", "113771", "113788", "111635"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Type 0 and a zero fourth argument produce no child. The filter container, written third after
// the two default items, carries no template and just two children, at concept indexes 68 and 69.
TEST_F(SourceData, FilterWritesOnlyItsSetFields)
{
    source.AddFilter(0, 2, 0.1, 0.0);
    auto root = MakeRoot();
    source.WriteContent(*root);
    const CDcmSR_modSRContentItem* filters = root->GetChildAt(2);
    int continuity = -2, templateId = 0;
    EXPECT_EQ(filters->GetContainerTemplate(continuity, templateId), S_OK);
    EXPECT_EQ(templateId, CDcmSR_ContainerMc::kNoTemplate);
    ASSERT_EQ(filters->GetChildCount(), 2);
    int conceptIndex = -1;
    filters->GetChildAt(0)->GetConceptIndex(conceptIndex);
    EXPECT_EQ(conceptIndex, 68);
    filters->GetChildAt(1)->GetConceptIndex(conceptIndex);
    EXPECT_EQ(conceptIndex, 69);
}

// A filter whose type and material are 0 and whose thicknesses are zero or negative is refused and
// the list stays empty. A type alone is enough for the filter to be accepted.
TEST_F(SourceData, AddFilterRefusesAnEmptyFilter)
{
    EXPECT_EQ(source.AddFilter(0, 0, 0.0, 0.0), E_FAIL);
    EXPECT_EQ(source.AddFilter(0, 0, -1.0, -2.0), E_FAIL);
    EXPECT_TRUE(source.m_filters.IsEmpty());
    EXPECT_EQ(source.AddFilter(1, 0, 0.0, 0.0), S_OK);
    EXPECT_EQ(source.m_filters.GetHead()->m_filterType, 1);
    EXPECT_EQ(source.RemoveAllFilters(), S_OK);
    EXPECT_TRUE(source.m_filters.IsEmpty());
}

// ReadFilters takes the filter container itself. No children, a 113772 code with no row, or a lone
// unrelated text item each add no filter, and the read still returns S_OK.
TEST_F(SourceData, FilterContainersWithoutChildrenOrWithUnknownTypes)
{
    CDcmSR_modSRContentItem empty;
    EXPECT_EQ(source.ReadFilters(empty), S_OK);
    EXPECT_TRUE(source.m_filters.IsEmpty());
    CDcmSR_modSRContentItem unknownType;
    AddCodedChild(unknownType, "113772", "999");
    EXPECT_EQ(source.ReadFilters(unknownType), S_OK);
    EXPECT_TRUE(source.m_filters.IsEmpty()) << "an undefined type alone is no filter";
    CDcmSR_modSRContentItem emptyFilter;
    AddTextChild(emptyFilter, "121013", "Other");
    EXPECT_EQ(source.ReadFilters(emptyFilter), S_OK);
    EXPECT_TRUE(source.m_filters.IsEmpty());
}

// The read skips the 999999 grid code, which has no row, without failing and keeps the known grid
// code. It passes over the 121401 text item and stops before 121013, leaving the cursor on that
// item.
TEST_F(SourceData, GridsOfNoRowPassedOverAndRunEndsAtOtherConcept)
{
    auto root = MakeRoot();
    AddCodedChild(*root, "111635", "999999");
    AddCodedChild(*root, "111635", "111646");
    AddTextChild(*root, "121401", "Passed over");
    CDcmSR_modSRContentItem* other = AddTextChild(*root, "121013", "Other");
    CDcmSR_tid10003b read;
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(read.ReadContent(*root, cursor), S_OK);
    ASSERT_EQ(read.m_grids.GetCount(), 1);
    EXPECT_EQ(read.m_grids.GetHead(), DCMR_CID10017_NO_GRID);
    EXPECT_EQ(root->GetNextChild(cursor), other);
}

struct SourceFailureCase {
    const char* name;
    const char* conceptCode;
    const char* code;
};

class SourceDataFailure : public testing::TestWithParam<SourceFailureCase> {};

// Each case is one coded item straight under the root. A code where a number belongs, or a code
// with no row, must make the read fail.
TEST_P(SourceDataFailure, ReadFails)
{
    auto root = MakeRoot();
    AddCodedChild(*root, GetParam().conceptCode, GetParam().code);
    CDcmSR_tid10003b read;
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(read.ReadContent(*root, cursor), E_FAIL);
}

// KvpAsCode and DoseAsCode give the wrong value type. UnknownFluoroMode and BadDeviceRole give
// codes that map to no row.
INSTANTIATE_TEST_SUITE_P(Items, SourceDataFailure,
                         testing::Values(SourceFailureCase{"UnknownFluoroMode", "113732", "999"},
                                         SourceFailureCase{"KvpAsCode", "113733", "113630"},
                                         SourceFailureCase{"DoseAsCode", "113738", "113630"},
                                         SourceFailureCase{"BadDeviceRole", "113876", "999"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Dicom::DicomSR
