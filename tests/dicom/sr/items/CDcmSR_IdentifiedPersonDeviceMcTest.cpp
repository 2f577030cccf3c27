// CDcmSR_IdentifiedPersonDeviceMc: presence rules by observer type, the observer type terms, round trips and the two text forms.
#include "dicom/sr/items/CDcmSR_IdentifiedPersonDeviceMc.h"

#include "SrItemsTestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;

// The tags are listed in ascending group and element order. That is the order in which the
// presence table expects WriteDataset to emit them.
constexpr Tag kManufacturer{0x0008, 0x0070};
constexpr Tag kInstitution{0x0008, 0x0080};
constexpr Tag kInstitutionCodes{0x0008, 0x0082};
constexpr Tag kStation{0x0008, 0x1010};
constexpr Tag kModel{0x0008, 0x1090};
constexpr Tag kDeviceUID{0x0018, 0x1002};
constexpr Tag kPersonCodes{0x0040, 0x1101};
constexpr Tag kObserverType{0x0040, 0xA084};
constexpr Tag kPersonName{0x0040, 0xA123};

using Observer = CDcmSR_IdentifiedPersonDeviceMc;

// One row of the presence table. set prepares a default-constructed observer, tags is the exact
// tag sequence the write must produce, and typeTerm is the expected Observer Type value.
struct PresenceCase {
    const char* name;
    std::function<void(Observer&)> set;
    std::vector<Tag> tags;
    const char* typeTerm;
};

class IdentifiedPersonDevicePresenceTable : public testing::TestWithParam<PresenceCase> {};

// Each row starts from a new observer, so only the members touched by set differ from the new
// state. Comparing whole tag vectors checks both which attributes appear and the order in which
// they appear.
TEST_P(IdentifiedPersonDevicePresenceTable, WritesTheAttributesOfItsKindInTagOrder)
{
    const PresenceCase& c = GetParam();
    Observer observer;
    c.set(observer);
    CDcmObj_ItemList list;
    // FALSE asks for a write that starts the list afresh. The append test below shows that TRUE
    // keeps elements already in the list.
    EXPECT_EQ(observer.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list), c.tags);
    // Observer Type (0040,A084) is written in every row, even when its term is empty.
    EXPECT_EQ(ValueOf(list, 0x0040, 0xA084), c.typeTerm);
}

// The rows, traced from their expectations. A new macro writes only institution name, institution
// codes and observer type. The device type adds manufacturer, station, model and device UID, even
// with only the UID set. The person type adds person codes and person name. With the type unset, a
// non-empty station or non-empty person fields are written one by one. Type 7 writes like a new
// macro, with an empty term.
INSTANTIATE_TEST_SUITE_P(
    Rows, IdentifiedPersonDevicePresenceTable,
    testing::Values(
        PresenceCase{"New", [](Observer&) {}, {kInstitution, kInstitutionCodes, kObserverType}, ""},
        PresenceCase{"DeviceWithOnlyAUID",
                     [](Observer& o) {
                         // The device type makes all four device attributes appear. Manufacturer,
                         // station and model are written even though they stay empty here.
                         o.observerType = Observer::kObserverDevice;
                         o.deviceUID = "1.2.3";
                     },
                     {kManufacturer, kInstitution, kInstitutionCodes, kStation, kModel, kDeviceUID, kObserverType},
                     "DEV"},
        PresenceCase{"PersonWithNothingSet", [](Observer& o) { o.observerType = Observer::kObserverPerson; },
                     {kInstitution, kInstitutionCodes, kPersonCodes, kObserverType, kPersonName}, "PSN"},
        PresenceCase{"UnsetTypeWithAStationName", [](Observer& o) { o.stationName = "CATH1"; },
                     {kInstitution, kInstitutionCodes, kStation, kObserverType}, ""},
        PresenceCase{"UnsetTypeWithPersonCodesAndName",
                     [](Observer& o) {
                         // A nullptr coding scheme version leaves the version unset. The person
                         // text form prints such a version as "<>".
                         o.personIdentificationCodes.SetSingle("P1", "Badge", "99LOCAL", nullptr);
                         // With the type still unset, these two values alone bring in person codes
                         // and person name. Observer Type is still written with an empty term.
                         o.personName = "Doe^Jane";
                     },
                     {kInstitution, kInstitutionCodes, kPersonCodes, kObserverType, kPersonName}, ""},
        PresenceCase{"OutOfRangeTypeWritesAnEmptyTerm", [](Observer& o) { o.observerType = 7; },
                     {kInstitution, kInstitutionCodes, kObserverType}, ""}),
    [](const testing::TestParamInfo<PresenceCase>& info) { return std::string(info.param.name); });

// The three attributes of a new macro are written with length zero. Institution codes still get VR
// SQ, though the sequence has no items.
TEST(IdentifiedPersonDeviceWrite, EmptyAttributesOfANewMacroHaveLengthZero)
{
    Observer observer;
    CDcmObj_ItemList list;
    observer.WriteDataset(&list, FALSE);
    EXPECT_EQ(EmptyTags(list), (std::vector<Tag>{kInstitution, kInstitutionCodes, kObserverType}));
    EXPECT_EQ(FindElement(list, 0x0008, 0x0082)->GetVR(), DCMOBJ_VR_SQ);
}

// In append mode, the pre-existing (0040,A080) stays first and the three always-present attributes
// follow it. A null list is refused with E_INVALIDARG, for both write and read.
TEST(IdentifiedPersonDeviceWrite, AppendKeepsThePresentElementsAndNullListIsRefused)
{
    Observer observer;
    CDcmObj_ItemList list;
    AddText(list, 0x0040, 0xA080, DCMOBJ_VR_CS, "SOURCE");
    observer.WriteDataset(&list, TRUE);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{{0x0040, 0xA080}, kInstitution, kInstitutionCodes, kObserverType}));
    // A non-append write rebuilds the list. The count therefore falls from four to the macro's own
    // three, instead of growing.
    observer.WriteDataset(&list, FALSE);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(observer.WriteDataset(nullptr, TRUE), E_INVALIDARG);
    EXPECT_EQ(observer.ReadDataset(nullptr), E_INVALIDARG);
}

// stored is the Observer Type text put in the list. type is the value observerType must hold after
// the read.
struct TypeReadCase {
    const char* name;
    const char* stored;
    int type;
};

class ObserverTypeReadTable : public testing::TestWithParam<TypeReadCase> {};

// The observer starts as a person, so rows expecting -1 show that a present term overwrites the
// type. The match is exact: only "PSN" gives 0 and only "DEV" gives 1.
TEST_P(ObserverTypeReadTable, MatchesTheTermExactlyAsStored)
{
    const TypeReadCase& c = GetParam();
    CDcmObj_ItemList list;
    AddText(list, 0x0040, 0xA084, DCMOBJ_VR_CS, c.stored);
    Observer observer;
    observer.observerType = Observer::kObserverPerson;
    observer.ReadDataset(&list);
    EXPECT_EQ(observer.observerType, c.type);
}

// Lower-case "psn", an empty term and an unknown term all read as -1. So a present but empty
// Observer Type clears the type, unlike an absent one, which keeps it.
INSTANTIATE_TEST_SUITE_P(Rows, ObserverTypeReadTable,
                         testing::Values(TypeReadCase{"Person", "PSN", 0}, TypeReadCase{"Device", "DEV", 1},
                                         TypeReadCase{"LowerCasePerson", "psn", -1},
                                         TypeReadCase{"Empty", "", -1}, TypeReadCase{"Other", "ORG", -1}),
                         [](const testing::TestParamInfo<TypeReadCase>& info) { return std::string(info.param.name); });

// With no (0040,A084) in the list, the device type set beforehand survives the read. Leading and
// trailing blanks and the leading tab are trimmed from each read string.
TEST(IdentifiedPersonDeviceRead, AbsentObserverTypeKeepsTheTypeAndStringsAreTrimmed)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0070, DCMOBJ_VR_LO, " Maker ");
    AddText(list, 0x0008, 0x1010, DCMOBJ_VR_SH, "\tCATH1");
    AddText(list, 0x0040, 0xA123, DCMOBJ_VR_PN, "Doe^Jane  ");
    Observer observer;
    observer.observerType = Observer::kObserverDevice;
    observer.ReadDataset(&list);
    EXPECT_EQ(observer.observerType, Observer::kObserverDevice);
    EXPECT_EQ(observer.manufacturer, "Maker");
    EXPECT_EQ(observer.stationName, "CATH1");
    EXPECT_EQ(observer.personName, "Doe^Jane");
}

// Sets every member, with the device type. Person codes carry version "1" and institution codes
// none, so the person text shows both a version and "<>".
void FillDevice(Observer& observer)
{
    observer.observerType = Observer::kObserverDevice;
    observer.manufacturer = "Maker";
    observer.institutionName = "General Hospital";
    observer.institutionCodes.SetSingle("I1", "Hospital", "99LOCAL", nullptr);
    observer.stationName = "CATH1";
    observer.manufacturersModelName = "Model X";
    observer.deviceUID = "1.2.3.4";
    observer.personIdentificationCodes.SetSingle("P1", "Badge", "99LOCAL", "1");
    observer.personName = "Doe^Jane";
}

// RoundTripThroughStream writes the observer, carries it through a stream and reads it into a
// fresh one. The code lists must come back with one item each, keeping meaning and version.
TEST(IdentifiedPersonDeviceRoundTrip, EveryFieldSurvivesTheStream)
{
    Observer written;
    FillDevice(written);
    Observer read;
    RoundTripThroughStream(written, read);
    EXPECT_EQ(read.observerType, Observer::kObserverDevice);
    EXPECT_EQ(read.manufacturer, "Maker");
    EXPECT_EQ(read.institutionName, "General Hospital");
    EXPECT_EQ(read.stationName, "CATH1");
    EXPECT_EQ(read.manufacturersModelName, "Model X");
    EXPECT_EQ(read.deviceUID, "1.2.3.4");
    EXPECT_EQ(read.personName, "Doe^Jane");
    ASSERT_EQ(read.institutionCodes.GetItemCount(), 1);
    EXPECT_EQ(read.institutionCodes.GetAt(0)->codeMeaning, "Hospital");
    ASSERT_EQ(read.personIdentificationCodes.GetItemCount(), 1);
    EXPECT_EQ(read.personIdentificationCodes.GetAt(0)->codingSchemeVersion, "1");
}

// SetTag(0, 0) clobbers the person codes' tag so the test can see Reset restore it. Reset puts
// (0040,1101) back, and institution codes keep (0008,0082).
TEST(IdentifiedPersonDeviceReset, EmptiesEveryMemberAndRestoresTheListTags)
{
    Observer observer;
    FillDevice(observer);
    observer.personIdentificationCodes.SetTag(0, 0);
    observer.Reset();
    // Reset returns the type to kObserverNotSet and empties the strings and both code lists.
    EXPECT_EQ(observer.observerType, Observer::kObserverNotSet);
    EXPECT_TRUE(observer.manufacturer.IsEmpty());
    EXPECT_TRUE(observer.personName.IsEmpty());
    EXPECT_EQ(observer.institutionCodes.GetItemCount(), 0);
    EXPECT_EQ(observer.personIdentificationCodes.GetItemCount(), 0);
    EXPECT_EQ(observer.personIdentificationCodes.GetGroup(), 0x0040);
    EXPECT_EQ(observer.personIdentificationCodes.GetElement(), 0x1101);
    EXPECT_EQ(observer.institutionCodes.GetElement(), 0x0082);
}

// The device form has three lines: station, device UID, then manufacturer and model separated by
// two blanks. No line feed follows the last line. Person and institution members are left out,
// although FillDevice set them.
TEST(IdentifiedPersonDeviceText, DeviceFormHasThreeLinesWithoutAFinalLineFeed)
{
    Observer observer;
    FillDevice(observer);
    EXPECT_EQ(TextOf(observer), "Device: CATH1\nDev UID: 1.2.3.4\nDev Manufacturer: Maker  Model: Model X");
    // An unset type prints the same device form, so only the person type switches to the person
    // text.
    observer.observerType = Observer::kObserverNotSet;
    EXPECT_EQ(TextOf(observer), "Device: CATH1\nDev UID: 1.2.3.4\nDev Manufacturer: Maker  Model: Model X");
}

// The person form has three lines: name, person code, and institution with its code. Each line
// ends with a line feed, including the last. The absent institution code version prints as "<>",
// and device members are left out.
TEST(IdentifiedPersonDeviceText, PersonFormEndsWithALineFeed)
{
    Observer observer;
    FillDevice(observer);
    observer.observerType = Observer::kObserverPerson;
    EXPECT_EQ(TextOf(observer), "Person: Doe^Jane\n"
                                "Person ID Cd: P1 Mn: Badge Ds: 99LOCAL Vs: 1\n"
                                "Institution: General Hospital Cd: I1 Mn: Hospital Ds: 99LOCAL Vs: <>\n");
}

}  // namespace
}  // namespace Dicom::DicomSR
