// Tests of the observer templates: the observer type and the device observer in a content tree.
#include "dicom/sr/templates/CDcmSR_tid1002.h"

#include "dicom/sr/templates/CDcmSR_tid1004.h"

#include "TemplateTestTree.h"

#include <gtest/gtest.h>

namespace Dicom::DicomSR {
namespace {

using namespace TestData;

// Builds a device observer with every text field non-empty and role row 0, so a round trip would
// notice any field that is dropped. Written, it gives seven children.
CDcmSR_tid1004 FilledDevice()
{
    CDcmSR_tid1004 device;
    device.m_deviceObserverUid = CString("1.2.3.4");
    device.m_deviceObserverName = "Unit A";
    device.m_deviceObserverManufacturer = "Maker";
    device.m_deviceObserverModelName = "Model 7";
    device.m_deviceObserverSerialNumber = "SN-99";
    device.m_deviceObserverPhysicalLocation = "Room 3";
    device.m_deviceRole = 0;
    return device;
}

// Compares all seven fields the device observer holds, so one helper serves both the reset checks
// and the round trips.
void ExpectSameDevice(const CDcmSR_tid1004& read, const CDcmSR_tid1004& written)
{
    EXPECT_EQ(read.m_deviceObserverUid, written.m_deviceObserverUid);
    EXPECT_EQ(read.m_deviceObserverName, written.m_deviceObserverName);
    EXPECT_EQ(read.m_deviceObserverManufacturer, written.m_deviceObserverManufacturer);
    EXPECT_EQ(read.m_deviceObserverModelName, written.m_deviceObserverModelName);
    EXPECT_EQ(read.m_deviceObserverSerialNumber, written.m_deviceObserverSerialNumber);
    EXPECT_EQ(read.m_deviceObserverPhysicalLocation, written.m_deviceObserverPhysicalLocation);
    EXPECT_EQ(read.m_deviceRole, written.m_deviceRole);
}

// Filling first and then resetting shows that Reset clears every field, not only some. The default
// it must reach has an empty UID and role row 1.
TEST(DeviceObserver, ResetAndConstructionGiveTheSameState)
{
    CDcmSR_tid1004 device = FilledDevice();
    device.Reset();
    ExpectSameDevice(device, CDcmSR_tid1004());
    EXPECT_TRUE(device.m_deviceObserverUid.IsEmpty());
    EXPECT_EQ(device.m_deviceRole, 1);
}

// One round-trip case. itemCount is the number of children WriteContent must add; the three cases
// show it drops by one for each empty text field, while a default device still writes two items.
struct DeviceCase {
    const char* name;
    CDcmSR_tid1004 device;
    int itemCount;
};

class DeviceObserverRoundTrip : public testing::TestWithParam<DeviceCase> {};

// The same read check runs on the tree as written and on the tree rebuilt through a data set, so
// both the in-memory and the stored forms must carry every field.
TEST_P(DeviceObserverRoundTrip, ReadBackKeepsEveryFieldInTreeAndDataset)
{
    auto root = MakeRoot();
    ASSERT_EQ(GetParam().device.WriteContent(*root), S_OK);
    EXPECT_EQ(root->GetChildCount(), GetParam().itemCount);
    auto stored = ThroughDataset(*root);
    ASSERT_NE(stored, nullptr);
    for (const CDcmSR_modSRContentItem* tree : {root.get(), stored.get()}) {
        CDcmSR_tid1004 read;
        // The reader starts with a UID and a role unlike any case's, so a pass proves that
        // ReadContent replaces them instead of leaving stale values.
        read.m_deviceObserverUid = CString("9.9");
        read.m_deviceRole = 2;
        POSITION cursor = tree->GetFirstChildPosition();
        EXPECT_EQ(read.ReadContent(*tree, cursor), S_OK);
        // A null cursor means the reader took every child the writer added and none is left over.
        EXPECT_EQ(cursor, nullptr);
        ExpectSameDevice(read, GetParam().device);
    }
}

// Clearing the name and the physical location removes two of the seven items, which is why this
// case expects five children.
CDcmSR_tid1004 NamelessDevice()
{
    CDcmSR_tid1004 device = FilledDevice();
    device.m_deviceObserverName.Empty();
    device.m_deviceObserverPhysicalLocation.Empty();
    return device;
}

// Each case is named from its name field, so a failure is reported as Filled, Default or
// EmptyTextsNotWritten.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceObserverRoundTrip,
                         testing::Values(DeviceCase{"Filled", FilledDevice(), 7},
                                         DeviceCase{"Default", CDcmSR_tid1004(), 2},
                                         DeviceCase{"EmptyTextsNotWritten", NamelessDevice(), 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The seven consecutive concept indices pin the order in which the writer adds items, and every
// item must hang from the parent with the observation-context relationship.
TEST(DeviceObserver, WritesItemsInOrderWithConceptsAndRelationship)
{
    auto root = MakeRoot();
    FilledDevice().WriteContent(*root);
    const int expected[] = {99, 100, 101, 102, 103, 104, 105};
    for (int i = 0; i < 7; ++i) {
        int conceptIndex = -1;
        EXPECT_EQ(root->GetChildAt(i)->GetConceptIndex(conceptIndex), S_OK);
        EXPECT_EQ(conceptIndex, expected[i]);
        EXPECT_EQ(root->GetChildAt(i)->m_relationship.m_relationshipType, DCMSR_RELATIONSHIP_HAS_OBS_CONTEXT);
    }
    // Only the first, second and seventh items have their value types checked: a UID reference, a
    // text and the role code.
    EXPECT_EQ(root->GetChildAt(0)->m_content.m_valueType, DCMSR_VALUETYPE_UIDREF);
    EXPECT_EQ(root->GetChildAt(1)->m_content.m_valueType, DCMSR_VALUETYPE_TEXT);
    EXPECT_EQ(root->GetChildAt(6)->m_content.m_valueType, DCMSR_VALUETYPE_CODE);
}

// Role 3 lies past the last row of the device role table, yet writing still succeeds. With a
// default device the role is the second child, which then holds no code, and reading that item
// refuses the whole observer.
TEST(DeviceObserver, RoleOutsideTheTableWritesNoCodeAndFailsOnRead)
{
    CDcmSR_tid1004 device;
    device.m_deviceRole = 3;
    auto root = MakeRoot();
    EXPECT_EQ(device.WriteContent(*root), S_OK);
    CDcmSR_modSRContentItem::CodeList codes;
    EXPECT_EQ(root->GetChildAt(1)->GetCodeValue(codes), E_FAIL);
    CDcmSR_tid1004 read;
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(read.ReadContent(*root, cursor), E_FAIL);
}

// Order within the run does not matter, and a repeated concept overwrites the earlier one, so the
// name ends as Second. The role code read here maps to row 2.
TEST(DeviceObserver, ItemsInAnyOrderLastOneWinsAndRunEndsAtOtherConcept)
{
    auto root = MakeRoot();
    AddCodedChild(*root, "113876", "113942");
    AddTextChild(*root, "121013", "First");
    AddTextChild(*root, "121013", "Second");
    CDcmSR_modSRContentItem* other = AddTextChild(*root, "121008", "Person");
    CDcmSR_tid1004 read;
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(read.ReadContent(*root, cursor), S_OK);
    EXPECT_EQ(read.m_deviceRole, 2);
    EXPECT_EQ(read.m_deviceObserverName, "Second");
    // The person-name concept is not part of the device run, so reading stops there and leaves the
    // cursor on that item for the next reader.
    EXPECT_EQ(root->GetNextChild(cursor), other);
}

// With a null code, the case builds an item that has only a concept name and no value.
struct DeviceFailureCase {
    const char* name;
    const char* conceptIndex;
    const char* code;
};

class DeviceObserverFailure : public testing::TestWithParam<DeviceFailureCase> {};

// Each case puts a single child in the root that ReadContent must refuse: a role code of no row,
// the name concept carrying a code, or a UID concept without a value.
TEST_P(DeviceObserverFailure, ReadFails)
{
    auto root = MakeRoot();
    if (GetParam().code)
        AddCodedChild(*root, GetParam().conceptIndex, GetParam().code);
    else
        root->AddChild()->SetConceptName(GetParam().conceptIndex, "Concept", "DCM", nullptr);
    CDcmSR_tid1004 read;
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(read.ReadContent(*root, cursor), E_FAIL);
}

INSTANTIATE_TEST_SUITE_P(Items, DeviceObserverFailure,
                         testing::Values(DeviceFailureCase{"UnknownRole", "113876", "999999"},
                                         DeviceFailureCase{"NameAsCode", "121013", "113859"},
                                         DeviceFailureCase{"UidWithoutValue", "121012", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// A default device writes its UID item even though the UID is empty. Reading it back through a
// data set must clear the UID that FilledDevice had set, so the stored item counts as a present
// empty value.
TEST(DeviceObserver, EmptyUidInDatasetReadsAsEmptyUid)
{
    auto root = MakeRoot();
    CDcmSR_tid1004 device;
    device.WriteContent(*root);
    auto read = ThroughDataset(*root);
    ASSERT_NE(read, nullptr);
    CDcmSR_tid1004 back = FilledDevice();
    POSITION cursor = read->GetFirstChildPosition();
    EXPECT_EQ(back.ReadContent(*read, cursor), S_OK);
    EXPECT_TRUE(back.m_deviceObserverUid.IsEmpty());
}

// The observer type defaults to 1, the device row, both after construction and after Reset, which
// also resets the embedded device observer.
TEST(Observer, ResetAndConstructionGiveDeviceType)
{
    CDcmSR_tid1002 observer;
    EXPECT_EQ(observer.m_observerType, 1);
    observer.m_observerType = 0;
    observer.m_deviceObserver = FilledDevice();
    observer.Reset();
    EXPECT_EQ(observer.m_observerType, 1);
    ExpectSameDevice(observer.m_deviceObserver, CDcmSR_tid1004());
}

struct ObserverCase {
    const char* name;
    int observerType;
};

class ObserverRoundTrip : public testing::TestWithParam<ObserverCase> {};

// Two observers are written one after the other into one root. The first read must stop where the
// second begins, leaving a non-null cursor, and the second read must take the rest.
TEST_P(ObserverRoundTrip, TwoObserversReadBackOneAfterTheOther)
{
    CDcmSR_tid1002 first;
    first.m_observerType = GetParam().observerType;
    first.m_deviceObserver = FilledDevice();
    CDcmSR_tid1002 second;
    auto root = MakeRoot();
    first.WriteContent(*root);
    second.WriteContent(*root);
    auto read = ThroughDataset(*root);
    ASSERT_NE(read, nullptr);
    POSITION cursor = read->GetFirstChildPosition();
    CDcmSR_tid1002 readFirst;
    CDcmSR_tid1002 readSecond;
    EXPECT_EQ(readFirst.ReadContent(*read, cursor), S_OK);
    EXPECT_NE(cursor, nullptr);
    EXPECT_EQ(readSecond.ReadContent(*read, cursor), S_OK);
    EXPECT_EQ(cursor, nullptr);
    // In the person case the filled device fields are expected back too, so they pass through the
    // tree whatever the observer type.
    EXPECT_EQ(readFirst.m_observerType, GetParam().observerType);
    ExpectSameDevice(readFirst.m_deviceObserver, first.m_deviceObserver);
    EXPECT_EQ(readSecond.m_observerType, 1);
    ExpectSameDevice(readSecond.m_deviceObserver, second.m_deviceObserver);
}

INSTANTIATE_TEST_SUITE_P(Types, ObserverRoundTrip,
                         testing::Values(ObserverCase{"Person", 0}, ObserverCase{"Device", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The type code read here gives row 0, a person. The person-name item after it is taken as part of
// that observer while the device stays default, and the next observer-type item ends the run.
TEST(Observer, PersonObserverConsumesPersonItemsBeforeNextObserver)
{
    auto root = MakeRoot();
    AddCodedChild(*root, "121005", "121006");
    AddTextChild(*root, "121008", "Doe^Jane");
    CDcmSR_modSRContentItem* next = AddCodedChild(*root, "121005", "121007");
    POSITION cursor = root->GetFirstChildPosition();
    CDcmSR_tid1002 observer;
    EXPECT_EQ(observer.ReadContent(*root, cursor), S_OK);
    EXPECT_EQ(observer.m_observerType, 0);
    ExpectSameDevice(observer.m_deviceObserver, CDcmSR_tid1004());
    EXPECT_EQ(root->GetNextChild(cursor), next);
}

// A device observer does not take a person-name item, so the cursor is left on it.
TEST(Observer, DeviceObserverStopsAtPersonItem)
{
    auto root = MakeRoot();
    AddCodedChild(*root, "121005", "121007");
    CDcmSR_modSRContentItem* name = AddTextChild(*root, "121008", "Doe^Jane");
    POSITION cursor = root->GetFirstChildPosition();
    CDcmSR_tid1002 observer;
    EXPECT_EQ(observer.ReadContent(*root, cursor), S_OK);
    EXPECT_EQ(root->GetNextChild(cursor), name);
}

// A type code that matches no row of the observer type table refuses the read.
TEST(Observer, UnknownObserverTypeFails)
{
    auto root = MakeRoot();
    AddCodedChild(*root, "121005", "999");
    POSITION cursor = root->GetFirstChildPosition();
    CDcmSR_tid1002 observer;
    EXPECT_EQ(observer.ReadContent(*root, cursor), E_FAIL);
}

// The observer type table has two rows, so type 2 is past its end. The write still succeeds, but
// the type item, the first child, carries no code.
TEST(Observer, TypeOutsideTheTableWritesNoCode)
{
    CDcmSR_tid1002 observer;
    observer.m_observerType = 2;
    auto root = MakeRoot();
    EXPECT_EQ(observer.WriteContent(*root), S_OK);
    CDcmSR_modSRContentItem::CodeList codes;
    EXPECT_EQ(root->GetChildAt(0)->GetCodeValue(codes), E_FAIL);
}

}  // namespace
}  // namespace Dicom::DicomSR
