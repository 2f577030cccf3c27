// The custodial organization, participant, verifying observer and referenced instance items: writing, reading, round trips and texts.
#include "dicom/sr/items/CDcmSR_CustodialOrganizationSqItem.h"
#include "dicom/sr/items/CDcmSR_ParticipantSqItem.h"
#include "dicom/sr/items/CDcmSR_ReferencedInstanceSqItem.h"
#include "dicom/sr/items/CDcmSR_VerifyingObserverSqItem.h"

#include "SrItemsTestData.h"

#include <gtest/gtest.h>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;

// Tag pairs as (group, element), matched against the lists that Tags and EmptyTags build from a
// written list.
constexpr Tag kInstitution{0x0008, 0x0080};
constexpr Tag kInstitutionCodes{0x0008, 0x0082};
constexpr Tag kParticipationType{0x0040, 0xA080};
constexpr Tag kParticipationDateTime{0x0040, 0xA082};
constexpr Tag kObserverType{0x0040, 0xA084};
constexpr Tag kOrganization{0x0040, 0xA027};
constexpr Tag kVerificationDateTime{0x0040, 0xA030};
constexpr Tag kObserverName{0x0040, 0xA075};
constexpr Tag kObserverCodes{0x0040, 0xA088};
constexpr Tag kSOPClass{0x0008, 0x1150};
constexpr Tag kSOPInstance{0x0008, 0x1155};
constexpr Tag kPurposeCodes{0x0040, 0xA170};

// ---- Custodial organization

TEST(CustodialOrganizationWrite, NameAndCodeSequenceAreAlwaysWritten)
{
    CDcmSR_CustodialOrganizationSqItem organization;
    CDcmObj_ItemList list;
    // A new organization writes both attributes even though it holds no name and no codes.
    EXPECT_EQ(organization.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{kInstitution, kInstitutionCodes}));
    EXPECT_EQ(EmptyTags(list), (std::vector<Tag>{kInstitution, kInstitutionCodes}));
    organization.institutionName = "General Hospital";
    // The second write goes into the same list; only the code sequence may still be empty
    // afterwards, so the name element must now carry the value.
    organization.WriteDataset(&list, FALSE);
    EXPECT_EQ(EmptyTags(list), (std::vector<Tag>{kInstitutionCodes}));
    // The code sequence is written with VR SQ even when it has no items.
    EXPECT_EQ(FindElement(list, 0x0008, 0x0082)->GetVR(), DCMOBJ_VR_SQ);
}

TEST(CustodialOrganizationRoundTrip, NameAndCodesSurviveTheStreamAndTheTextShowsThem)
{
    CDcmSR_CustodialOrganizationSqItem written;
    written.institutionName = "General Hospital";
    // SetSingle takes value, meaning, designator and version; the null version is shown as "<>" in
    // the text.
    written.institutionCodes.SetSingle("I1", "Hospital", "99LOCAL", nullptr);
    CDcmSR_CustodialOrganizationSqItem read;
    RoundTripThroughStream(written, read);
    EXPECT_EQ(read.institutionName, "General Hospital");
    ASSERT_EQ(read.institutionCodes.GetItemCount(), 1);
    EXPECT_EQ(read.institutionCodes.GetAt(0)->codeValue, "I1");
    // The text is the name followed on the same line by the code fields, and ends with a newline.
    EXPECT_EQ(TextOf(read), "Inst. Name: General Hospital Cd: I1 Mn: Hospital Ds: 99LOCAL Vs: <>\n");
}

TEST(CustodialOrganizationRead, TrimsTheNameAndResetRestoresTheCodeTag)
{
    CDcmObj_ItemList list;
    // Two leading spaces and one trailing space must be trimmed when read.
    AddText(list, 0x0008, 0x0080, DCMOBJ_VR_LO, "  General Hospital ");
    CDcmSR_CustodialOrganizationSqItem organization;
    organization.ReadDataset(&list);
    EXPECT_EQ(organization.institutionName, "General Hospital");
    // Setting the tag to (0,0) makes it visible whether Reset puts back element 0x0082.
    organization.institutionCodes.SetTag(0, 0);
    organization.Reset();
    EXPECT_TRUE(organization.institutionName.IsEmpty());
    EXPECT_EQ(organization.institutionCodes.GetElement(), 0x0082);
    // A null list is rejected with E_INVALIDARG on both reading and writing.
    EXPECT_EQ(organization.ReadDataset(nullptr), E_INVALIDARG);
    EXPECT_EQ(organization.WriteDataset(nullptr, FALSE), E_INVALIDARG);
}

// ---- Participant

TEST(ParticipantWrite, NewParticipantWritesItsOwnAttributesThenTheMacrosEmpty)
{
    CDcmSR_ParticipantSqItem participant;
    CDcmObj_ItemList list;
    // The character set element is added before writing.
    AddText(list, 0x0008, 0x0005, DCMOBJ_VR_CS, "ISO_IR 100");
    EXPECT_EQ(participant.WriteDataset(&list, FALSE), S_OK);
    // A new participant's type and date time come first, then the institution name and codes, then
    // the observer type, all of them empty.
    const std::vector<Tag> expected{kParticipationType, kParticipationDateTime, kInstitution, kInstitutionCodes,
                                    kObserverType};
    EXPECT_EQ(Tags(list), expected);
    EXPECT_EQ(EmptyTags(list), expected);
}

// term is the value read from (0040,A080), type the participationType expected after reading,
// typeName the text on the first line after "Type: ".
struct ParticipationCase {
    const char* name;
    const char* term;
    int type;
    const char* typeName;
};

class ParticipationTypeTable : public testing::TestWithParam<ParticipationCase> {};

TEST_P(ParticipationTypeTable, ReadsWritesAndNamesTheType)
{
    const ParticipationCase& c = GetParam();
    CDcmObj_ItemList list;
    AddText(list, 0x0040, 0xA080, DCMOBJ_VR_CS, c.term);
    CDcmSR_ParticipantSqItem participant;
    // Preset to attestor (2) so that the rows expecting -1 show that reading overwrote it instead
    // of leaving it.
    participant.participationType = CDcmSR_ParticipantSqItem::kParticipationAttestor;
    participant.ReadDataset(&list);
    EXPECT_EQ(participant.participationType, c.type);
    // Only the first line of the text is compared, up to the first newline.
    EXPECT_EQ(TextOf(participant).substr(0, TextOf(participant).find('\n')), std::string("Type: ") + c.typeName);
    participant.WriteDataset(&list, FALSE);
    // A participant whose type is -1 writes an empty value; the other rows write back their term
    // unchanged.
    EXPECT_EQ(ValueOf(list, 0x0040, 0xA080), c.type < 0 ? "" : c.term);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ParticipationTypeTable,
    testing::Values(ParticipationCase{"Source", "SOURCE", 0, "Source"},
                    ParticipationCase{"Enterer", "ENT", 1, "Data Enterer"},
                    ParticipationCase{"Attestor", "ATTEST", 2, "Attestor"},
                    ParticipationCase{"LowerCaseEnterer", "ent", -1, "Unknown"},
                    ParticipationCase{"Other", "AUTHOR", -1, "Unknown"}),
    [](const testing::TestParamInfo<ParticipationCase>& info) { return std::string(info.param.name); });

TEST(ParticipantRead, DateTimeWithFractionAndOffsetKeepsItsFirstFourteenCharacters)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0040, 0xA080, DCMOBJ_VR_CS, "SOURCE");
    // The first fourteen characters "20150528103000" give 28 May 2015 10:30:00; the fraction
    // ".250" and the offset "+0100" are dropped.
    AddText(list, 0x0040, 0xA082, DCMOBJ_VR_DT, "20150528103000.250+0100");
    CDcmSR_ParticipantSqItem participant;
    participant.ReadDataset(&list);
    EXPECT_EQ(participant.participationDateTime, COleDateTime(2015, 5, 28, 10, 30, 0));
    // The text shows the date as day, dot, then month and year run together: 28.052015.
    EXPECT_NE(TextOf(participant).find("Participation date time: 28.052015 10:30:00\n"), std::string::npos);
    participant.WriteDataset(&list, FALSE);
    // Writing gives back only the fourteen-character form, with no fraction or offset.
    EXPECT_EQ(ValueOf(list, 0x0040, 0xA082), "20150528103000");
}

TEST(ParticipantRead, MacroAttributesInTheSameItemAreReadIntoThePersonOrDevice)
{
    CDcmObj_ItemList list;
    // The institution name, observer type and person name sit in the same item as the
    // participation type and are expected in personOrDevice after reading.
    AddText(list, 0x0008, 0x0080, DCMOBJ_VR_LO, "General Hospital");
    AddText(list, 0x0040, 0xA080, DCMOBJ_VR_CS, "ENT");
    AddText(list, 0x0040, 0xA084, DCMOBJ_VR_CS, "PSN");
    AddText(list, 0x0040, 0xA123, DCMOBJ_VR_PN, "Doe^Jane");
    CDcmSR_ParticipantSqItem participant;
    // Preset so that the null after reading shows that an absent date time clears the member.
    participant.participationDateTime = COleDateTime(2001, 1, 1, 0, 0, 0);
    participant.ReadDataset(&list);
    EXPECT_EQ(participant.participationType, CDcmSR_ParticipantSqItem::kParticipationEnterer);
    EXPECT_EQ(participant.participationDateTime.GetStatus(), COleDateTime::null) << "absent: null";
    EXPECT_EQ(participant.personOrDevice.observerType, CDcmSR_IdentifiedPersonDeviceMc::kObserverPerson);
    EXPECT_EQ(participant.personOrDevice.personName, "Doe^Jane");
    EXPECT_EQ(participant.personOrDevice.institutionName, "General Hospital");
}

TEST(ParticipantRoundTrip, EveryFieldSurvivesTheStream)
{
    CDcmSR_ParticipantSqItem written;
    written.participationType = CDcmSR_ParticipantSqItem::kParticipationSource;
    written.participationDateTime = COleDateTime(2015, 5, 28, 10, 30, 0);
    // A device participant with UID, station name and one institution code, so the round trip
    // covers the device fields.
    written.personOrDevice.observerType = CDcmSR_IdentifiedPersonDeviceMc::kObserverDevice;
    written.personOrDevice.deviceUID = "1.2.3.4";
    written.personOrDevice.stationName = "CATH1";
    written.personOrDevice.institutionCodes.SetSingle("I1", "Hospital", "99LOCAL", nullptr);
    CDcmSR_ParticipantSqItem read;
    RoundTripThroughStream(written, read);
    EXPECT_EQ(read.participationType, CDcmSR_ParticipantSqItem::kParticipationSource);
    EXPECT_EQ(read.participationDateTime, written.participationDateTime);
    EXPECT_EQ(read.personOrDevice.observerType, CDcmSR_IdentifiedPersonDeviceMc::kObserverDevice);
    EXPECT_EQ(read.personOrDevice.deviceUID, "1.2.3.4");
    EXPECT_EQ(read.personOrDevice.institutionCodes.GetItemCount(), 1);
    // Comparing the texts also covers fields the lines above do not check, such as the station
    // name.
    EXPECT_EQ(TextOf(read), TextOf(written));
}

TEST(ParticipantText, NewParticipantShowsUnknownTheBareDateLabelAndTheDeviceForm)
{
    CDcmSR_ParticipantSqItem participant;
    // A new participant shows "Unknown", the date label with nothing after it, and the device
    // lines with empty values.
    EXPECT_EQ(TextOf(participant), "Type: Unknown\nParticipation date time:\n"
                                   "Device: \nDev UID: \nDev Manufacturer:   Model: ");
}

TEST(ParticipantReset, ClearsTypeDateAndMacro)
{
    CDcmSR_ParticipantSqItem participant;
    // 2 is the attestor value from the table above.
    participant.participationType = 2;
    participant.participationDateTime = COleDateTime(2015, 5, 28, 10, 30, 0);
    participant.personOrDevice.personName = "Doe";
    participant.Reset();
    EXPECT_EQ(participant.participationType, CDcmSR_ParticipantSqItem::kParticipationNotSet);
    EXPECT_EQ(participant.participationDateTime.GetStatus(), COleDateTime::null);
    EXPECT_TRUE(participant.personOrDevice.personName.IsEmpty());
    EXPECT_EQ(participant.ReadDataset(nullptr), E_INVALIDARG);
    // A null list is rejected whichever second argument is passed.
    EXPECT_EQ(participant.WriteDataset(nullptr, TRUE), E_INVALIDARG);
}

// ---- Verifying observer

void FillObserver(CDcmSR_VerifyingObserverSqItem& observer)
{
    // Sets all four fields, including one identification code, for the write, round trip and reset
    // tests.
    observer.verifyingOrganization = "General Hospital";
    observer.verificationDateTime = COleDateTime(2015, 5, 28, 10, 30, 0);
    observer.verifyingObserverName = "Doe^Jane";
    observer.verifyingObserverIdentificationCodes.SetSingle("P1", "Badge", "99LOCAL", nullptr);
}

TEST(VerifyingObserverWrite, TheFourAttributesAreAlwaysWritten)
{
    CDcmSR_VerifyingObserverSqItem observer;
    CDcmObj_ItemList list;
    // A new observer writes all four attributes, each of them empty.
    EXPECT_EQ(observer.WriteDataset(&list, FALSE), S_OK);
    const std::vector<Tag> expected{kOrganization, kVerificationDateTime, kObserverName, kObserverCodes};
    EXPECT_EQ(Tags(list), expected);
    EXPECT_EQ(EmptyTags(list), expected);
    FillObserver(observer);
    observer.WriteDataset(&list, FALSE);
    // Writing the filled observer into the same list gives the same four tags again, with no extra
    // entries.
    EXPECT_EQ(Tags(list), expected);
    // The date time is written in fourteen-digit form, seconds included.
    EXPECT_EQ(ValueOf(list, 0x0040, 0xA030), "20150528103000");
    EXPECT_EQ(FindElement(list, 0x0040, 0xA075)->GetVR(), DCMOBJ_VR_PN);
}

TEST(VerifyingObserverRead, DateOnlyReadsAsNullAndIsWrittenEmpty)
{
    CDcmObj_ItemList list;
    // The organization has spaces on both sides, the name a trailing space, and the date time only
    // its eight date digits.
    AddText(list, 0x0040, 0xA027, DCMOBJ_VR_LO, " General Hospital ");
    AddText(list, 0x0040, 0xA030, DCMOBJ_VR_DT, "20150528");
    AddText(list, 0x0040, 0xA075, DCMOBJ_VR_PN, "Doe^Jane ");
    CDcmSR_VerifyingObserverSqItem observer;
    observer.ReadDataset(&list);
    // An eight-character date with no time part reads as a null date time.
    EXPECT_EQ(observer.verificationDateTime.GetStatus(), COleDateTime::null);
    EXPECT_EQ(observer.verifyingOrganization, "General Hospital");
    EXPECT_EQ(observer.verifyingObserverName, "Doe^Jane");
    // The name line ends with a space even without codes, the null date leaves its label bare, and
    // the organization line has no newline.
    EXPECT_EQ(TextOf(observer), "Name: Doe^Jane \nVerification date time:\nVerifying Organization: General Hospital");
    observer.WriteDataset(&list, FALSE);
    // A null date time is written as an element of length zero.
    EXPECT_EQ(FindElement(list, 0x0040, 0xA030)->GetLength(), 0u);
}

TEST(VerifyingObserverRoundTrip, EveryFieldSurvivesTheStreamAndTheTextEndsWithTheOrganization)
{
    CDcmSR_VerifyingObserverSqItem written;
    FillObserver(written);
    CDcmSR_VerifyingObserverSqItem read;
    RoundTripThroughStream(written, read);
    EXPECT_EQ(read.verifyingOrganization, "General Hospital");
    EXPECT_EQ(read.verificationDateTime, written.verificationDateTime);
    EXPECT_EQ(read.verifyingObserverName, "Doe^Jane");
    ASSERT_EQ(read.verifyingObserverIdentificationCodes.GetItemCount(), 1);
    EXPECT_EQ(read.verifyingObserverIdentificationCodes.GetAt(0)->codeMeaning, "Badge");
    // With codes, the code fields follow the name on the first line.
    EXPECT_EQ(TextOf(read), "Name: Doe^Jane Cd: P1 Mn: Badge Ds: 99LOCAL Vs: <>\n"
                            "Verification date time: 28.052015 10:30:00\n"
                            "Verifying Organization: General Hospital");
}

TEST(VerifyingObserverReset, EmptiesEveryMemberAndRestoresTheCodeTag)
{
    CDcmSR_VerifyingObserverSqItem observer;
    FillObserver(observer);
    // Setting the tag to (0,0) makes it visible whether Reset puts back element 0xA088.
    observer.verifyingObserverIdentificationCodes.SetTag(0, 0);
    observer.Reset();
    EXPECT_TRUE(observer.verifyingOrganization.IsEmpty());
    EXPECT_TRUE(observer.verifyingObserverName.IsEmpty());
    EXPECT_EQ(observer.verificationDateTime.GetStatus(), COleDateTime::null);
    EXPECT_EQ(observer.verifyingObserverIdentificationCodes.GetItemCount(), 0);
    EXPECT_EQ(observer.verifyingObserverIdentificationCodes.GetElement(), 0xA088);
    EXPECT_EQ(observer.ReadDataset(nullptr), E_INVALIDARG);
    EXPECT_EQ(observer.WriteDataset(nullptr, FALSE), E_INVALIDARG);
}

// ---- Referenced instance

TEST(ReferencedInstanceWrite, BothUIDsAndThePurposeCodesAreAlwaysWritten)
{
    CDcmSR_ReferencedInstanceSqItem instance;
    CDcmObj_ItemList list;
    // The character set element is added before writing.
    AddText(list, 0x0008, 0x0005, DCMOBJ_VR_CS, "ISO_IR 100");
    EXPECT_EQ(instance.WriteDataset(&list, FALSE), S_OK);
    // Both UIDs and the purpose code sequence are written even when all three are empty.
    const std::vector<Tag> expected{kSOPClass, kSOPInstance, kPurposeCodes};
    EXPECT_EQ(Tags(list), expected);
    EXPECT_EQ(EmptyTags(list), expected);
}

TEST(ReferencedInstanceRead, PurposeCodesBeforeTheReferenceAreStillRead)
{
    CDcmObj_ItemList list;
    // The purpose sequence is placed in the list before the two UIDs; reading must find all three
    // regardless of that order.
    CDcmObj_Item* purpose = AddSequence(list, 0x0040, 0xA170);
    // AddCode takes value, designator and meaning, so "Baseline" is the meaning checked below.
    AddCode(*purpose->AddSqItem(), "121079", "DCM", "Baseline");
    AddText(list, 0x0008, 0x1150, DCMOBJ_VR_UI, "1.2.840.10008.5.1.4.1.1.12.1");
    // The surrounding spaces must be trimmed from the instance UID.
    AddText(list, 0x0008, 0x1155, DCMOBJ_VR_UI, " 1.2.3.4 ");
    CDcmSR_ReferencedInstanceSqItem instance;
    instance.ReadDataset(&list);
    EXPECT_EQ(instance.sopInstanceReference.referencedSOPClassUID, "1.2.840.10008.5.1.4.1.1.12.1");
    EXPECT_EQ(instance.sopInstanceReference.referencedSOPInstanceUID, "1.2.3.4");
    ASSERT_EQ(instance.purposeOfReferenceCodes.GetItemCount(), 1);
    EXPECT_EQ(instance.purposeOfReferenceCodes.GetAt(0)->codeMeaning, "Baseline");
}

TEST(ReferencedInstanceRoundTrip, EveryFieldSurvivesTheStreamAndTheTextHasTwoLines)
{
    CDcmSR_ReferencedInstanceSqItem written;
    written.sopInstanceReference.referencedSOPClassUID = "1.2.840.10008.5.1.4.1.1.12.1";
    written.sopInstanceReference.referencedSOPInstanceUID = "1.2.3.4";
    written.purposeOfReferenceCodes.SetSingle("121079", "Baseline", "DCM", nullptr);
    CDcmSR_ReferencedInstanceSqItem read;
    RoundTripThroughStream(written, read);
    EXPECT_EQ(read.sopInstanceReference.referencedSOPClassUID, "1.2.840.10008.5.1.4.1.1.12.1");
    EXPECT_EQ(read.sopInstanceReference.referencedSOPInstanceUID, "1.2.3.4");
    ASSERT_EQ(read.purposeOfReferenceCodes.GetItemCount(), 1);
    EXPECT_EQ(read.purposeOfReferenceCodes.GetAt(0)->codeValue, "121079");
    // Two lines: the UIDs, then the purpose label followed by the code fields, with no final
    // newline; the label keeps its spelling.
    EXPECT_EQ(TextOf(read), "SOP.Cl.UID: 1.2.840.10008.5.1.4.1.1.12.1 SOP.In.UID: 1.2.3.4\n"
                            "Pourpose of Ref Cd: 121079 Mn: Baseline Ds: DCM Vs: <>");
}

TEST(ReferencedInstanceReset, EmptiesTheReferenceAndRestoresTheCodeTag)
{
    CDcmSR_ReferencedInstanceSqItem instance;
    instance.sopInstanceReference.referencedSOPInstanceUID = "1.2.3.4";
    instance.purposeOfReferenceCodes.SetSingle("121079", "Baseline", "DCM", nullptr);
    // Setting the tag to (0,0) makes it visible whether Reset puts back element 0xA170.
    instance.purposeOfReferenceCodes.SetTag(0, 0);
    instance.Reset();
    EXPECT_TRUE(instance.sopInstanceReference.referencedSOPInstanceUID.IsEmpty());
    EXPECT_EQ(instance.purposeOfReferenceCodes.GetItemCount(), 0);
    EXPECT_EQ(instance.purposeOfReferenceCodes.GetElement(), 0xA170);
    // With nothing set, both UID labels show empty values and the second line is only the label.
    EXPECT_EQ(TextOf(instance), "SOP.Cl.UID:  SOP.In.UID: \nPourpose of Ref ");
    EXPECT_EQ(instance.ReadDataset(nullptr), E_INVALIDARG);
    EXPECT_EQ(instance.WriteDataset(nullptr, FALSE), E_INVALIDARG);
}

}  // namespace
}  // namespace Dicom::DicomSR
