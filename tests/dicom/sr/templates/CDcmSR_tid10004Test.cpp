// Tests of the accumulated dose totals and the device participant in a content tree.
#include "dicom/sr/templates/CDcmSR_tid10004.h"

#include "dicom/sr/templates/CDcmSR_tid1021.h"

#include "TemplateTestTree.h"

#include <gtest/gtest.h>

#include <string>

namespace Dicom::DicomSR {
namespace {

using namespace TestData;

// Checks the accumulated dose totals and the device participant. In every round-trip case the
// totals write nine items straight into the parent and read them back from the tree or after a
// dataset round trip. Zero or negative doses at the reference point are written as empty numbers
// with an unknown qualifier, while dose area products and times keep their zero and their units.
// The participant writes one contains item with child items and reads back exactly that one item.
// Its read fails on wrong concepts, wrong value types, unknown roles and a null cursor.
CDcmSR_tid10004 FilledTotals()
{
    CDcmSR_tid10004 totals;
    totals.m_doseAreaProductTotal = 0.00125;
    totals.m_doseRpTotal = 0.002;
    totals.m_fluoroDoseAreaProductTotal = 0.0005;
    totals.m_fluoroDoseRpTotal = 0.001;
    totals.m_totalFluoroTime = 120.5;
    totals.m_acquisitionDoseAreaProductTotal = 0.00075;
    totals.m_acquisitionDoseRpTotal = 0.0015;
    totals.m_totalAcquisitionTime = 12;
    // Row 2 is coded, so the reference point text keeps its default.
    totals.m_referencePoint = 2;
    return totals;
}

// The reference point text is compared as well as the row, because a row of 0 is written and read
// as text.
void ExpectSameTotals(const CDcmSR_tid10004& read, const CDcmSR_tid10004& written)
{
    EXPECT_DOUBLE_EQ(read.m_doseAreaProductTotal, written.m_doseAreaProductTotal);
    EXPECT_DOUBLE_EQ(read.m_doseRpTotal, written.m_doseRpTotal);
    EXPECT_DOUBLE_EQ(read.m_fluoroDoseAreaProductTotal, written.m_fluoroDoseAreaProductTotal);
    EXPECT_DOUBLE_EQ(read.m_fluoroDoseRpTotal, written.m_fluoroDoseRpTotal);
    EXPECT_DOUBLE_EQ(read.m_totalFluoroTime, written.m_totalFluoroTime);
    EXPECT_DOUBLE_EQ(read.m_acquisitionDoseAreaProductTotal, written.m_acquisitionDoseAreaProductTotal);
    EXPECT_DOUBLE_EQ(read.m_acquisitionDoseRpTotal, written.m_acquisitionDoseRpTotal);
    EXPECT_DOUBLE_EQ(read.m_totalAcquisitionTime, written.m_totalAcquisitionTime);
    EXPECT_EQ(read.m_referencePoint, written.m_referencePoint);
    EXPECT_EQ(read.m_referencePointText, written.m_referencePointText);
}

// Row 0 with the text Undefined is the constructed state.
TEST(AccumulatedTotals, ConstructionGivesZerosAndUndefinedReferencePoint)
{
    CDcmSR_tid10004 totals;
    EXPECT_EQ(totals.m_doseAreaProductTotal, 0.0);
    EXPECT_EQ(totals.m_totalAcquisitionTime, 0.0);
    EXPECT_EQ(totals.m_referencePoint, 0);
    EXPECT_EQ(totals.m_referencePointText, "Undefined");
}

// Row 0 with custom text checks that the reference point is written and read back as that text.
CDcmSR_tid10004 TextReferencePoint()
{
    CDcmSR_tid10004 totals = FilledTotals();
    totals.m_referencePoint = 0;
    totals.m_referencePointText = "At the table";
    return totals;
}

// Each case holds a whole totals object, so one test can take several filled shapes.
struct TotalsCase {
    const char* name;
    CDcmSR_tid10004 totals;
};

class AccumulatedTotalsRoundTrip : public testing::TestWithParam<TotalsCase> {};

// Nine children are expected even for the zero object, so no total is skipped for being zero.
TEST_P(AccumulatedTotalsRoundTrip, ReadBackKeepsEveryFieldInTreeAndDataset)
{
    auto root = MakeRoot();
    ASSERT_EQ(GetParam().totals.WriteContent(*root), S_OK);
    EXPECT_EQ(root->GetChildCount(), 9);
    auto stored = ThroughDataset(*root);
    ASSERT_NE(stored, nullptr);
    for (const CDcmSR_modSRContentItem* tree : {root.get(), stored.get()}) {
        CDcmSR_tid10004 read;
        // Starting at 5 makes the Zero case prove that the read sets this total back to 0 from the
        // unknown item rather than leaving it as it was.
        read.m_doseRpTotal = 5.0;
        POSITION cursor = tree->GetFirstChildPosition();
        EXPECT_EQ(read.ReadContent(*tree, cursor), S_OK);
        // All nine items must be consumed.
        EXPECT_EQ(cursor, nullptr);
        ExpectSameTotals(read, GetParam().totals);
    }
}

INSTANTIATE_TEST_SUITE_P(Totals, AccumulatedTotalsRoundTrip,
                         testing::Values(TotalsCase{"Filled", FilledTotals()}, TotalsCase{"Zero", CDcmSR_tid10004()},
                                         TotalsCase{"TextReferencePoint", TextReferencePoint()}),
                         [](const auto& info) { return std::string(info.param.name); });

// childIndex picks the written item to check, and value is also what the total at child 1 is set
// to. A null unit means no numeric value is expected, and qualifier is the expected qualifier
// code, empty for none.
struct WrittenTotalCase {
    const char* name;
    int childIndex;
    double value;
    const char* unit;
    const char* qualifier;
};

class AccumulatedTotalsWritten : public testing::TestWithParam<WrittenTotalCase> {};

TEST_P(AccumulatedTotalsWritten, ZeroTotalsWriteUnitsOrUnknownQualifier)
{
    auto root = MakeRoot();
    CDcmSR_tid10004 totals;
    // Only child 1 is varied; every other total stays zero.
    totals.m_doseRpTotal = GetParam().childIndex == 1 ? GetParam().value : 0.0;
    totals.WriteContent(*root);
    const CDcmSR_modSRContentItem* item = root->GetChildAt(GetParam().childIndex);
    EXPECT_EQ(item->m_content.m_valueType, DCMSR_VALUETYPE_NUM);
    EXPECT_EQ(item->m_relationship.m_relationshipType, DCMSR_RELATIONSHIP_CONTAINS);
    double value = -1.0;
    CString unit, meaning, designator, version, qualifier;
    // On an item that holds only a qualifier, GetNumeric returns E_FAIL.
    const HRESULT numeric = item->m_content.m_numeric.GetNumeric(value, unit, meaning, designator, version);
    item->m_content.m_numeric.GetQualifier(qualifier, meaning, designator, version);
    if (GetParam().unit) {
        EXPECT_EQ(numeric, S_OK);
        EXPECT_EQ(value, GetParam().value);
        EXPECT_EQ(unit, GetParam().unit);
    } else {
        EXPECT_EQ(numeric, E_FAIL);
    }
    EXPECT_EQ(qualifier, GetParam().qualifier);
}

// Children 1, 3 and 6 turn zero or negative into an empty number with qualifier 114010, while
// 0.002 at child 1 is kept in Gy. Dose area product (Gy.m2) and the times (s) are written as 0
// with their units.
INSTANTIATE_TEST_SUITE_P(
    Items, AccumulatedTotalsWritten,
    testing::Values(WrittenTotalCase{"DoseAreaProduct", 0, 0.0, "Gy.m2", ""},
                    WrittenTotalCase{"DoseRpZeroUnknown", 1, 0.0, nullptr, "114010"},
                    WrittenTotalCase{"DoseRpNegativeUnknown", 1, -1.0, nullptr, "114010"},
                    WrittenTotalCase{"DoseRpInGray", 1, 0.002, "Gy", ""},
                    WrittenTotalCase{"FluoroDoseRpUnknown", 3, 0.0, nullptr, "114010"},
                    WrittenTotalCase{"FluoroTime", 4, 0.0, "s", ""},
                    WrittenTotalCase{"AcquisitionDoseRpUnknown", 6, 0.0, nullptr, "114010"},
                    WrittenTotalCase{"AcquisitionTime", 7, 0.0, "s", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReferencePointCase {
    const char* name;
    bool coded;
    const char* value;
    int row;
    const char* text;
};

class AccumulatedTotalsReferencePoint : public testing::TestWithParam<ReferencePointCase> {};

// A coded row keeps the text Undefined, and a code with no row gives row 0 without failing. A text
// item gives row 0 and that text.
TEST_P(AccumulatedTotalsReferencePoint, ReadsRowAndText)
{
    auto root = MakeRoot();
    if (GetParam().coded)
        AddCodedChild(*root, "113780", GetParam().value);
    else
        AddTextChild(*root, "113780", GetParam().value);
    CDcmSR_tid10004 read;
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(read.ReadContent(*root, cursor), S_OK);
    EXPECT_EQ(read.m_referencePoint, GetParam().row);
    EXPECT_EQ(read.m_referencePointText, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Items, AccumulatedTotalsReferencePoint,
                         testing::Values(ReferencePointCase{"CodedRow", true, "113861", 2, "Undefined"},
                                         ReferencePointCase{"CodeOfNoRow", true, "999999", 0, "Undefined"},
                                         ReferencePointCase{"Text", false, "Somewhere", 0, "Somewhere"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 113731 frame count after the totals is passed over and the totals still match. The read stops
// before 121013, leaving the cursor on it.
TEST(AccumulatedTotals, FrameCountPassedOverAndRunEndsAtOtherConcept)
{
    auto root = MakeRoot();
    FilledTotals().WriteContent(*root);
    CDcmSR_modSRContentItem* frames = root->AddChild();
    frames->SetConceptName("113731", "Total Number of Radiographic Frames", "DCM", nullptr);
    frames->SetNumericValue(3, &DCMR_UNITS[0], nullptr);
    CDcmSR_modSRContentItem* other = AddTextChild(*root, "121013", "Name");
    CDcmSR_tid10004 read;
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(read.ReadContent(*root, cursor), S_OK);
    EXPECT_EQ(root->GetNextChild(cursor), other);
    ExpectSameTotals(read, FilledTotals());
}

// A total written as text and a reference point written as a number both make the read fail.
TEST(AccumulatedTotals, UnreadableItemsFail)
{
    auto textTotal = MakeRoot();
    AddTextChild(*textTotal, "113722", "12");
    auto numericReference = MakeRoot();
    CDcmSR_modSRContentItem* item = numericReference->AddChild();
    item->SetConceptName("113780", "Reference Point Definition", "DCM", nullptr);
    item->SetNumericValue(1, &DCMR_UNITS[0], nullptr);
    for (const auto* root : {textTotal.get(), numericReference.get()}) {
        CDcmSR_tid10004 read;
        POSITION cursor = root->GetFirstChildPosition();
        EXPECT_EQ(read.ReadContent(*root, cursor), E_FAIL);
    }
}

// Every text and the UID are set, and the role is moved off its default of 1.
CDcmSR_tid1021 FilledParticipant()
{
    CDcmSR_tid1021 device;
    device.m_deviceRole = 0;
    device.m_deviceName = "Tube";
    device.m_deviceManufacturer = "Maker";
    device.m_deviceModelName = "Model";
    device.m_deviceSerialNumber = "42";
    device.m_deviceObserverUid = CString("1.2.3");
    return device;
}

void ExpectSameParticipant(const CDcmSR_tid1021& read, const CDcmSR_tid1021& written)
{
    EXPECT_EQ(read.m_deviceRole, written.m_deviceRole);
    EXPECT_EQ(read.m_deviceName, written.m_deviceName);
    EXPECT_EQ(read.m_deviceManufacturer, written.m_deviceManufacturer);
    EXPECT_EQ(read.m_deviceModelName, written.m_deviceModelName);
    EXPECT_EQ(read.m_deviceSerialNumber, written.m_deviceSerialNumber);
    EXPECT_EQ(read.m_deviceObserverUid, written.m_deviceObserverUid);
}

// Reset must give the same state as construction, where the role is 1.
TEST(DeviceParticipant, ResetAndConstructionGiveTheSameState)
{
    CDcmSR_tid1021 device = FilledParticipant();
    device.Reset();
    ExpectSameParticipant(device, CDcmSR_tid1021());
    EXPECT_EQ(device.m_deviceRole, 1);
}

// The read consumes only the participant item, even after a dataset round trip.
TEST(DeviceParticipant, ReadBackKeepsEveryFieldAndConsumesOneChild)
{
    auto root = MakeRoot();
    FilledParticipant().WriteContent(*root);
    CDcmSR_modSRContentItem* next = AddTextChild(*root, "121013", "Next");
    auto stored = ThroughDataset(*root);
    ASSERT_NE(stored, nullptr);
    for (const CDcmSR_modSRContentItem* tree : {root.get(), stored.get()}) {
        CDcmSR_tid1021 read;
        POSITION cursor = tree->GetFirstChildPosition();
        EXPECT_EQ(read.ReadContent(*tree, cursor), S_OK);
        ExpectSameParticipant(read, FilledParticipant());
        // The match is expected only on the in-memory tree, because next points into root and not
        // into the stored copy.
        EXPECT_EQ(tree->GetNextChild(cursor) == next, tree == root.get());
    }
}

// A default participant writes a contains item with four children. After storing, the empty
// manufacturer, model and serial number read back as Unknown, while the name and UID stay empty.
TEST(DeviceParticipant, EmptyTextsWriteUnknownAndReadBackAsUnknown)
{
    auto root = MakeRoot();
    CDcmSR_tid1021().WriteContent(*root);
    const CDcmSR_modSRContentItem* device = root->GetChildAt(0);
    EXPECT_EQ(device->m_relationship.m_relationshipType, DCMSR_RELATIONSHIP_CONTAINS);
    EXPECT_EQ(device->GetChildCount(), 4);
    auto stored = ThroughDataset(*root);
    ASSERT_NE(stored, nullptr);
    CDcmSR_tid1021 read;
    POSITION cursor = stored->GetFirstChildPosition();
    EXPECT_EQ(read.ReadContent(*stored, cursor), S_OK);
    EXPECT_EQ(read.m_deviceRole, 1);
    EXPECT_TRUE(read.m_deviceName.IsEmpty());
    EXPECT_EQ(read.m_deviceManufacturer, "Unknown");
    EXPECT_EQ(read.m_deviceModelName, "Unknown");
    EXPECT_EQ(read.m_deviceSerialNumber, "Unknown");
    EXPECT_TRUE(read.m_deviceObserverUid.IsEmpty());
}

// A role item with no children sets the role, and every text is left empty.
TEST(DeviceParticipant, RoleWithoutChildrenLeavesTextsEmpty)
{
    auto root = MakeRoot();
    AddCodedChild(*root, "113876", "113859");
    CDcmSR_tid1021 read;
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(read.ReadContent(*root, cursor), S_OK);
    EXPECT_EQ(read.m_deviceRole, 0);
    ExpectSameParticipant(read, [] {
        CDcmSR_tid1021 expected;
        expected.m_deviceRole = 0;
        return expected;
    }());
}

// childConcept, when set, adds a coded child under the role item; for a name or UID concept that
// child has the wrong value type.
struct ParticipantFailureCase {
    const char* name;
    const char* conceptCode;
    const char* code;
    const char* childConcept;
};

class DeviceParticipantFailure : public testing::TestWithParam<ParticipantFailureCase> {};

TEST_P(DeviceParticipantFailure, ReadFails)
{
    auto root = MakeRoot();
    CDcmSR_modSRContentItem* device = AddCodedChild(*root, GetParam().conceptCode, GetParam().code);
    if (GetParam().childConcept)
        AddCodedChild(*device, GetParam().childConcept, "113859");
    CDcmSR_tid1021 read;
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(read.ReadContent(*root, cursor), E_FAIL);
}

// A different concept, a role code with no row, or a coded name or UID child each make the read
// fail.
INSTANTIATE_TEST_SUITE_P(
    Items, DeviceParticipantFailure,
    testing::Values(ParticipantFailureCase{"OtherConcept", "121005", "121007", nullptr},
                    ParticipantFailureCase{"UnknownRole", "113876", "999", nullptr},
                    ParticipantFailureCase{"NameAsCode", "113876", "113859", "113877"},
                    ParticipantFailureCase{"UidAsCode", "113876", "113859", "121012"}),
    [](const auto& info) { return std::string(info.param.name); });

// The detector's read returns S_OK when the root has no children, but the participant needs an
// item at the cursor and fails on a null one.
TEST(DeviceParticipant, NullCursorFails)
{
    auto root = MakeRoot();
    CDcmSR_tid1021 read;
    POSITION cursor = nullptr;
    EXPECT_EQ(read.ReadContent(*root, cursor), E_FAIL);
}

}  // namespace
}  // namespace Dicom::DicomSR
