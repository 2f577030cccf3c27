// Tests of the irradiation event and its detector and mechanical data in a content tree.
#include "dicom/sr/templates/CDcmSR_tid10003.h"

#include "dicom/sr/templates/CDcmSR_tid10003a.h"
#include "dicom/sr/templates/CDcmSR_tid10003c.h"

#include "TemplateTestTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Dicom::DicomSR {
namespace {

using namespace TestData;

// Checks that an irradiation event writes its items in a fixed order into one container tagged
// with template 10003. It also checks that reading the tree back, either directly or after a
// dataset round trip, restores every field. The IrradiationEvent fixture holds one event: Fill
// moves every field off its default, and ReadBack reads into a fresh object starting at the tree's
// first child. Parameterized suites cover items that make the read fail and the detector data's
// rules for which items are written. ConceptsOf lists the children's concept codes in order so
// whole item sequences can be compared.
std::vector<std::string> ConceptsOf(const CDcmSR_modSRContentItem& item)
{
    std::vector<std::string> concepts;
    for (POSITION position = item.GetFirstChildPosition(); position;)
        concepts.push_back(item.GetNextChild(position)->m_content.m_conceptName.GetHead()->codeValue.GetString());
    return concepts;
}

// Compares only the five fields the detector writes. It is used both for round trips and to check
// that Reset matches a newly built detector.
void ExpectSameDetector(const CDcmSR_tid10003a& read, const CDcmSR_tid10003a& written)
{
    EXPECT_DOUBLE_EQ(read.m_exposureIndex, written.m_exposureIndex);
    EXPECT_DOUBLE_EQ(read.m_targetExposureIndex, written.m_targetExposureIndex);
    EXPECT_DOUBLE_EQ(read.m_deviationIndex, written.m_deviationIndex);
    EXPECT_EQ(read.m_acquiredImageSopClassUid, written.m_acquiredImageSopClassUid);
    EXPECT_EQ(read.m_acquiredImageSopInstanceUid, written.m_acquiredImageSopInstanceUid);
}

class IrradiationEvent : public testing::Test {
protected:
    // Every value differs from the constructed defaults (plane 2, type 1, region 21), so a read
    // that leaves a field untouched fails the round trip.
    void Fill()
    {
        event.m_acquisitionPlane = 0;
        event.m_irradiationEventUid = CString("1.2.3.4.5");
        event.m_dateTimeStarted = COleDateTime(2024, 5, 6, 7, 8, 9);
        event.m_irradiationEventType = 0;
        event.m_targetRegion = 3;
        event.m_doseAreaProduct = 0.0002;
        event.m_detectorData.m_exposureIndex = 100;
        event.m_detectorData.m_targetExposureIndex = 120;
        event.m_detectorData.m_deviationIndex = -1.5;
        event.m_detectorData.m_acquiredImageSopClassUid = CString("1.2.840.10008.5.1.4.1.1.12.1");
        event.m_detectorData.m_acquiredImageSopInstanceUid = CString("1.2.3.9");
        // A fluoroscopy source with mode 1 makes the source data write its fluoroscopy items, so
        // the event round trip covers them too.
        event.m_sourceData.m_fluoroscopy = true;
        event.m_sourceData.m_fluoroMode = 1;
        event.m_sourceData.m_pulseRate = 7.5;
        event.m_sourceData.m_kvp = 80;
    }

    // expected lets the failure tests demand E_FAIL. EXPECT rather than ASSERT keeps going, so the
    // object is returned even when the read fails.
    std::unique_ptr<CDcmSR_tid10003> ReadBack(const CDcmSR_modSRContentItem& tree, HRESULT expected = S_OK)
    {
        auto read = std::make_unique<CDcmSR_tid10003>();
        POSITION cursor = tree.GetFirstChildPosition();
        EXPECT_EQ(read->ReadContent(tree, cursor), expected);
        return read;
    }

    CDcmSR_tid10003 event;
};

// Checks the constructed defaults, then that Reset after Fill restores them and empties the UID,
// start time, dose and both sub-objects.
TEST_F(IrradiationEvent, DefaultsAndReset)
{
    EXPECT_EQ(event.m_acquisitionPlane, 2);
    EXPECT_EQ(event.m_irradiationEventType, 1);
    EXPECT_EQ(event.m_targetRegion, 21);
    // An unset start time is expected to have null status, not merely a zero date.
    EXPECT_EQ(event.m_dateTimeStarted.GetStatus(), COleDateTime::null);
    Fill();
    event.Reset();
    EXPECT_EQ(event.m_acquisitionPlane, 2);
    EXPECT_TRUE(event.m_irradiationEventUid.IsEmpty());
    EXPECT_EQ(event.m_dateTimeStarted.GetStatus(), COleDateTime::null);
    EXPECT_EQ(event.m_irradiationEventType, 1);
    EXPECT_EQ(event.m_targetRegion, 21);
    EXPECT_EQ(event.m_doseAreaProduct, 0.0);
    EXPECT_FALSE(event.m_detectorData.HasData());
    EXPECT_FALSE(event.m_sourceData.HasData());
    EXPECT_FALSE(event.m_sourceData.m_fluoroscopy);
}

// Even an unfilled event writes seven items, so the default codes and a zero dose are written
// rather than skipped.
TEST_F(IrradiationEvent, DefaultEventWritesItsOwnItemsInOrder)
{
    auto root = MakeRoot();
    ASSERT_EQ(event.WriteContent(*root), S_OK);
    // WriteContent puts a single container under the root and writes every item inside it.
    const CDcmSR_modSRContentItem* container = root->GetChildAt(0);
    int continuity = -2, templateId = 0;
    EXPECT_EQ(container->GetContainerTemplate(continuity, templateId), S_OK);
    EXPECT_EQ(templateId, 10003);
    // The last two codes are the ones default source data writes on its own, and default detector
    // data writes nothing. So the event's own five items come first and the source data is
    // appended after them.
    EXPECT_EQ(ConceptsOf(*container), (std::vector<std::string>{"113764", "113769", "113721", "123014", "122130",
                                                                  "113738", "113780"}));
    CDcmSR_modSRContentItem::CodeList codes;
    // Children 0, 2 and 3 hold the default plane, event type and target region as coded values.
    container->GetChildAt(0)->GetCodeValue(codes);
    EXPECT_EQ(codes.GetHead()->codeValue, "113622");
    container->GetChildAt(2)->GetCodeValue(codes);
    EXPECT_EQ(codes.GetHead()->codeValue, "113611");
    container->GetChildAt(3)->GetCodeValue(codes);
    EXPECT_EQ(codes.GetHead()->codeValue, "T-D0010");
    double value = -1;
    int unit = -1;
    CString qualifier;
    // A zero dose area product is still written as the number 0 with unit index 2, not as an empty
    // value.
    EXPECT_EQ(container->GetChildAt(4)->GetNumericValue(value, unit, qualifier), S_OK);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(unit, 2);
}

// Each field is checked twice: once on the tree just written and once on its copy after
// ThroughDataset.
TEST_F(IrradiationEvent, ReadBackKeepsEveryFieldInTreeAndDataset)
{
    Fill();
    auto root = MakeRoot();
    event.WriteContent(*root);
    auto stored = ThroughDataset(*root);
    ASSERT_NE(stored, nullptr);
    for (const CDcmSR_modSRContentItem* tree : {root.get(), stored.get()}) {
        auto read = ReadBack(*tree);
        EXPECT_EQ(read->m_acquisitionPlane, 0);
        EXPECT_EQ(read->m_irradiationEventUid, event.m_irradiationEventUid);
        EXPECT_TRUE(read->m_dateTimeStarted == event.m_dateTimeStarted);
        EXPECT_EQ(read->m_irradiationEventType, 0);
        EXPECT_EQ(read->m_targetRegion, 3);
        EXPECT_DOUBLE_EQ(read->m_doseAreaProduct, 0.0002);
        ExpectSameDetector(read->m_detectorData, event.m_detectorData);
        EXPECT_TRUE(read->m_sourceData.m_fluoroscopy);
        EXPECT_EQ(read->m_sourceData.m_fluoroMode, 1);
        EXPECT_DOUBLE_EQ(read->m_sourceData.m_pulseRate, 7.5);
        EXPECT_DOUBLE_EQ(read->m_sourceData.m_kvp, 80);
    }
}

// The 113721 item is placed after the fluoro-mode and mechanical items, yet the read must still
// set the source data's fluoroscopy flag. Writing the result again checks that the flag survived,
// because 113732 is only written while the flag is set (see the source data's NotFluoroscopy
// case).
TEST_F(IrradiationEvent, FluoroscopyTypeAfterSourceDataStillMarksFluoroscopy)
{
    auto root = MakeRoot();
    CDcmSR_modSRContentItem* container = root->AddChild();
    container->SetConceptName("113706", "Irradiation Event X-Ray Data", "DCM", nullptr);
    container->SetContainerTemplate(0, 10003);
    AddCodedChild(*container, "113732", "113631");
    // A 113956 text item sits where mechanical data goes; the read must pass over it.
    AddTextChild(*container, "113956", "Mechanical");
    AddCodedChild(*container, "113721", "P5-06000");
    auto read = ReadBack(*root);
    EXPECT_TRUE(read->m_sourceData.m_fluoroscopy);
    EXPECT_EQ(read->m_sourceData.m_fluoroMode, 1);
    auto again = MakeRoot();
    read->WriteContent(*again);
    const std::vector<std::string> concepts = ConceptsOf(*again->GetChildAt(0));
    EXPECT_NE(std::find(concepts.begin(), concepts.end(), "113732"), concepts.end());
}

// Describes one coded child that must make the read fail. For a UID or numeric concept the code is
// the wrong value type; for a coded concept it has no row.
struct EventFailureCase {
    const char* name;
    const char* conceptCode;
    const char* code;
};

class IrradiationEventFailure : public IrradiationEvent, public testing::WithParamInterface<EventFailureCase> {};

TEST_P(IrradiationEventFailure, ReadFails)
{
    auto root = MakeRoot();
    CDcmSR_modSRContentItem* container = root->AddChild();
    container->SetConceptName("113706", "Irradiation Event X-Ray Data", "DCM", nullptr);
    // The container holds only this item, so the failure can come from nothing else.
    AddCodedChild(*container, GetParam().conceptCode, GetParam().code);
    ReadBack(*root, E_FAIL);
}

INSTANTIATE_TEST_SUITE_P(Items, IrradiationEventFailure,
                         testing::Values(EventFailureCase{"UnknownEventType", "113721", "999"},
                                         EventFailureCase{"UnknownPlane", "113764", "999"},
                                         EventFailureCase{"UidAsCode", "113769", "113611"},
                                         EventFailureCase{"DoseAreaProductAsCode", "122130", "113611"},
                                         EventFailureCase{"ExposureIndexAsCode", "113845", "113611"},
                                         EventFailureCase{"UnknownFluoroMode", "113732", "999"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A root whose first child is a text item rather than the 113706 container makes the read fail.
TEST_F(IrradiationEvent, OtherContainerFails)
{
    auto root = MakeRoot();
    AddTextChild(*root, "121013", "Name");
    ReadBack(*root, E_FAIL);
}

// A mechanical text item and a numeric positioner angle before the 113764 item are both skipped.
// The plane after them is still read, with 113620 giving row 0.
TEST_F(IrradiationEvent, PositionerAnglesAndMechanicalItemsPassedOver)
{
    auto root = MakeRoot();
    CDcmSR_modSRContentItem* container = root->AddChild();
    container->SetConceptName("113706", "Irradiation Event X-Ray Data", "DCM", nullptr);
    AddTextChild(*container, "113956", "Mechanical");
    CDcmSR_modSRContentItem* angle = container->AddChild();
    angle->SetConceptName("112011", "Positioner Primary Angle", "DCM", nullptr);
    angle->SetNumericValue(30, &DCMR_UNITS[14], nullptr);
    AddCodedChild(*container, "113764", "113620");
    auto read = ReadBack(*root);
    EXPECT_EQ(read->m_acquisitionPlane, 0);
}

// concepts lists the items the detector must write straight under the root, in order. hasData is
// what HasData must report for the same values.
struct DetectorCase {
    const char* name;
    double exposure;
    double target;
    double deviation;
    const char* classUid;
    const char* instanceUid;
    std::vector<std::string> concepts;
    bool hasData;
};

class DetectorData : public testing::TestWithParam<DetectorCase> {};

TEST_P(DetectorData, WritesByItsRulesAndReadsBack)
{
    CDcmSR_tid10003a detector;
    detector.m_exposureIndex = GetParam().exposure;
    detector.m_targetExposureIndex = GetParam().target;
    detector.m_deviationIndex = GetParam().deviation;
    detector.m_acquiredImageSopClassUid = CString(GetParam().classUid);
    detector.m_acquiredImageSopInstanceUid = CString(GetParam().instanceUid);
    // HasData and what gets written can differ: DeviationOnly has data yet writes nothing.
    EXPECT_EQ(detector.HasData(), GetParam().hasData);
    auto root = MakeRoot();
    ASSERT_EQ(detector.WriteContent(*root), S_OK);
    EXPECT_EQ(ConceptsOf(*root), GetParam().concepts);
    auto stored = ThroughDataset(*root);
    ASSERT_NE(stored, nullptr);
    CDcmSR_tid10003a read;
    POSITION cursor = stored->GetFirstChildPosition();
    EXPECT_EQ(read.ReadContent(*stored, cursor), S_OK);
    // The read consumes every written item, leaving a null cursor. For Empty the cursor is null
    // from the start and the read still returns S_OK.
    EXPECT_EQ(cursor, nullptr);
    // Only Everything writes all four items, so only there can every field be compared; in the
    // other cases unwritten values are lost on reading.
    if (GetParam().concepts.size() == 4)
        ExpectSameDetector(read, detector);
}

// 113845 is written when the exposure index is non-zero. 113846 and 113847 follow only a non-zero
// exposure index, and a negative deviation is still written. ExposureOnly shows that a zero target
// drops both. InstanceOnly shows an instance UID alone writes no 113795.
INSTANTIATE_TEST_SUITE_P(
    Rules, DetectorData,
    testing::Values(DetectorCase{"Empty", 0, 0, 0, "", "", {}, false},
                    DetectorCase{"ExposureOnly", 100, 0, 0, "", "", {"113845"}, true},
                    DetectorCase{"NegativeDeviation", 100, 120, -1.5, "", "", {"113845", "113846", "113847"}, true},
                    DetectorCase{"InstanceOnly", 0, 0, 0, "", "1.2.3", {}, false},
                    DetectorCase{"DeviationOnly", 0, 0, 2, "", "", {}, true},
                    DetectorCase{"Everything", 1, 2, 3, "1.2", "1.2.3", {"113845", "113846", "113847", "113795"},
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// Reset must clear the numbers and both UIDs so the detector matches a newly built one.
TEST(DetectorDataReset, EmptiesEveryField)
{
    CDcmSR_tid10003a detector;
    detector.m_exposureIndex = 1;
    detector.m_deviationIndex = 1;
    detector.m_acquiredImageSopClassUid = CString("1.2");
    detector.m_acquiredImageSopInstanceUid = CString("1.3");
    detector.Reset();
    ExpectSameDetector(detector, CDcmSR_tid10003a());
    EXPECT_FALSE(detector.HasData());
}

// The mechanical data writes nothing and its read consumes nothing: the cursor stays on the 113956
// item, which the event's own read passes over.
TEST(MechanicalData, WritesAndKeepsNothing)
{
    CDcmSR_tid10003c mechanical;
    mechanical.Reset();
    EXPECT_FALSE(mechanical.HasData());
    auto root = MakeRoot();
    EXPECT_EQ(mechanical.WriteContent(*root), S_OK);
    EXPECT_EQ(root->GetChildCount(), 0);
    AddTextChild(*root, "113956", "Mechanical");
    POSITION cursor = root->GetFirstChildPosition();
    const POSITION start = cursor;
    EXPECT_EQ(mechanical.ReadContent(*root, cursor), S_OK);
    EXPECT_EQ(cursor, start);
}

}  // namespace
}  // namespace Dicom::DicomSR
