// The Code Sequence, SOP Instance Reference, Person Identification and HL7v2 Hierarchic Designator macros:
// write order and presence rules, reading with one search position, round trips and text dumps.
#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_HL7v2HrchDesignatorMc.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "dicom/objects/CDcmObj_PersonIdentificationMc.h"
#include "dicom/objects/CDcmObj_SOPInstanceRefMc.h"
#include "dicom/objects/DcmObjMacroFields.h"

#include "MacroTestData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Dicom::DicomObjects {
namespace {

using namespace Testing;

// The four Code Sequence attribute tags, listed in the order the writer emits them; every row of
// the write table compares a whole tag list built from these.
constexpr Tag kCodeValue{0x0008, 0x0100};
constexpr Tag kDesignator{0x0008, 0x0102};
constexpr Tag kVersion{0x0008, 0x0103};
constexpr Tag kMeaning{0x0008, 0x0104};

// ---- Code Sequence macro

struct CodeWriteCase {
    // Becomes the gtest name suffix through the naming lambda, so it has to be unique within the
    // table and made only of letters, digits or underscores.
    const char* name;
    const char* value;
    const char* designator;
    const char* version;
    const char* meaning;
    // The exact tags, in order, that a replace write must leave in the list for this row.
    std::vector<Tag> tags;
};

class CodeWriteTable : public testing::TestWithParam<CodeWriteCase> {};

// Each row's strings go straight into the members, so an empty string stands for an unset field.
// The Empty row shows that code value and designator are written even when empty, while version
// and meaning are left out when empty.
TEST_P(CodeWriteTable, WritesValueAndDesignatorAlwaysVersionAndMeaningWhenSet)
{
    const CodeWriteCase& c = GetParam();
    CDcmObj_CodeSequenceMc code;
    code.codeValue = c.value;
    code.codingSchemeDesignator = c.designator;
    code.codingSchemeVersion = c.version;
    code.codeMeaning = c.meaning;
    CDcmObj_ItemList list;
    // FALSE makes the write replace whatever the list held, so the tag list holds only this
    // macro's elements; the append test shows that TRUE keeps earlier elements.
    EXPECT_EQ(code.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list), c.tags);
    // The head is the code value in every row, and it carries VR SH.
    EXPECT_EQ(list.GetHead()->GetVR(), DCMOBJ_VR_SH);
    // In the Empty row this expects "", so an empty code value is written as a present,
    // zero-length element rather than left out.
    EXPECT_EQ(ValueOf(list, 0x0008, 0x0100), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodeWriteTable,
    testing::Values(CodeWriteCase{"Full", "113701", "DCM", "01", "Dose Report",
                                  {kCodeValue, kDesignator, kVersion, kMeaning}},
                    CodeWriteCase{"NoVersion", "113701", "DCM", "", "Dose Report",
                                  {kCodeValue, kDesignator, kMeaning}},
                    CodeWriteCase{"NoVersionNoMeaning", "113701", "DCM", "", "", {kCodeValue, kDesignator}},
                    CodeWriteCase{"Empty", "", "", "", "", {kCodeValue, kDesignator}}),
    [](const testing::TestParamInfo<CodeWriteCase>& info) { return std::string(info.param.name); });

// First an append after the existing (0008,0050) element, then a replace that removes it. The null
// version passed to Set means no version element appears in either list. A null list is refused
// before anything is written.
TEST(CodeSequenceWrite, AppendKeepsThePresentElementsAndReplaceDropsThem)
{
    CDcmObj_CodeSequenceMc code;
    // Set takes value, meaning, designator and version in that order, as the Set tests below
    // confirm member by member.
    code.Set("V", "M", "D", nullptr);
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0050, DCMOBJ_VR_SH, "ACC");
    code.WriteDataset(&list, TRUE);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{{0x0008, 0x0050}, kCodeValue, kDesignator, kMeaning}));
    code.WriteDataset(&list, FALSE);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{kCodeValue, kDesignator, kMeaning}));
    EXPECT_EQ(code.WriteDataset(nullptr, FALSE), E_INVALIDARG);
}

// Both SH and LO values lose leading and trailing blanks and tabs, so " \t113701\t " reads as
// "113701"; characters inside the text are untouched.
TEST(CodeSequenceRead, TrimsEveryMemberOfBlanksAndTabs)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0100, DCMOBJ_VR_SH, " \t113701\t ");
    AddText(list, 0x0008, 0x0102, DCMOBJ_VR_SH, "\tDCM ");
    AddText(list, 0x0008, 0x0103, DCMOBJ_VR_SH, " 01");
    AddText(list, 0x0008, 0x0104, DCMOBJ_VR_LO, "  Dose Report\t");
    CDcmObj_CodeSequenceMc code;
    EXPECT_EQ(code.ReadDataset(&list), S_OK);
    EXPECT_EQ(code.codeValue.str(), "113701");
    EXPECT_EQ(code.codingSchemeDesignator.str(), "DCM");
    EXPECT_EQ(code.codingSchemeVersion.str(), "01");
    EXPECT_EQ(code.codeMeaning.str(), "Dose Report");
    EXPECT_EQ(code.ReadDataset(nullptr), E_INVALIDARG);
}

// AddCode takes value, designator and meaning, and writes no version element, so the version
// member stays empty. GetText lays the members out as value, meaning, designator, version, and
// shows an empty version as "<>".
TEST(CodeSequenceRead, MissingVersionStaysEmptyAndShowsAsPlaceholder)
{
    CDcmObj_ItemList list;
    AddCode(list, "V", "D", "M");
    CDcmObj_CodeSequenceMc code;
    code.ReadDataset(&list);
    EXPECT_TRUE(code.codingSchemeVersion.IsEmpty());
    CString text;
    code.GetText(text);
    EXPECT_EQ(text.str(), "Cd: V Mn: M Ds: D Vs: <>");
}

// The reader keeps one search position. It finds the value at the second element and looks for the
// designator only after it, so the designator misses and its member keeps "kept". The miss sends
// the position back to the head, and from there the meaning at the third element is found.
TEST(CodeSequenceRead, AttributeBeforeThePreviousHitIsNotFound)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0102, DCMOBJ_VR_SH, "D");
    AddText(list, 0x0008, 0x0100, DCMOBJ_VR_SH, "V");
    AddText(list, 0x0008, 0x0104, DCMOBJ_VR_LO, "M");
    CDcmObj_CodeSequenceMc code;
    code.codingSchemeDesignator = "kept";
    code.ReadDataset(&list);
    EXPECT_EQ(code.codeValue.str(), "V");
    EXPECT_EQ(code.codingSchemeDesignator.str(), "kept") << "searched after the hit on the code value";
    EXPECT_EQ(code.codeMeaning.str(), "M") << "a miss restarts the search at the head";
}

// Reading stops at the first NUL even though the element's length counts four bytes, so "AB\0C"
// reads as "AB".
TEST(CodeSequenceRead, ValueEndsAtItsFirstNul)
{
    CDcmObj_ItemList list;
    // The length is given as 4 because the literal holds an embedded NUL, which a string-length
    // count would stop at.
    list.AddNew()->Set(0x0008, 0x0100, DCMOBJ_VR_SH, 4, "AB\0C");
    CDcmObj_CodeSequenceMc code;
    code.ReadDataset(&list);
    EXPECT_EQ(code.codeValue.str(), "AB");
}

// An empty designator or a null meaning is refused with E_INVALIDARG. A refused call changes none
// of the four members, so the earlier "V" and "1" survive.
TEST(CodeSequenceSet, RefusesAnIncompleteCodeAndKeepsTheOldStrings)
{
    CDcmObj_CodeSequenceMc code;
    ASSERT_EQ(code.Set("V", "M", "D", "1"), S_OK);
    EXPECT_EQ(code.Set("W", "N", "", "2"), E_INVALIDARG);
    EXPECT_EQ(code.Set("W", nullptr, "E", "2"), E_INVALIDARG);
    EXPECT_EQ(code.codeValue.str(), "V");
    EXPECT_EQ(code.codingSchemeVersion.str(), "1");
    // A null version is accepted and clears the version that was set to "1" earlier.
    EXPECT_EQ(code.Set("W", "N", "E", nullptr), S_OK);
    EXPECT_EQ(code.codeMeaning.str(), "N");
    EXPECT_EQ(code.codingSchemeDesignator.str(), "E");
    EXPECT_TRUE(code.codingSchemeVersion.IsEmpty());
}

TEST(CodeSequenceSet, FromARowWithoutVersion)
{
    // The row's fields are value, meaning, designator and version, in the same order as Set; a
    // null version leaves the member empty. A null row gives E_FAIL, not the E_INVALIDARG that Set
    // and the readers return.
    const DCMR_CODEDEF row{"113704", "Projection X-Ray", "DCM", nullptr};
    CDcmObj_CodeSequenceMc code;
    EXPECT_EQ(code.SetFromRow(&row), S_OK);
    EXPECT_EQ(code.codeValue.str(), "113704");
    EXPECT_EQ(code.codeMeaning.str(), "Projection X-Ray");
    EXPECT_EQ(code.codingSchemeDesignator.str(), "DCM");
    EXPECT_TRUE(code.codingSchemeVersion.IsEmpty());
    EXPECT_EQ(code.SetFromRow(nullptr), E_FAIL);
}

// A replace write followed by a read into a fresh object must give back all four members,
// including the version, which is written only when it is non-empty.
TEST(CodeSequenceRoundTrip, KeepsEveryField)
{
    CDcmObj_CodeSequenceMc code;
    code.Set("113701", "X-Ray Radiation Dose Report", "DCM", "20150528");
    CDcmObj_ItemList list;
    code.WriteDataset(&list, FALSE);
    CDcmObj_CodeSequenceMc readBack;
    readBack.ReadDataset(&list);
    EXPECT_EQ(readBack.codeValue, code.codeValue);
    EXPECT_EQ(readBack.codeMeaning, code.codeMeaning);
    EXPECT_EQ(readBack.codingSchemeDesignator, code.codingSchemeDesignator);
    EXPECT_EQ(readBack.codingSchemeVersion, code.codingSchemeVersion);
    // Reset empties the strings, so the same object can be reused for another read.
    readBack.Reset();
    EXPECT_TRUE(readBack.codeValue.IsEmpty());
    EXPECT_TRUE(readBack.codeMeaning.IsEmpty());
}

// ---- SOP Instance Reference macro

TEST(SOPInstanceRef, WritesBothUIDsEvenWhenEmpty)
{
    // A default, const reference still writes both UID elements, each with VR UI and zero length,
    // so WriteDataset works on a const object and never leaves out the UIDs.
    const CDcmObj_SOPInstanceRefMc reference;
    CDcmObj_ItemList list;
    reference.WriteDataset(&list, FALSE);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{{0x0008, 0x1150}, {0x0008, 0x1155}}));
    EXPECT_EQ(list.GetHead()->GetLength(), 0u);
    EXPECT_EQ(list.GetTail()->GetLength(), 0u);
    EXPECT_EQ(list.GetHead()->GetVR(), DCMOBJ_VR_UI);
}

// The append write adds two elements after (0008,0005), giving three, and the read finds the UIDs
// behind that unrelated element.
TEST(SOPInstanceRef, RoundTripAndText)
{
    CDcmObj_SOPInstanceRefMc reference;
    reference.referencedSOPClassUID = "1.2.840.10008.5.1.4.1.1.88.67";
    reference.referencedSOPInstanceUID = "1.2.3.4";
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0005, DCMOBJ_VR_CS, "ISO_IR 100");
    reference.WriteDataset(&list, TRUE);
    EXPECT_EQ(list.GetCount(), 3);
    CDcmObj_SOPInstanceRefMc readBack;
    EXPECT_EQ(readBack.ReadDataset(&list), S_OK);
    EXPECT_EQ(readBack.referencedSOPClassUID, reference.referencedSOPClassUID);
    EXPECT_EQ(readBack.referencedSOPInstanceUID, reference.referencedSOPInstanceUID);
    CString text;
    readBack.GetText(text);
    // GetText prints the class UID after "SOP.Cl.UID: " and the instance UID after " SOP.In.UID:
    // "; once Reset has emptied both, only the labels and their blanks remain.
    EXPECT_EQ(text.str(), "SOP.Cl.UID: 1.2.840.10008.5.1.4.1.1.88.67 SOP.In.UID: 1.2.3.4");
    readBack.Reset();
    readBack.GetText(text);
    EXPECT_EQ(text.str(), "SOP.Cl.UID:  SOP.In.UID: ");
}

// ---- Person Identification macro

constexpr Tag kInstitutionName{0x0008, 0x0080};
// The Person Identification tags in ascending order, which is also the order in which the writer
// emits them.
constexpr Tag kInstitutionAddress{0x0008, 0x0081};
constexpr Tag kInstitutionCodes{0x0008, 0x0082};
constexpr Tag kPersonCodes{0x0040, 0x1101};
constexpr Tag kPersonsAddress{0x0040, 0x1102};
constexpr Tag kTelephone{0x0040, 0x1103};

// withInstitutionCode adds one institution code item; the string fields go straight into the
// members, with "" meaning unset.
struct PersonWriteCase {
    const char* name;
    const char* institutionName;
    bool withInstitutionCode;
    const char* institutionAddress;
    const char* personsAddress;
    const char* telephone;
    std::vector<Tag> tags;
};

class PersonWriteTable : public testing::TestWithParam<PersonWriteCase> {};

// The rows show the rules. Person identification codes are always written. Institution name and
// institution codes are each written when set, and both are written when neither is set, so at
// least one of them always appears. Addresses and telephone numbers appear only when non-empty.
TEST_P(PersonWriteTable, WritesNameOrCodesAndAlwaysThePersonCodes)
{
    const PersonWriteCase& c = GetParam();
    CDcmObj_PersonIdentificationMc person;
    person.institutionName = c.institutionName;
    person.institutionAddress = c.institutionAddress;
    person.personsAddress = c.personsAddress;
    person.personsTelephoneNumbers = c.telephone;
    if (c.withInstitutionCode)
        person.institutionCodes.SetSingle("I1", "Hospital", "99LOCAL", nullptr);
    CDcmObj_ItemList list;
    EXPECT_EQ(person.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list), c.tags);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PersonWriteTable,
    testing::Values(
        PersonWriteCase{"NameWithoutCodes", "General Hospital", false, "", "", "", {kInstitutionName, kPersonCodes}},
        PersonWriteCase{"CodesWithoutName", "", true, "", "", "", {kInstitutionCodes, kPersonCodes}},
        PersonWriteCase{"NeitherNameNorCodes", "", false, "", "", "", {kInstitutionName, kInstitutionCodes, kPersonCodes}},
        PersonWriteCase{"NameAndCodes", "General Hospital", true, "", "", "",
                        {kInstitutionName, kInstitutionCodes, kPersonCodes}},
        PersonWriteCase{"EveryString", "General Hospital", false, "Main St 1", "Elm St 2", "555-0100",
                        {kInstitutionName, kInstitutionAddress, kPersonCodes, kPersonsAddress, kTelephone}}),
    [](const testing::TestParamInfo<PersonWriteCase>& info) { return std::string(info.param.name); });

// A default object writes the person codes as an SQ element of length zero. Because it has no
// institution codes, it also writes the institution name, with an empty value.
TEST(PersonIdentificationWrite, EmptySequencesHaveLengthZero)
{
    const CDcmObj_PersonIdentificationMc person;
    CDcmObj_ItemList list;
    person.WriteDataset(&list, FALSE);
    // A null position makes Find start at the head.
    POSITION position = nullptr;
    const CDcmObj_Item* codes = list.Find(0x0040, 0x1101, position);
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(codes->GetVR(), DCMOBJ_VR_SQ);
    EXPECT_EQ(codes->GetLength(), 0u);
    EXPECT_EQ(ValueOf(list, 0x0008, 0x0080), "");
}

// Builds a list with padded strings and a person codes sequence of two items, but no institution
// codes sequence. It returns the list so a test can read it inline.
CDcmObj_ItemList& PersonWithTwoCodes(CDcmObj_ItemList& list)
{
    AddText(list, 0x0008, 0x0080, DCMOBJ_VR_LO, " General Hospital ");
    AddText(list, 0x0008, 0x0081, DCMOBJ_VR_ST, "Main St 1 ");
    CDcmObj_Item* codes = list.AddNew();
    // The sequence gets undefined length and no value; its content comes only from the items added
    // next.
    codes->Set(0x0040, 0x1101, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    AddCode(*codes->AddSqItem(), "P1", "99LOCAL", "Badge");
    AddCode(*codes->AddSqItem(), "P2", "99LOCAL", "Licence");
    AddText(list, 0x0040, 0x1102, DCMOBJ_VR_ST, "Elm St 2");
    AddText(list, 0x0040, 0x1103, DCMOBJ_VR_LO, "555-0100 ");
    return list;
}

// Both sequence items are read in order, and the padded strings are trimmed, so " General Hospital
// " and "555-0100 " lose their blanks.
TEST(PersonIdentificationRead, ReadsBothCodesAndTrimsTheStrings)
{
    CDcmObj_ItemList list;
    CDcmObj_PersonIdentificationMc person;
    EXPECT_EQ(person.ReadDataset(&PersonWithTwoCodes(list)), S_OK);
    ASSERT_EQ(person.personIdentificationCodes.GetItemCount(), 2);
    EXPECT_EQ(person.personIdentificationCodes.GetAt(1)->codeMeaning.str(), "Licence");
    EXPECT_EQ(person.institutionName.str(), "General Hospital");
    EXPECT_EQ(person.personsTelephoneNumbers.str(), "555-0100");
    EXPECT_EQ(person.institutionCodes.GetItemCount(), 0);
    EXPECT_EQ(person.institutionCodes.GetElement(), 0x0082) << "an absent sequence leaves its list as it was";
    CString text;
    person.GetText(text);
    // The text layout is "PersonID ", then one line per person code, then a line with the person's
    // address and telephone. After that comes "Institution ", then the institution codes (none
    // here), and a final line with the institution's name and address.
    EXPECT_EQ(text.str(),
              "PersonID Cd: P1 Mn: Badge Ds: 99LOCAL Vs: <>\nCd: P2 Mn: Licence Ds: 99LOCAL Vs: <>\n"
              "Addr: Elm St 2 Tel.N: 555-0100\n"
              "Institution \nName: General Hospital Addr: Main St 1");
    EXPECT_EQ(person.ReadDataset(nullptr), E_INVALIDARG);
}

// The comparison goes through GetText, which covers every member, including both code lists.
TEST(PersonIdentificationRoundTrip, KeepsEveryFieldAndCopiesDeeply)
{
    CDcmObj_PersonIdentificationMc person;
    person.institutionName = "General Hospital";
    person.institutionAddress = "Main St 1";
    person.institutionCodes.SetSingle("I1", "Hospital", "99LOCAL", "2");
    person.personIdentificationCodes.SetSingle("P1", "Badge", "99LOCAL", nullptr);
    person.personsAddress = "Elm St 2";
    person.personsTelephoneNumbers = "555-0100";
    CDcmObj_ItemList list;
    person.WriteDataset(&list, FALSE);
    CDcmObj_PersonIdentificationMc readBack;
    readBack.ReadDataset(&list);
    CString written;
    CString read;
    person.GetText(written);
    readBack.GetText(read);
    EXPECT_EQ(read, written);
    // The institution code's version "2" survives, so versions inside sequence items are written
    // and read back too.
    EXPECT_EQ(readBack.institutionCodes.GetAt(0)->codingSchemeVersion.str(), "2");

    // Changing the copy's code item leaves the original's at "P1", so the copy constructor gives
    // the copy its own code items. The assignment that follows must restore the value in the same
    // way.
    CDcmObj_PersonIdentificationMc copy(person);
    copy.personIdentificationCodes.GetAt(0)->codeValue = "changed";
    EXPECT_EQ(person.personIdentificationCodes.GetAt(0)->codeValue.str(), "P1");
    copy = person;
    EXPECT_EQ(copy.personIdentificationCodes.GetAt(0)->codeValue.str(), "P1");

    // Reset empties both code lists but keeps their tags: group 0x0040 for person codes and
    // element 0x0082 for institution codes. A reset object therefore still writes its sequences
    // under the right tags.
    copy.Reset();
    EXPECT_EQ(copy.institutionCodes.GetItemCount(), 0);
    EXPECT_EQ(copy.institutionCodes.GetElement(), 0x0082);
    EXPECT_EQ(copy.personIdentificationCodes.GetGroup(), 0x0040);
    EXPECT_TRUE(copy.institutionName.IsEmpty());
}

// ---- HL7v2 Hierarchic Designator macro

struct HL7TypeCase {
    // The text placed in (0040,0033) and the number the reader must turn it into.
    const char* name;
    const char* stored;
    int type;
};

class HL7TypeTable : public testing::TestWithParam<HL7TypeCase> {};

// The term is matched exactly, without trimming or case folding. The eight terms map to 0 through
// 7 in the table's order, and anything else, including "iso", "ISO " or "", maps to -1.
TEST_P(HL7TypeTable, ReadsTheTermExactlyAsStored)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0040, 0x0033, DCMOBJ_VR_CS, GetParam().stored);
    CDcmObj_HL7v2HrchDesignatorMc designator;
    // Starting from 2 shows that a present type element always overwrites the member, even with
    // -1.
    designator.universalEntityIDType = 2;
    designator.ReadDataset(&list);
    EXPECT_EQ(designator.universalEntityIDType, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HL7TypeTable,
    testing::Values(HL7TypeCase{"Dns", "DNS", 0}, HL7TypeCase{"Ascii", "ASCII", 1}, HL7TypeCase{"Eui64", "EUI64", 2},
                    HL7TypeCase{"Iso", "ISO", 3}, HL7TypeCase{"Uri", "URI", 4}, HL7TypeCase{"Uuid", "UUID", 5},
                    HL7TypeCase{"X400", "X400", 6}, HL7TypeCase{"X500", "X500", 7},
                    HL7TypeCase{"LowerCaseIsNoTerm", "iso", -1}, HL7TypeCase{"TrailingBlankIsNoTerm", "ISO ", -1},
                    HL7TypeCase{"EmptyIsNoTerm", "", -1}),
    [](const testing::TestParamInfo<HL7TypeCase>& info) { return std::string(info.param.name); });

// A lower-case term reads as -1, which GetText shows as "<>". The local ID " LOCAL " is trimmed,
// and the missing universal ID prints as nothing after its label.
TEST(HL7v2Designator, LowerCaseTypeShowsAsPlaceholder)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0040, 0x0031, DCMOBJ_VR_UT, " LOCAL ");
    AddText(list, 0x0040, 0x0033, DCMOBJ_VR_CS, "iso");
    CDcmObj_HL7v2HrchDesignatorMc designator;
    designator.ReadDataset(&list);
    CString text;
    designator.GetText(text);
    EXPECT_EQ(text.str(), "Un.En.ID.Ty: <> Loc.ID: LOCAL Un.ID: ");
}

// Only (0040,0032) is present, so the type member keeps 3; an absent type element is not turned
// into -1.
TEST(HL7v2Designator, AbsentTypeKeepsTheMember)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0040, 0x0032, DCMOBJ_VR_UT, "2.16.840.1");
    CDcmObj_HL7v2HrchDesignatorMc designator;
    designator.universalEntityIDType = 3;
    designator.ReadDataset(&list);
    EXPECT_EQ(designator.universalEntityIDType, 3);
    EXPECT_EQ(designator.universalEntityID.str(), "2.16.840.1");
}

// typeValue is the expected text of (0040,0033); in the Nothing row, ValueOf is expected to give
// "" for the absent element.
struct HL7WriteCase {
    const char* name;
    const char* local;
    const char* universal;
    int type;
    std::vector<Tag> tags;
    const char* typeValue;
};

class HL7WriteTable : public testing::TestWithParam<HL7WriteCase> {};

// IDs are written only when non-empty, and the type only when it is not -1. A type number outside
// 0 through 7, such as 9, still writes the element, but with an empty term.
TEST_P(HL7WriteTable, WritesOnlyWhatIsSet)
{
    const HL7WriteCase& c = GetParam();
    CDcmObj_HL7v2HrchDesignatorMc designator;
    designator.localNamespaceEntityID = c.local;
    designator.universalEntityID = c.universal;
    designator.universalEntityIDType = c.type;
    CDcmObj_ItemList list;
    EXPECT_EQ(designator.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list), c.tags);
    EXPECT_EQ(ValueOf(list, 0x0040, 0x0033), c.typeValue);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HL7WriteTable,
    testing::Values(HL7WriteCase{"Nothing", "", "", -1, {}, ""},
                    HL7WriteCase{"IdsWithoutType", "L", "U", -1, {{0x0040, 0x0031}, {0x0040, 0x0032}}, ""},
                    HL7WriteCase{"TypeOnly", "", "", 3, {{0x0040, 0x0033}}, "ISO"},
                    HL7WriteCase{"UnknownTypeNumberWritesAnEmptyTerm", "", "U", 9,
                                 {{0x0040, 0x0032}, {0x0040, 0x0033}}, ""}),
    [](const testing::TestParamInfo<HL7WriteCase>& info) { return std::string(info.param.name); });

TEST(HL7v2Designator, RoundTripKeepsEveryField)
{
    // Covers -1 and every known index. -1 survives the round trip because no type element is
    // written and a fresh object, like a reset one, starts at -1.
    for (int type = -1; type < 8; ++type) {
        CDcmObj_HL7v2HrchDesignatorMc designator;
        designator.localNamespaceEntityID = "RIS";
        designator.universalEntityID = "1.2.3.4.5";
        designator.universalEntityIDType = type;
        CDcmObj_ItemList list;
        designator.WriteDataset(&list, FALSE);
        CDcmObj_HL7v2HrchDesignatorMc readBack;
        readBack.ReadDataset(&list);
        EXPECT_EQ(readBack.localNamespaceEntityID.str(), "RIS");
        EXPECT_EQ(readBack.universalEntityID.str(), "1.2.3.4.5");
        EXPECT_EQ(readBack.universalEntityIDType, type);
    }
    CDcmObj_HL7v2HrchDesignatorMc designator;
    designator.universalEntityIDType = 5;
    designator.localNamespaceEntityID = "x";
    // Reset sets the type back to -1 and empties the strings.
    designator.Reset();
    EXPECT_EQ(designator.universalEntityIDType, -1);
    EXPECT_TRUE(designator.localNamespaceEntityID.IsEmpty());
    EXPECT_EQ(designator.ReadDataset(nullptr), E_INVALIDARG);
}

// ---- through the stream writer and reader

CDcmObj_ItemList& WriteAndReadBack(const CDcmObj_ItemList& written, CDcmObj_ItemList& read)
{
    int length = 0;
    EXPECT_EQ(written.GetEncodedLength(DCMOBJ_STREAM_EXPLICIT_LE, &length), S_OK);
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    EXPECT_EQ(written.Write(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE), S_OK);
    // Write advanced cursor, position and remaining to the end of the buffer, so all three are
    // rewound before the read.
    cursor = bytes.data();
    position = 0;
    remaining = static_cast<UINT>(bytes.size());
    EXPECT_EQ(read.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE), S_OK);
    return read;
}

// A text value that a NUL ends early reads as the text before the NUL, trimmed as the stream reader
// trims its VR, and that text, written and read again, is read the same.
struct CutTextCase {
    // name serves both as the gtest suffix and as what PrintTo shows.
    const char* name;
    DCMOBJ_VR vr;
    // A std::string filled from "s" literals, so the embedded NUL and the bytes after it reach the
    // element.
    std::string stored;
    const char* read;
};

// gtest uses this overload to print a failing parameter, so a failure shows the row's name instead
// of its raw bytes.
void PrintTo(const CutTextCase& text, std::ostream* out)
{
    *out << text.name;
}

class TextCutAtNul : public testing::TestWithParam<CutTextCase> {};

// The second pass stores the first read's text with AppendElementString and streams it again.
// Cutting and trimming must therefore already be complete after a single read.
TEST_P(TextCutAtNul, ReadsTheSameOnceWrittenAgain)
{
    CDcmObj_ItemList stored, read;
    AddText(stored, 0x0040, 0xA492, GetParam().vr, GetParam().stored);
    const CString text = GetElementString(*WriteAndReadBack(stored, read).GetHead());
    EXPECT_EQ(text.str(), GetParam().read);
    CDcmObj_ItemList written, reread;
    AppendElementString(written, 0x0040, 0xA492, GetParam().vr, text);
    EXPECT_EQ(GetElementString(*WriteAndReadBack(written, reread).GetHead()).str(), GetParam().read);
}

using namespace std::string_literals;

// Example traces: LO "Complete X  \0more text" is cut to "Complete X  " and then loses its
// trailing blanks. UT " text \0x" keeps its leading blank. UI "1.2 \0x" keeps "1.2 " because UIDs
// are not blank-trimmed.
INSTANTIATE_TEST_SUITE_P(
    Rows, TextCutAtNul,
    testing::Values(CutTextCase{"BlanksBeforeTheNul", DCMOBJ_VR_LO, "Complete X  \0more text"s, "Complete X"},
                    CutTextCase{"BlanksAroundTheText", DCMOBJ_VR_SH, "  AB \0 C "s, "AB"},
                    CutTextCase{"PersonName", DCMOBJ_VR_PN, "Doe^J \0x"s, "Doe^J"},
                    CutTextCase{"UnlimitedTextKeepsLeadingBlanks", DCMOBJ_VR_UT, " text \0x"s, " text"},
                    CutTextCase{"UidKeepsItsBlanks", DCMOBJ_VR_UI, "1.2 \0x"s, "1.2 "},
                    CutTextCase{"NoNul", DCMOBJ_VR_LO, "Complete X  "s, "Complete X"}),
    [](const testing::TestParamInfo<CutTextCase>& info) { return std::string(info.param.name); });

// One person with an institution code and two person codes goes into a (0008,1049) sequence,
// through the stream, and is read back; GetText of both must match.
TEST(MacroStreamRoundTrip, PersonIdentificationWithCodeSequencesKeepsEveryField)
{
    CDcmObj_PersonIdentificationMc person;
    person.institutionName = "General Hospital";
    person.institutionAddress = "Main St 1";
    person.institutionCodes.SetSingle("I1", "Hospital", "99LOCAL", "2");
    person.personIdentificationCodes.SetSingle("P1", "Badge", "99LOCAL", nullptr);
    // "P22" and "Main St 1" have odd lengths, so the stream writes them with a pad byte.
    person.personIdentificationCodes.AddNew()->Set("P22", "Licence", "99LOCAL", nullptr);
    person.personsAddress = "Elm St 2";
    person.personsTelephoneNumbers = "555-0100";
    CDcmObj_MacroList<CDcmObj_PersonIdentificationMc> physicians;
    // SetTag names the sequence element that WriteSequence fills.
    physicians.SetTag(0x0008, 0x1049);
    *physicians.AddNew() = person;
    CDcmObj_ItemList written;
    physicians.WriteSequence(written.AddNew());

    CDcmObj_ItemList read;
    POSITION position = nullptr;
    const CDcmObj_Item* sequence = WriteAndReadBack(written, read).Find(0x0008, 0x1049, position);
    ASSERT_NE(sequence, nullptr);
    CDcmObj_MacroList<CDcmObj_PersonIdentificationMc> readBack;
    readBack.ReadSequence(sequence);
    ASSERT_EQ(readBack.GetItemCount(), 1);
    CString expected;
    CString actual;
    person.GetText(expected);
    readBack.GetAt(0)->GetText(actual);
    EXPECT_EQ(actual, expected) << "odd values come back without their pad bytes";
}

// Both macros share one list and are streamed together. The designator is read before the
// reference even though it was written after it, and each ReadDataset still finds its own
// elements.
TEST(MacroStreamRoundTrip, DesignatorAndReferenceKeepEveryField)
{
    CDcmObj_HL7v2HrchDesignatorMc designator;
    designator.localNamespaceEntityID = "RIS";
    designator.universalEntityID = "1.2.3";
    designator.universalEntityIDType = 3;
    CDcmObj_SOPInstanceRefMc reference;
    reference.referencedSOPClassUID = "1.2.840.10008.3.1.2.3.1";
    reference.referencedSOPInstanceUID = "1.2.3.45";
    CDcmObj_ItemList written;
    reference.WriteDataset(&written, TRUE);
    designator.WriteDataset(&written, TRUE);

    CDcmObj_ItemList read;
    WriteAndReadBack(written, read);
    CDcmObj_HL7v2HrchDesignatorMc designatorBack;
    CDcmObj_SOPInstanceRefMc referenceBack;
    designatorBack.ReadDataset(&read);
    referenceBack.ReadDataset(&read);
    EXPECT_EQ(designatorBack.localNamespaceEntityID.str(), "RIS");
    EXPECT_EQ(designatorBack.universalEntityID.str(), "1.2.3");
    EXPECT_EQ(designatorBack.universalEntityIDType, 3);
    EXPECT_EQ(referenceBack.referencedSOPClassUID, reference.referencedSOPClassUID);
    EXPECT_EQ(referenceBack.referencedSOPInstanceUID, reference.referencedSOPInstanceUID);
}

}  // namespace
}  // namespace Dicom::DicomObjects
