// The General Study module: type 2 and type 3 writing, the study date-time, sequences, round trip, dump.
#include "dicom/sr/modules/CDcmSR_modGeneralStudy.h"

#include "ModuleTestData.h"

#include <gtest/gtest.h>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;

// The six attributes that a write always emits, empty when the module holds no value for them, in
// ascending tag order.
constexpr Tag kStudyDate{0x0008, 0x0020};
constexpr Tag kStudyTime{0x0008, 0x0030};
constexpr Tag kAccession{0x0008, 0x0050};
constexpr Tag kReferring{0x0008, 0x0090};
constexpr Tag kStudyUID{0x0020, 0x000D};
constexpr Tag kStudyID{0x0020, 0x0010};

// Appends a person identification sequence with one item. The item holds an institution name and a
// code sequence whose code value is "P" followed by that name, so the three person lists can be
// told apart.
void AddPerson(CDcmObj_ItemList& list, WORD group, WORD element, const std::string& institution)
{
    CDcmObj_Item* sequence = list.AddNew();
    sequence->Set(group, element, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    CDcmObj_ItemList& item = *sequence->AddSqItem();
    AddText(item, 0x0008, 0x0080, DCMOBJ_VR_LO, institution);
    AddCodeSequence(item, 0x0040, 0x1101, {"P" + institution});
}

// Every attribute of the module, in ascending tag order.
void AddFullStudy(CDcmObj_ItemList& list)
{
    // Date and time are separate elements that the module joins into one studyDateTime.
    AddText(list, 0x0008, 0x0020, DCMOBJ_VR_DA, "20150528");
    AddText(list, 0x0008, 0x0030, DCMOBJ_VR_TM, "103000");
    AddText(list, 0x0008, 0x0050, DCMOBJ_VR_SH, "ACC-1");
    AddText(list, 0x0008, 0x0090, DCMOBJ_VR_PN, "Ref^Phys");
    AddPerson(list, 0x0008, 0x0096, "Referring Inst");
    AddText(list, 0x0008, 0x1030, DCMOBJ_VR_LO, "Angio");
    AddCodeSequence(list, 0x0008, 0x1032, {"PR1", "PR2"});
    AddText(list, 0x0008, 0x1048, DCMOBJ_VR_PN, "Record^Phys");
    AddPerson(list, 0x0008, 0x1049, "Record Inst");
    AddText(list, 0x0008, 0x1060, DCMOBJ_VR_PN, "Reading^Phys");
    AddPerson(list, 0x0008, 0x1062, "Reading Inst");
    // The referenced study item carries only a SOP class UID and leaves the instance UID empty.
    CDcmObj_Item* studies = list.AddNew();
    studies->Set(0x0008, 0x1110, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    AddText(*studies->AddSqItem(), 0x0008, 0x1150, DCMOBJ_VR_UI, "1.2.840.10008.3.1.2.3.1");
    AddText(list, 0x0020, 0x000D, DCMOBJ_VR_UI, "1.2.3.4.5");
    AddText(list, 0x0020, 0x0010, DCMOBJ_VR_SH, "S1");
    AddCodeSequence(list, 0x0032, 0x1034, {"RS"});
    AddCodeSequence(list, 0x0040, 0x1012, {"RP"});
}

// Gives the institution of the only item, or "<count>" when the list does not hold exactly one, so
// a wrong count fails the string comparison with a readable value.
CString PersonInstitution(const CDcmSR_modGeneralStudy::PersonList& list)
{
    return list.GetItemCount() == 1 ? list.GetAt(0)->institutionName : CString("<count>");
}

// The 0040,A040 element is outside the module, so extraction leaves exactly that element. The
// codes from AddCodeSequence are expected to read back with the meaning "Meaning " followed by the
// code value.
TEST(GeneralStudyRead, ReadsEveryAttributeAndExtractsThem)
{
    CDcmObj_ItemList list;
    AddFullStudy(list);
    AddText(list, 0x0040, 0xA040, DCMOBJ_VR_CS, "CONTAINER");
    CDcmSR_modGeneralStudy module;
    EXPECT_EQ(module.ReadDataset(&list, 1), S_OK);
    EXPECT_EQ(module.studyDateTime.Format("%Y%m%d%H%M%S").str(), "20150528103000");
    EXPECT_EQ(module.accessionNumber.str(), "ACC-1");
    EXPECT_EQ(module.referringPhysiciansName.str(), "Ref^Phys");
    EXPECT_EQ(PersonInstitution(module.referringPhysicianIdentification).str(), "Referring Inst");
    EXPECT_EQ(module.studyDescription.str(), "Angio");
    ASSERT_EQ(module.procedureCodes.GetItemCount(), 2);
    EXPECT_EQ(module.procedureCodes.GetAt(1)->codeValue.str(), "PR2");
    EXPECT_EQ(module.physiciansOfRecord.str(), "Record^Phys");
    EXPECT_EQ(PersonInstitution(module.physiciansOfRecordIdentification).str(), "Record Inst");
    EXPECT_EQ(module.physiciansReadingStudy.str(), "Reading^Phys");
    EXPECT_EQ(PersonInstitution(module.physiciansReadingStudyIdentification).str(), "Reading Inst");
    ASSERT_EQ(module.referencedStudies.GetItemCount(), 1);
    EXPECT_EQ(module.referencedStudies.GetAt(0)->referencedSOPClassUID.str(), "1.2.840.10008.3.1.2.3.1");
    EXPECT_EQ(module.studyInstanceUID.str(), "1.2.3.4.5");
    EXPECT_EQ(module.studyID.str(), "S1");
    ASSERT_EQ(module.requestingServiceCodes.GetItemCount(), 1);
    EXPECT_EQ(module.requestingServiceCodes.GetAt(0)->codeMeaning.str(), "Meaning RS");
    ASSERT_EQ(module.reasonsForPerformedProcedure.GetItemCount(), 1);
    EXPECT_EQ(module.reasonsForPerformedProcedure.GetAt(0)->codeValue.str(), "RP");
    EXPECT_EQ(Tags(list), (std::vector<Tag>{{0x0040, 0xA040}}));
}

// Reading with 0 leaves every element in place, and a null list is rejected.
TEST(GeneralStudyRead, WithoutExtractTheListStays)
{
    CDcmObj_ItemList list;
    AddFullStudy(list);
    const int count = list.GetCount();
    CDcmSR_modGeneralStudy module;
    EXPECT_EQ(module.ReadDataset(&list, 0), S_OK);
    EXPECT_EQ(module.procedureCodes.GetItemCount(), 2);
    EXPECT_EQ(list.GetCount(), count);
    EXPECT_EQ(module.ReadDataset(nullptr, 0), E_INVALIDARG);
}

// A zero-length 0008,1110 sequence and an absent 0008,1032 both clear the items held before, while
// each list keeps its element number. An empty list is then not written at all.
TEST(GeneralStudyRead, EmptyOrAbsentSequencesDeleteTheItemsAndKeepTheTag)
{
    CDcmSR_modGeneralStudy module;
    module.referencedStudies.AddNew()->referencedSOPInstanceUID = "1.2";
    module.procedureCodes.SetSingle("V", "M", "D", nullptr);
    CDcmObj_ItemList list;
    list.AddNew()->Set(0x0008, 0x1110, DCMOBJ_VR_SQ, 0, nullptr);
    module.ReadDataset(&list, 1);
    EXPECT_EQ(module.referencedStudies.GetItemCount(), 0);
    EXPECT_EQ(module.procedureCodes.GetItemCount(), 0);
    EXPECT_EQ(module.referencedStudies.GetElement(), 0x1110);
    EXPECT_EQ(module.procedureCodes.GetElement(), 0x1032);
    EXPECT_TRUE(list.IsEmpty());
    module.WriteDataset(&list, FALSE);
    EXPECT_FALSE(Has(list, 0x0008, 0x1110));
    EXPECT_FALSE(Has(list, 0x0008, 0x1032));
}

// One row: the DA and TM texts put into the list (null for none) and the texts expected in the
// written date and time elements.
struct StudyTimeCase {
    const char* name;
    const char* date;  // null: absent
    const char* time;  // null: absent
    const char* writtenDate;
    const char* writtenTime;
};

class GeneralStudyDateTimeTable : public testing::TestWithParam<StudyTimeCase> {};

// Both values pass through one COleDateTime and are split again on writing; the written time
// element keeps VR TM even when it is empty.
TEST_P(GeneralStudyDateTimeTable, IsWrittenBackFromOneDateTime)
{
    const StudyTimeCase& c = GetParam();
    CDcmObj_ItemList list;
    if (c.date)
        AddText(list, 0x0008, 0x0020, DCMOBJ_VR_DA, c.date);
    if (c.time)
        AddText(list, 0x0008, 0x0030, DCMOBJ_VR_TM, c.time);
    CDcmSR_modGeneralStudy module;
    module.ReadDataset(&list, 1);
    CDcmObj_ItemList written;
    module.WriteDataset(&written, FALSE);
    EXPECT_EQ(ValueOf(written, 0x0008, 0x0020), c.writtenDate);
    EXPECT_EQ(ValueOf(written, 0x0008, 0x0030), c.writtenTime);
    EXPECT_EQ(FindTag(written, 0x0008, 0x0030)->GetVR(), DCMOBJ_VR_TM);
}

// A date alone writes the time "000000". A time alone, or a time with an unparsable date such as
// "2015-5-28", writes the COleDateTime zero date 18991230 before it. With neither, both elements
// are written empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, GeneralStudyDateTimeTable,
    testing::Values(StudyTimeCase{"DateAndTime", "20150528", "103000", "20150528", "103000"},
                    StudyTimeCase{"DateOnly", "20150528", nullptr, "20150528", "000000"},
                    StudyTimeCase{"TimeOnly", nullptr, "101500", "18991230", "101500"},
                    StudyTimeCase{"Neither", nullptr, nullptr, "", ""},
                    StudyTimeCase{"BadDateGoodTime", "2015-5-28", "101500", "18991230", "101500"}),
    [](const testing::TestParamInfo<StudyTimeCase>& info) { return std::string(info.param.name); });

// Writing without append drops the element already in the list. An empty module writes only the
// six tags declared above, each of length 0, and the study UID keeps VR UI.
TEST(GeneralStudyWrite, AnEmptyModuleWritesOnlyTheTypeTwoAttributesEmpty)
{
    CDcmSR_modGeneralStudy module;
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0016, DCMOBJ_VR_UI, "1.2");
    EXPECT_EQ(module.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{kStudyDate, kStudyTime, kAccession, kReferring, kStudyUID, kStudyID}));
    for (const Tag& tag : Tags(list))
        EXPECT_EQ(LengthOf(list, tag.first, tag.second), 0u);
    EXPECT_EQ(FindTag(list, 0x0020, 0x000D)->GetVR(), DCMOBJ_VR_UI);
    EXPECT_EQ(module.WriteDataset(nullptr, FALSE), E_INVALIDARG);
}

// A single code is written as a sequence of undefined length with one item. It is placed by tag
// between the referring physician and the study UID, so the written tags stay in ascending order.
TEST(GeneralStudyWrite, OneProcedureCodeGivesASequenceOfUndefinedLengthWithOneItem)
{
    CDcmSR_modGeneralStudy module;
    module.procedureCodes.SetSingle("V", "M", "D", nullptr);
    CDcmObj_ItemList list;
    module.WriteDataset(&list, TRUE);
    const CDcmObj_Item* sequence = FindTag(list, 0x0008, 0x1032);
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->GetLength(), CDcmObj_Item::kUndefinedLength);
    EXPECT_EQ(sequence->GetSqItemCount(), 1);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{kStudyDate, kStudyTime, kAccession, kReferring, {0x0008, 0x1032},
                                            kStudyUID, kStudyID}));
}

// Writing reproduces the source's tags in the same order, and the reread module dumps the same
// text as the module it was written from.
TEST(GeneralStudyWrite, RoundTripKeepsEveryField)
{
    CDcmObj_ItemList source;
    AddFullStudy(source);
    CDcmSR_modGeneralStudy module;
    module.ReadDataset(&source, 0);
    CDcmObj_ItemList written;
    ASSERT_EQ(module.WriteDataset(&written, FALSE), S_OK);
    EXPECT_EQ(Tags(written), Tags(source));
    CDcmSR_modGeneralStudy read;
    read.ReadDataset(&written, 1);
    EXPECT_TRUE(written.IsEmpty());
    CString expected;
    CString actual;
    module.GetText(expected);
    read.GetText(actual);
    EXPECT_EQ(actual.str(), expected.str());
    EXPECT_EQ(read.studyDateTime, module.studyDateTime);
    EXPECT_EQ(read.referencedStudies.GetAt(0)->referencedSOPClassUID.str(), "1.2.840.10008.3.1.2.3.1");
    EXPECT_EQ(read.requestingServiceCodes.GetAt(0)->codeValue.str(), "RS");
    EXPECT_EQ(read.reasonsForPerformedProcedure.GetAt(0)->codeValue.str(), "RP");
}

// The dump follows its own order: study UID and ID, date time, accession, description, then the
// lists. A code list prints its label once, before its first code, and shows a null version as
// "<>". An empty list prints only its label. With no identification items, each physician line is
// followed by an empty line.
TEST(GeneralStudyText, ShowsEveryLineWithListsAfterTheirLabels)
{
    CDcmSR_modGeneralStudy module;
    module.studyInstanceUID = CString("1.2.3");
    module.studyID = "S1";
    module.accessionNumber = "ACC";
    module.studyDescription = "Angio";
    module.procedureCodes.AddNew()->Set("A", "First", "D", nullptr);
    module.procedureCodes.AddNew()->Set("B", "Second", "D", "1");
    module.referringPhysiciansName = "Ref^Phys";
    module.referencedStudies.AddNew()->referencedSOPInstanceUID = "9.8";
    CString text;
    EXPECT_EQ(module.GetText(text), S_OK);
    EXPECT_EQ(text.str(), "Study UID: 1.2.3\nStudy ID: S1\n"
                          "Study Date Time: \n"
                          "Accession. N.: ACC\nStudy Desc.: Angio\n"
                          "Procedure Cd: A Mn: First Ds: D Vs: <>\nCd: B Mn: Second Ds: D Vs: 1\n"
                          "Reason for Proc. \n"
                          "Referring Phys.: Ref^Phys\n\n"
                          "Phys. of Record: \n\n"
                          "Study Reading Phys.: \n\n"
                          "Ref. Study SOP.Cl.UID:  SOP.In.UID: 9.8\n"
                          "Req. Service \n");
    // A date time, once set, is shown as day.month.year with seconds.
    module.studyDateTime = COleDateTime(2015, 5, 28, 10, 30, 0);
    module.GetText(text);
    EXPECT_NE(text.Find("Study Date Time: 28.05.2015 10:30:00\n"), -1) << text.str();
}

}  // namespace
}  // namespace Dicom::DicomSR
