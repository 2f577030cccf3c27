// The Patient module: type 2 and type 3 writing, the birth date, one search position, extract mode, dump.
#include "dicom/sr/modules/CDcmSR_modPatient.h"

#include "ModuleTestData.h"

#include <gtest/gtest.h>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;

// The seven attribute tags in ascending order; the first four are written even when empty.
constexpr Tag kName{0x0010, 0x0010};
constexpr Tag kID{0x0010, 0x0020};
constexpr Tag kBirthDate{0x0010, 0x0030};
constexpr Tag kSex{0x0010, 0x0040};
constexpr Tag kOtherIDs{0x0010, 0x1000};
constexpr Tag kOtherNames{0x0010, 0x1001};
constexpr Tag kEthnicGroup{0x0010, 0x2160};

// Appends one element per attribute in ascending tag order, seven in all, which the count checks
// below rely on.
void AddFullPatient(CDcmObj_ItemList& list)
{
    AddText(list, 0x0010, 0x0010, DCMOBJ_VR_PN, "Doe^Jane");
    AddText(list, 0x0010, 0x0020, DCMOBJ_VR_LO, "P-1");
    AddText(list, 0x0010, 0x0030, DCMOBJ_VR_DA, "19700401");
    AddText(list, 0x0010, 0x0040, DCMOBJ_VR_CS, "F");
    AddText(list, 0x0010, 0x1000, DCMOBJ_VR_LO, "P-2");
    AddText(list, 0x0010, 0x1001, DCMOBJ_VR_PN, "Roe^Jane");
    AddText(list, 0x0010, 0x2160, DCMOBJ_VR_SH, "E");
}

// The character set element is not part of the module, so it alone survives extraction.
TEST(PatientRead, ReadsEveryAttributeAndExtractsThem)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0005, DCMOBJ_VR_CS, "ISO_IR 100");
    AddFullPatient(list);
    CDcmSR_modPatient module;
    EXPECT_EQ(module.ReadDataset(&list, 1), S_OK);
    EXPECT_EQ(module.patientsName.str(), "Doe^Jane");
    EXPECT_EQ(module.patientID.str(), "P-1");
    EXPECT_EQ(module.birthDate.Format("%Y%m%d%H%M%S").str(), "19700401000000");
    EXPECT_EQ(module.patientsSex.str(), "F");
    EXPECT_EQ(module.otherPatientIDs.str(), "P-2");
    EXPECT_EQ(module.otherPatientNames.str(), "Roe^Jane");
    EXPECT_EQ(module.ethnicGroup.str(), "E");
    EXPECT_EQ(Tags(list), (std::vector<Tag>{{0x0008, 0x0005}}));
}

// Only the value 1 extracts; 0 and 2 both read and leave all seven elements in place.
TEST(PatientRead, WithoutExtractTheListStays)
{
    CDcmObj_ItemList list;
    AddFullPatient(list);
    CDcmSR_modPatient module;
    EXPECT_EQ(module.ReadDataset(&list, 0), S_OK);
    EXPECT_EQ(module.ethnicGroup.str(), "E");
    EXPECT_EQ(list.GetCount(), 7);
    EXPECT_EQ(module.ReadDataset(&list, 2), S_OK) << "any value but 1 reads in place";
    EXPECT_EQ(list.GetCount(), 7);
    EXPECT_EQ(module.ReadDataset(nullptr, 1), E_INVALIDARG);
}

// Every read resets the fields, so attributes absent from the second list lose the values the
// first list gave them; a null birth date status marks it absent.
TEST(PatientRead, AbsentAttributesEmptyThePreviousValues)
{
    CDcmObj_ItemList first;
    AddFullPatient(first);
    CDcmSR_modPatient module;
    module.ReadDataset(&first, 0);
    CDcmObj_ItemList second;
    AddText(second, 0x0010, 0x0020, DCMOBJ_VR_LO, "P-9");
    module.ReadDataset(&second, 0);
    EXPECT_TRUE(module.patientsName.IsEmpty());
    EXPECT_EQ(module.patientID.str(), "P-9");
    EXPECT_EQ(module.birthDate.GetStatus(), COleDateTime::null);
    EXPECT_TRUE(module.ethnicGroup.IsEmpty());
}

// The lookups share one list position that continues after the previous hit, and the name is
// looked up before the ID. With the ID first, the ID search starts after the name and misses. The
// birth date is still found because the search after a miss begins again at the head.
TEST(PatientRead, OneSearchPositionMissesAnAttributeBeforeThePreviousHit)
{
    CDcmObj_ItemList idFirst;
    AddText(idFirst, 0x0010, 0x0020, DCMOBJ_VR_LO, "P-1");
    AddText(idFirst, 0x0010, 0x0010, DCMOBJ_VR_PN, "Doe^Jane");
    AddText(idFirst, 0x0010, 0x0030, DCMOBJ_VR_DA, "19700401");
    CDcmSR_modPatient module;
    module.ReadDataset(&idFirst, 0);
    EXPECT_EQ(module.patientsName.str(), "Doe^Jane");
    EXPECT_TRUE(module.patientID.IsEmpty()) << "searched after the name";
    EXPECT_FALSE(module.birthDate.Format("%Y%m%d").IsEmpty()) << "the miss restarted at the head";

    // With the name last, the ID search begins again at the head, so all three values are found.
    CDcmObj_ItemList nameLast;
    AddText(nameLast, 0x0010, 0x0020, DCMOBJ_VR_LO, "P-1");
    AddText(nameLast, 0x0010, 0x0030, DCMOBJ_VR_DA, "19700401");
    AddText(nameLast, 0x0010, 0x0010, DCMOBJ_VR_PN, "Doe^Jane");
    module.ReadDataset(&nameLast, 0);
    EXPECT_EQ(module.patientsName.str(), "Doe^Jane");
    EXPECT_EQ(module.patientID.str(), "P-1");
    EXPECT_EQ(module.birthDate.Format("%Y%m%d").str(), "19700401");
}

// A date needs eight characters. The seven-character value leaves the birth date null, which dumps
// as an empty value and writes a zero-length element.
TEST(PatientBirthDate, SevenCharactersAreNotReadAndWriteEmpty)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0010, 0x0030, DCMOBJ_VR_DA, "1970040");
    CDcmSR_modPatient module;
    module.ReadDataset(&list, 1);
    EXPECT_EQ(module.birthDate.GetStatus(), COleDateTime::null);
    CString text;
    module.GetText(text);
    EXPECT_NE(text.Find("Patient Birth Date: \nPatient Sex"), -1) << text.str();
    module.WriteDataset(&list, FALSE);
    EXPECT_EQ(LengthOf(list, 0x0010, 0x0030), 0u);
}

// The name, ID, birth date and sex are written even when empty, the birth date with VR DA. The
// other three attributes are left out when empty.
TEST(PatientWrite, OnlyANameGivesTheTypeTwoAttributesEmpty)
{
    CDcmSR_modPatient module;
    module.patientsName = "Doe^Jane";
    CDcmObj_ItemList list;
    EXPECT_EQ(module.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{kName, kID, kBirthDate, kSex}));
    EXPECT_EQ(ValueOf(list, 0x0010, 0x0010), "Doe^Jane");
    EXPECT_EQ(LengthOf(list, 0x0010, 0x0020), 0u);
    EXPECT_EQ(LengthOf(list, 0x0010, 0x0030), 0u);
    EXPECT_EQ(LengthOf(list, 0x0010, 0x0040), 0u);
    EXPECT_EQ(FindTag(list, 0x0010, 0x0030)->GetVR(), DCMOBJ_VR_DA);
}

// Append TRUE keeps the element already present ahead of the module's tags, and a null list is
// rejected.
TEST(PatientWrite, AppendKeepsThePresentElements)
{
    CDcmSR_modPatient module;
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0016, DCMOBJ_VR_UI, "1.2");
    module.WriteDataset(&list, TRUE);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{{0x0008, 0x0016}, kName, kID, kBirthDate, kSex}));
    EXPECT_EQ(module.WriteDataset(nullptr, TRUE), E_INVALIDARG);
}

// All seven attributes are written in tag order and read back unchanged, and reading with 1
// empties the written list.
TEST(PatientWrite, RoundTripKeepsEveryField)
{
    CDcmObj_ItemList source;
    AddFullPatient(source);
    CDcmSR_modPatient module;
    module.ReadDataset(&source, 0);
    CDcmObj_ItemList written;
    ASSERT_EQ(module.WriteDataset(&written, FALSE), S_OK);
    EXPECT_EQ(Tags(written), (std::vector<Tag>{kName, kID, kBirthDate, kSex, kOtherIDs, kOtherNames, kEthnicGroup}));
    CDcmSR_modPatient read;
    read.ReadDataset(&written, 1);
    EXPECT_EQ(read.patientsName.str(), "Doe^Jane");
    EXPECT_EQ(read.patientID.str(), "P-1");
    EXPECT_EQ(read.birthDate, module.birthDate);
    EXPECT_EQ(read.patientsSex.str(), "F");
    EXPECT_EQ(read.otherPatientIDs.str(), "P-2");
    EXPECT_EQ(read.otherPatientNames.str(), "Roe^Jane");
    EXPECT_EQ(read.ethnicGroup.str(), "E");
    EXPECT_TRUE(written.IsEmpty());
}

// GetText replaces the earlier "old" contents, shows the birth date as day.month.year, and ends on
// the last value with no line feed.
TEST(PatientText, ShowsEveryFieldWithoutAFinalLineFeed)
{
    CDcmObj_ItemList list;
    AddFullPatient(list);
    CDcmSR_modPatient module;
    module.ReadDataset(&list, 0);
    CString text("old");
    EXPECT_EQ(module.GetText(text), S_OK);
    EXPECT_EQ(text.str(), "Patient name: Doe^Jane\nPatient ID: P-1\nPatient Birth Date: 01.04.1970\n"
                          "Patient Sex: F\nOther Patient IDs: P-2\nOther Patient Names: Roe^Jane\nEthnic group: E");
}

}  // namespace
}  // namespace Dicom::DicomSR
