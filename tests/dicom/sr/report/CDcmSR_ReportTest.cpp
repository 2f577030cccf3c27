// Tests of the structured report document: reset, data set reading and writing, private block, files.
#include "dicom/sr/report/CDcmSR_Report.h"

#include "../modules/ModuleTestData.h"
#include "ReportTestData.h"
#include "support/NonBlockingCall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

// A report that writes: its UIDs set and its root a container with a concept name.
void Fill(CDcmSR_Report& report)
{
    // The instance UID is what writing requires; without it WriteDataset and SaveFile fail with
    // E_FAIL, as tests below show.
    report.m_sopCommon.sopInstanceUID = CString("1.2.3.4.5");
    report.m_patient.patientsName = CString("Doe^Jane");
    report.m_patient.patientID = CString("P-17");
    report.m_generalStudy.studyInstanceUID = CString("1.2.3.4.6");
    report.m_srDocumentSeries.seriesInstanceUID = CString("1.2.3.4.7");
    report.m_srDocumentGeneral.completionFlag = CDcmSR_modSRDocumentGeneral::kFlagSet;
    report.m_srDocumentGeneral.verificationFlag = CDcmSR_modSRDocumentGeneral::kFlagCleared;
    report.m_rootContentItem.SetValueType(DCMSR_VALUETYPE_CONTAINER);
    report.m_rootContentItem.SetConceptName("113701", "X-Ray Radiation Dose Report", "DCM", "");
    // Each byte differs, so the written value shows its byte order: little endian gives 04 03 02
    // 01.
    report.m_privateFlags = 0x01020304;
    // Written in the private block as the fourteen digits "20150528103000".
    report.m_lastStoreDateTime = COleDateTime(2015, 5, 28, 10, 30, 0);
    // Written as the last private element, (7417,8522).
    report.m_lastStoreDestinationAE = CString("ARCHIVE");
}

// A filled report whose tree, a root with one text child, is kept as its template object.
void FillKept(KeptTreeReport& report)
{
    Fill(report);
    CDcmSR_modSRContentItem* child = report.m_rootContentItem.AddChild();
    // The child hangs under the root by a contains relationship, so the read-back root holds
    // exactly one child with this text.
    child->SetRelationshipType(DCMSR_RELATIONSHIP_CONTAINS);
    child->SetValueType(DCMSR_VALUETYPE_TEXT);
    child->SetConceptName("121106", "Comment", "DCM", "");
    child->SetTextValue(DCMSR_VALUETYPE_TEXT, "kept through the file");
    // The parse has to succeed before a test saves, since the read-back checks look for this
    // child.
    ASSERT_EQ(report.ParseContentTree(), S_OK);
}

using ReportFiles = OwnFolder;

TEST(ReportReset, NewReportIsEmptyBasicTextWithRootAndNullPrivateValues)
{
    CDcmSR_Report report;
    EXPECT_EQ(report.m_sopCommon.sopClassUID.str(), "1.2.840.10008.5.1.4.1.1.88.11");
    EXPECT_TRUE(report.m_sopCommon.sopInstanceUID.IsEmpty());
    EXPECT_TRUE(report.m_rootContentItem.m_isRoot);
    EXPECT_EQ(report.m_privateFlags, 0u);
    // The last store date-time starts with null status, which writing turns into an empty value.
    EXPECT_EQ(report.m_lastStoreDateTime.GetStatus(), COleDateTime::null);
    EXPECT_TRUE(report.m_lastStoreDestinationAE.IsEmpty());
    EXPECT_FALSE(report.GetTransientFlag());
}

TEST(ReportReset, ResetClearsModulesTreeAndPrivateValues)
{
    CDcmSR_Report report;
    Fill(report);
    report.m_rootContentItem.AddChild();
    // The flag is set before Reset, so the later check shows that Reset clears it along with the
    // private flags.
    report.SetTransientFlag(true);
    report.Reset();
    EXPECT_TRUE(report.m_sopCommon.sopInstanceUID.IsEmpty());
    EXPECT_TRUE(report.m_patient.patientsName.IsEmpty());
    EXPECT_EQ(report.m_rootContentItem.GetChildCount(), 0);
    EXPECT_TRUE(report.m_rootContentItem.m_isRoot);
    EXPECT_EQ(report.m_privateFlags, 0u);
    EXPECT_EQ(report.m_lastStoreDateTime.GetStatus(), COleDateTime::null);
    EXPECT_FALSE(report.GetTransientFlag());
}

// One row: the starting private flags, the value given to SetTransientFlag and the flags expected
// afterwards.
struct TransientCase {
    const char* name;
    uint32_t flags;
    bool value;
    uint32_t expected;
};

class ReportTransientFlag : public testing::TestWithParam<TransientCase> {};

TEST_P(ReportTransientFlag, TrueClearsBitZeroOnly)
{
    CDcmSR_Report report;
    report.m_privateFlags = GetParam().flags;
    report.SetTransientFlag(GetParam().value);
    EXPECT_EQ(report.GetTransientFlag(), GetParam().value);
    // Setting true clears bit 0 and keeps the rest, e.g. 3 becomes 2 and 2 stays 2, while setting
    // false leaves 3 at 3.
    EXPECT_EQ(report.m_privateFlags, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReportTransientFlag,
                         testing::Values(TransientCase{"TrueOnThree", 3, true, 2},
                                         TransientCase{"FalseOnThree", 3, false, 3},
                                         TransientCase{"TrueOnTwo", 2, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportWrite, DataSetIsSortedWithFileMetaAndPrivateBlock)
{
    CDcmSR_Report report;
    Fill(report);
    CDcmObj_ItemList list;
    AddText(list, 0x0009, 0x0010, DCMOBJ_VR_LO, "stale");
    // The first flag adds the group 0002 file meta elements and the second adds the private block
    // in group 7417, as the tests that turn them off show.
    ASSERT_EQ(report.WriteDataset(true, true, &list), S_OK);
    EXPECT_FALSE(Has(list, 0x0009, 0x0010)) << "the list is emptied first";
    const std::vector<Tag> tags = Tags(list);
    EXPECT_TRUE(std::is_sorted(tags.begin(), tags.end()));
    // Sorting puts the file meta element (0002,0001) first and the private element (7417,8522)
    // last.
    EXPECT_EQ(tags.front(), Tag(0x0002, 0x0001));
    EXPECT_EQ(tags.back(), Tag(0x7417, 0x8522));
    EXPECT_EQ(ValueOf(list, 0x0002, 0x0001), std::string("\x00\x01", 2));
    // (0002,0002) repeats the SOP class UID and (0002,0003) the instance UID set by Fill;
    // (0002,0010) names explicit little endian, the encoding the saved file is parsed with below.
    EXPECT_EQ(ValueOf(list, 0x0002, 0x0002), "1.2.840.10008.5.1.4.1.1.88.11");
    EXPECT_EQ(ValueOf(list, 0x0002, 0x0003), "1.2.3.4.5");
    EXPECT_EQ(ValueOf(list, 0x0002, 0x0010), "1.2.840.10008.1.2.1");
    EXPECT_EQ(ValueOf(list, 0x0002, 0x0012), CDcmSR_Report::GetImplementationClassUID().str());
    // (0002,0013) is not written; a read test adds it by hand to show that reading leaves it in
    // the list.
    EXPECT_FALSE(Has(list, 0x0002, 0x0013));
    EXPECT_EQ(ValueOf(list, 0x7417, 0x0085), "QUORALTVESMO V1.0");
    // 0x01020304 as four little-endian bytes, the least significant first.
    EXPECT_EQ(ValueOf(list, 0x7417, 0x8520), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(ValueOf(list, 0x7417, 0x8521), "20150528103000");
    EXPECT_EQ(ValueOf(list, 0x7417, 0x8522), "ARCHIVE");
    EXPECT_EQ(FindTag(list, 0x7417, 0x8520)->GetVR(), DCMOBJ_VR_UL);
    EXPECT_EQ(FindTag(list, 0x7417, 0x8521)->GetVR(), DCMOBJ_VR_DT);
    EXPECT_EQ(FindTag(list, 0x7417, 0x8522)->GetVR(), DCMOBJ_VR_AE);
}

TEST(ReportWrite, ImplementationClassUIDIsTheOrganisationRootWithItsSuffix)
{
    const std::string uid = CDcmSR_Report::GetImplementationClassUID().str();
    // The implementation class UID is the organisation root followed by ".1.1.5.1.1" and must
    // itself be a valid UID.
    EXPECT_EQ(uid, CDcmObj_UID::GetOrganisationRoot().str() + ".1.1.5.1.1");
    EXPECT_TRUE(CDcmObj_UID::IsValidUID(uid.c_str()));
}

TEST(ReportWrite, NullOrZeroDateTimeAndEmptyAEWriteEmptyValues)
{
    for (const bool zero : {false, true}) {
        CDcmSR_Report report;
        Fill(report);
        // Both forms of absence are tried: the value 0.0, and a default value given null status
        // explicitly.
        report.m_lastStoreDateTime = zero ? COleDateTime(0.0) : COleDateTime();
        if (!zero)
            report.m_lastStoreDateTime.SetStatus(COleDateTime::null);
        report.m_lastStoreDestinationAE = CString();
        CDcmObj_ItemList list;
        // Without file meta but with the private block, the two elements are still written, each
        // with length 0; the sentinel of LengthOf makes a missing element fail instead.
        ASSERT_EQ(report.WriteDataset(false, true, &list), S_OK);
        EXPECT_EQ(LengthOf(list, 0x7417, 0x8521), 0u) << zero;
        EXPECT_EQ(LengthOf(list, 0x7417, 0x8522), 0u) << zero;
    }
}

TEST(ReportWrite, WithoutFlagsNoGroupTwoNorPrivateBlock)
{
    CDcmSR_Report report;
    Fill(report);
    CDcmObj_ItemList list;
    ASSERT_EQ(report.WriteDataset(false, false, &list), S_OK);
    // Without either flag the data set starts at (0008,0016), the SOP class UID, and no element of
    // group 0002 or 7417 is present.
    EXPECT_EQ(Tags(list).front(), Tag(0x0008, 0x0016));
    for (const Tag& tag : Tags(list)) {
        EXPECT_NE(tag.first, 0x0002);
        EXPECT_NE(tag.first, 0x7417);
    }
}

TEST(ReportWrite, MissingInstanceUIDFailsAndNullListIsRefused)
{
    CDcmSR_Report report;
    CDcmObj_ItemList list;
    EXPECT_EQ(report.WriteDataset(true, true, &list), E_FAIL);
    // A null list gives E_INVALIDARG here, while a missing instance UID on a real list gives
    // E_FAIL.
    EXPECT_EQ(report.WriteDataset(true, true, nullptr), E_INVALIDARG);
    EXPECT_EQ(report.ReadDataset(nullptr), E_INVALIDARG);
}

// A data set written by a filled report, for the read tests to change.
void WriteFilled(CDcmObj_ItemList& list)
{
    CDcmSR_Report report;
    Fill(report);
    ASSERT_EQ(report.WriteDataset(true, true, &list), S_OK);
}

void Replace(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr, const std::string& value)
{
    POSITION position = nullptr;
    // Extract takes the old element out, so after AddText the list holds one element with that
    // tag, at its end.
    list.Extract(group, element, position);
    AddText(list, group, element, vr, value);
}

TEST(ReportRead, ReadTakesEveryReadElementOutAndLeavesTheOthers)
{
    CDcmObj_ItemList list;
    WriteFilled(list);
    // Elements outside what the modules and the private block read: a file meta element, a module
    // element, a private element beside the block and one past its three values.
    AddText(list, 0x0002, 0x0013, DCMOBJ_VR_SH, "OTHER");
    AddText(list, 0x0008, 0x0005, DCMOBJ_VR_CS, "ISO_IR 100");
    AddText(list, 0x7417, 0x0086, DCMOBJ_VR_LO, "SOMEONE ELSE");
    AddText(list, 0x7417, 0x8523, DCMOBJ_VR_LO, "beyond the block's three");
    CDcmSR_Report report;
    ASSERT_EQ(report.ReadDataset(&list), S_OK);
    // Only these four remain, in the order they were added, so reading takes out every element it
    // reads and keeps the others in place.
    EXPECT_EQ(Tags(list), (std::vector<Tag>{{0x0002, 0x0013}, {0x0008, 0x0005}, {0x7417, 0x0086}, {0x7417, 0x8523}}));
}

TEST(ReportRead, ReadGivesTheWrittenValues)
{
    CDcmObj_ItemList list;
    WriteFilled(list);
    CDcmSR_Report report;
    ASSERT_EQ(report.ReadDataset(&list), S_OK);
    CDcmSR_Report expected;
    Fill(expected);
    // Writing stores kUnknown for empty equipment texts and "SR" as modality, so the expected
    // report is adjusted in the same way.
    AsWritten(expected.m_equipment);
    expected.m_srDocumentSeries.modality = CString("SR");
    EXPECT_EQ(Dump(report), Dump(expected));
    EXPECT_EQ(report.m_privateFlags, 0x01020304u);
    EXPECT_EQ(report.m_lastStoreDateTime, COleDateTime(2015, 5, 28, 10, 30, 0));
    EXPECT_EQ(report.m_lastStoreDestinationAE.str(), "ARCHIVE");
    EXPECT_EQ(report.m_rootContentItem.m_content.m_valueType, DCMSR_VALUETYPE_CONTAINER);
}

TEST(ReportRead, MissingInstanceUIDFailsBeforeAnyOtherModule)
{
    CDcmObj_ItemList list;
    WriteFilled(list);
    POSITION position = nullptr;
    // Without the instance UID, reading fails in the first module and stops there: the patient
    // module is never read and its name stays in the list.
    list.Extract(0x0008, 0x0018, position);
    CDcmSR_Report report;
    EXPECT_EQ(report.ReadDataset(&list), E_FAIL);
    EXPECT_TRUE(report.m_patient.patientsName.IsEmpty());
    EXPECT_TRUE(Has(list, 0x0010, 0x0010));
}

TEST(ReportRead, OtherModalityFailsAfterTheStudy)
{
    CDcmObj_ItemList list;
    WriteFilled(list);
    // With modality "OT" the patient and study modules are still read, and reading fails in the
    // series module, whose UID stays empty.
    Replace(list, 0x0008, 0x0060, DCMOBJ_VR_CS, "OT");
    CDcmSR_Report report;
    EXPECT_EQ(report.ReadDataset(&list), E_FAIL);
    EXPECT_EQ(report.m_patient.patientsName.str(), "Doe^Jane");
    EXPECT_EQ(report.m_generalStudy.studyInstanceUID.str(), "1.2.3.4.6");
    EXPECT_TRUE(report.m_srDocumentSeries.seriesInstanceUID.IsEmpty());
}

struct StoreDateCase {
    const char* name;
    const char* value;
    bool taken;
};

class ReportStoreDateTime : public testing::TestWithParam<StoreDateCase> {};

TEST_P(ReportStoreDateTime, OnlyFourteenDigitsOfARealDateAreTaken)
{
    CDcmObj_ItemList list;
    WriteFilled(list);
    // The written date-time is replaced by the row's text; reading must still succeed whatever
    // that text is.
    Replace(list, 0x7417, 0x8521, DCMOBJ_VR_DT, GetParam().value);
    CDcmSR_Report report;
    ASSERT_EQ(report.ReadDataset(&list), S_OK);
    if (GetParam().taken) {
        EXPECT_EQ(report.m_lastStoreDateTime.GetStatus(), COleDateTime::valid);
        // An accepted text is read in full, so formatting with fourteen digits gives the text
        // back.
        EXPECT_EQ(report.m_lastStoreDateTime.Format("%Y%m%d%H%M%S").str(), GetParam().value);
    } else {
        EXPECT_EQ(report.m_lastStoreDateTime.GetStatus(), COleDateTime::null);
    }
    // The element is taken out whether its value is accepted or not.
    EXPECT_FALSE(Has(list, 0x7417, 0x8521));
}

// Ten digits, an empty text, a sign or blank among fourteen characters, month 13 and hour 25 all
// leave the date-time null.
INSTANTIATE_TEST_SUITE_P(Rows, ReportStoreDateTime,
                         testing::Values(StoreDateCase{"FourteenDigits", "20150528103000", true},
                                         StoreDateCase{"DateAndHourOnly", "2015052810", false},
                                         StoreDateCase{"Empty", "", false},
                                         StoreDateCase{"SignInside", "2015-528103000", false},
                                         StoreDateCase{"BlankInside", "2015 528103000", false},
                                         StoreDateCase{"ThirteenthMonth", "20151328103000", false},
                                         StoreDateCase{"HourTwentyFive", "20150528253000", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportRead, FlagsOfTwoBytesStayZeroAndEmptyAEStaysEmpty)
{
    CDcmObj_ItemList list;
    WriteFilled(list);
    // A flag value of only two bytes is not taken, so the flags stay 0 instead of 7; an empty AE
    // value gives an empty destination.
    Replace(list, 0x7417, 0x8520, DCMOBJ_VR_UL, std::string("\x07\x00", 2));
    Replace(list, 0x7417, 0x8522, DCMOBJ_VR_AE, "");
    CDcmSR_Report report;
    ASSERT_EQ(report.ReadDataset(&list), S_OK);
    EXPECT_EQ(report.m_privateFlags, 0u);
    EXPECT_TRUE(report.m_lastStoreDestinationAE.IsEmpty());
    // Both elements are taken out although their values were not used.
    EXPECT_FALSE(Has(list, 0x7417, 0x8520));
    EXPECT_FALSE(Has(list, 0x7417, 0x8522));
}

TEST(ReportRead, ReadingAgainDropsThePreviousPrivateValues)
{
    CDcmObj_ItemList first;
    WriteFilled(first);
    CDcmSR_Report report;
    ASSERT_EQ(report.ReadDataset(&first), S_OK);
    CDcmSR_Report plain;
    Fill(plain);
    CDcmObj_ItemList second;
    // The second data set has neither file meta nor private block, so reading it must clear the
    // private values the first read set.
    ASSERT_EQ(plain.WriteDataset(false, false, &second), S_OK);
    ASSERT_EQ(report.ReadDataset(&second), S_OK);
    EXPECT_EQ(report.m_privateFlags, 0u);
    EXPECT_EQ(report.m_lastStoreDateTime.GetStatus(), COleDateTime::null);
    EXPECT_TRUE(report.m_lastStoreDestinationAE.IsEmpty());
}

TEST_F(ReportFiles, Part10FileBeginsWithPreambleAndRoundTrips)
{
    KeptTreeReport report;
    FillKept(report);
    const std::string path = PathOf("report.dcm");
    ASSERT_EQ(report.SaveFile(true, true, path.c_str()), S_OK);
    const std::vector<BYTE> bytes = FileBytes(path);
    // At least the 128-byte preamble and the four-byte marker must be present before the data that
    // follows them.
    ASSERT_GT(bytes.size(), 132u);
    // The preamble is 128 zero bytes followed by the marker "DICM" at offsets 128 to 131.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 128), std::vector<BYTE>(128, 0));
    EXPECT_EQ(std::string(bytes.begin() + 128, bytes.begin() + 132), "DICM");
    // Odd values are padded, so the whole file has even length.
    EXPECT_EQ(bytes.size() % 2, 0u);

    // One SaveFile builds the tree once, and one LoadFile parses it once.
    EXPECT_EQ(report.builds, 1);
    KeptTreeReport read;
    ASSERT_EQ(read.LoadFile(path.c_str()), S_OK);
    EXPECT_EQ(read.parses, 1);
    ASSERT_EQ(read.m_rootContentItem.GetChildCount(), 1);
    CString text;
    EXPECT_EQ(read.m_rootContentItem.GetChildAt(0)->GetTextValue(text), S_OK);
    EXPECT_EQ(text.str(), "kept through the file");
    // The source report is adjusted for what writing fills in, equipment defaults and modality
    // "SR", before comparing it with what was read.
    AsWritten(report.m_equipment);
    report.m_srDocumentSeries.modality = CString("SR");
    EXPECT_EQ(Dump(read), Dump(report));
    EXPECT_EQ(read.m_privateFlags, report.m_privateFlags);
    EXPECT_EQ(read.m_lastStoreDateTime, report.m_lastStoreDateTime);
    EXPECT_EQ(read.m_lastStoreDestinationAE.str(), "ARCHIVE");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"report.dcm"}) << "no temporary file is left";
}

TEST_F(ReportFiles, SavedElementsAreInAscendingOrderWithThePrivateBlockLast)
{
    KeptTreeReport report;
    FillKept(report);
    const std::string path = PathOf("ordered.dcm");
    ASSERT_EQ(report.SaveFile(true, true, path.c_str()), S_OK);
    const std::vector<BYTE> bytes = FileBytes(path);
    CDcmObj_ItemList list;
    BYTE* cursor = const_cast<BYTE*>(bytes.data());
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    // The saved bytes are parsed again as explicit little endian; cursor, position and remaining
    // describe the whole buffer.
    ASSERT_EQ(list.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE), S_OK);
    const std::vector<Tag> tags = Tags(list);
    EXPECT_TRUE(std::is_sorted(tags.begin(), tags.end()));
    // The private block comes after every standard element, ending with (7417,8522).
    EXPECT_EQ(tags.back(), Tag(0x7417, 0x8522));
    EXPECT_EQ(ValueOf(list, 0x7417, 0x0085), "QUORALTVESMO V1.0");
    EXPECT_EQ(ValueOf(list, 0x7417, 0x8520), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(ValueOf(list, 0x7417, 0x8521), "20150528103000");
    EXPECT_EQ(ValueOf(list, 0x7417, 0x8522), "ARCHIVE");
    EXPECT_EQ(bytes.size() % 2, 0u) << "odd values are padded";
}

TEST_F(ReportFiles, BareDataSetBeginsWithSOPClassAndLoads)
{
    KeptTreeReport report;
    FillKept(report);
    const std::string path = PathOf("bare.dcm");
    ASSERT_EQ(report.SaveFile(false, false, path.c_str()), S_OK);
    const std::vector<BYTE> bytes = FileBytes(path);
    ASSERT_GE(bytes.size(), 4u);
    // With no preamble the file starts with tag (0008,0016), each of its two numbers stored low
    // byte first: 08 00, then 16 00.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), (std::vector<BYTE>{0x08, 0x00, 0x16, 0x00}));
    CDcmSR_Report read;
    ASSERT_EQ(read.LoadFile(path.c_str()), S_OK);
    EXPECT_EQ(read.m_sopCommon.sopInstanceUID.str(), "1.2.3.4.5");
    // The private block was not saved, so the flags read back are 0.
    EXPECT_EQ(read.m_privateFlags, 0u);
}

TEST_F(ReportFiles, LoadRefusesNullAndLeavesReportUnchangedForMissingOrUndecodableFile)
{
    CDcmSR_Report report;
    Fill(report);
    const std::string before = Dump(report);
    // A null path gives E_INVALIDARG; every other failure below gives E_FAIL.
    EXPECT_EQ(report.LoadFile(nullptr), E_INVALIDARG);
    EXPECT_EQ(report.LoadFile(PathOf("absent.dcm").c_str()), E_FAIL);
    EXPECT_EQ(report.LoadFile(folder_.string().c_str()), E_FAIL) << "a folder is no file";
    // A preamble and marker followed by three stray bytes, too short to decode.
    std::ofstream(PathOf("junk.dcm"), std::ios::binary) << std::string(128, '\0') << "DICM" << "\x02\x00\x10";
    EXPECT_EQ(report.LoadFile(PathOf("junk.dcm").c_str()), E_FAIL);
    std::ofstream(PathOf("empty.dcm"), std::ios::binary);
    EXPECT_EQ(report.LoadFile(PathOf("empty.dcm").c_str()), E_FAIL);
    // Each failure leaves the report as it was, private flags included, so LoadFile changes
    // nothing until a file has been decoded.
    EXPECT_EQ(Dump(report), before);
    EXPECT_EQ(report.m_privateFlags, 0x01020304u);
}

// A path that names no regular file fails at once, whatever waits behind it, and the report is unchanged.
struct NotAFileCase {
    const char* name;
    // Returns the created path, or an empty string when it could not be made, which the test
    // asserts against.
    std::function<std::string(const fs::path& folder)> make;  // the path, made in the test's folder
};

class ReportLoadNotAFile : public OwnFolder, public testing::WithParamInterface<NotAFileCase> {};

TEST_P(ReportLoadNotAFile, FailsWithoutWaiting)
{
    const std::string path = GetParam().make(folder_);
    ASSERT_FALSE(path.empty());
    CDcmSR_Report report;
    Fill(report);
    const std::string before = Dump(report);
    HRESULT result = S_OK;
    // A fifo opened for reading blocks until a writer appears, so a load that opens before
    // checking the file's type would hang; the helper checks that LoadFile returns without
    // waiting.
    EXPECT_TRUE(TestSupport::ReturnsWithoutWaitingOn(path, [&] { result = report.LoadFile(path.c_str()); }));
    EXPECT_EQ(result, E_FAIL);
    EXPECT_EQ(Dump(report), before);
}

// Three paths that name no regular file: a fifo, a folder and the character device /dev/null.
INSTANTIATE_TEST_SUITE_P(
    Paths, ReportLoadNotAFile,
    testing::Values(NotAFileCase{"Fifo",
                                 [](const fs::path& folder) {
                                     const fs::path fifo = folder / "report.dcm";
                                     // The fifo takes the name report.dcm in the test's folder,
                                     // readable and writable by the owner only.
                                     return ::mkfifo(fifo.c_str(), 0600) == 0 ? fifo.string() : std::string();
                                 }},
                    NotAFileCase{"Folder",
                                 [](const fs::path& folder) {
                                     const fs::path inner = folder / "report.dcm";
                                     return fs::create_directory(inner) ? inner.string() : std::string();
                                 }},
                    NotAFileCase{"CharacterDevice", [](const fs::path&) { return std::string("/dev/null"); }}),
    [](const testing::TestParamInfo<NotAFileCase>& info) { return std::string(info.param.name); });

TEST_F(ReportFiles, FailedSaveLeavesTheExistingFileAndNoTemporaryFile)
{
    const std::string path = PathOf("kept.dcm");
    // An existing file that every failed save below must leave unchanged.
    std::ofstream(path) << "previous";
    CDcmSR_Report report;
    EXPECT_EQ(report.SaveFile(true, true, nullptr), E_INVALIDARG);
    // A report without instance UID fails before anything is written.
    EXPECT_EQ(report.SaveFile(true, true, path.c_str()), E_FAIL) << "no instance UID";
    // A save into a folder that does not exist fails as well.
    EXPECT_EQ(report.SaveFile(true, true, PathOf("missing/folder.dcm").c_str()), E_FAIL);
    const std::vector<BYTE> bytes = FileBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "previous");
    // Only kept.dcm is left in the folder, so no failed save leaves a temporary file.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"kept.dcm"});
}

std::string FileText(const fs::path& path)
{
    const std::vector<BYTE> bytes = FileBytes(path);
    // The whole file as a string, for comparing with short texts.
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted, so comparisons do not depend on the order of directory entries.
    std::sort(names.begin(), names.end());
    return names;
}

// Links, relative or absolute, in the same folder or another, one after another: the save goes to the
// file they name, beside it, and every link stays as it was.
struct LinkCase {
    const char* name;
    // The target "ABSOLUTE" stands for the absolute path of the saved file; every other target is
    // used as a relative path.
    std::vector<std::pair<std::string, std::string>> links;  // link name in the folder, and what it holds
    const char* saved;                                      // the file that the last link leads to
};

// Lets the test framework print a row by its name instead of its raw bytes.
void PrintTo(const LinkCase& link, std::ostream* out)
{
    *out << link.name;
}

class ReportSaveThroughLink : public OwnFolder, public testing::WithParamInterface<LinkCase> {};

TEST_P(ReportSaveThroughLink, WritesTheFileItNamesAndKeepsTheLink)
{
    fs::create_directory(folder_ / "elsewhere");
    const fs::path saved = folder_ / GetParam().saved;
    std::ofstream(saved) << "previous";
    // The target gets mode 0640 so that the save can be shown to keep the mode of the file it
    // replaces.
    ASSERT_EQ(::chmod(saved.c_str(), 0640), 0);
    for (const auto& [link, target] : GetParam().links)
        fs::create_symlink(target == "ABSOLUTE" ? saved : fs::path(target), folder_ / link);
    KeptTreeReport report;
    FillKept(report);
    // The save is given the first link; in Chain it leads through second.dcm to
    // elsewhere/report.dcm.
    const fs::path path = folder_ / GetParam().links.front().first;
    ASSERT_EQ(report.SaveFile(true, true, path.c_str()), S_OK);

    for (const auto& [link, target] : GetParam().links) {
        EXPECT_TRUE(fs::is_symlink(folder_ / link)) << link;
        // Each link still points where it did, so the save replaced the target and not the link.
        EXPECT_EQ(fs::read_symlink(folder_ / link), target == "ABSOLUTE" ? saved : fs::path(target)) << link;
    }
    // The target itself must still be a regular file and not have become a link.
    EXPECT_FALSE(fs::is_symlink(saved));
    struct stat status {};
    ASSERT_EQ(::stat(saved.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "the mode of the file replaced";
    KeptTreeReport read;
    ASSERT_EQ(read.LoadFile(saved.c_str()), S_OK);
    ASSERT_EQ(read.m_rootContentItem.GetChildCount(), 1);
    // When the target lies in the test's folder, that folder holds elsewhere, link.dcm and
    // report.dcm; when it lies in elsewhere, that folder holds report.dcm alone.
    const std::vector<std::string> expected =
        saved.parent_path() == folder_ ? std::vector<std::string>{"elsewhere", "link.dcm", "report.dcm"}
                                       : std::vector<std::string>{"report.dcm"};
    EXPECT_EQ(NamesIn(saved.parent_path()), expected) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Links, ReportSaveThroughLink,
    testing::Values(LinkCase{"Relative", {{"link.dcm", "report.dcm"}}, "report.dcm"},
                    LinkCase{"Absolute", {{"link.dcm", "ABSOLUTE"}}, "report.dcm"},
                    LinkCase{"IntoAnotherFolder", {{"link.dcm", "elsewhere/report.dcm"}}, "elsewhere/report.dcm"},
                    LinkCase{"Chain", {{"first.dcm", "second.dcm"}, {"second.dcm", "elsewhere/report.dcm"}},
                             "elsewhere/report.dcm"}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(ReportFiles, SaveThroughADanglingLinkCreatesTheFileItNames)
{
    const fs::path link = folder_ / "link.dcm";
    // A relative link to new.dcm, which does not exist yet.
    fs::create_symlink("new.dcm", link);
    KeptTreeReport report;
    FillKept(report);
    ASSERT_EQ(report.SaveFile(true, true, link.c_str()), S_OK);
    EXPECT_TRUE(fs::is_symlink(link));
    // The save creates new.dcm as a regular file beside the link and keeps the link itself.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder_ / "new.dcm")));
    KeptTreeReport read;
    EXPECT_EQ(read.LoadFile((folder_ / "new.dcm").c_str()), S_OK);
}

// A target the process may not write is refused and stays as it was, its mode too. A file whose mode grants
// writing to nobody counts as read-only also to root, whom the kernel's access checks let write anything.
struct RefusedTargetCase {
    const char* name;
    mode_t mode;
    bool throughLink;
};

void PrintTo(const RefusedTargetCase& target, std::ostream* out)
{
    *out << target.name;
}

class ReportSaveRefused : public OwnFolder, public testing::WithParamInterface<RefusedTargetCase> {};

TEST_P(ReportSaveRefused, LeavesTheFileAsItWas)
{
    const fs::path target = folder_ / "report.dcm";
    std::ofstream(target) << "previous";
    // The mode is set after writing "previous", so the test can write the file before making it
    // read-only.
    ASSERT_EQ(::chmod(target.c_str(), GetParam().mode), 0);
    fs::path path = target;
    if (GetParam().throughLink) {
        path = folder_ / "link.dcm";
        fs::create_symlink("report.dcm", path);
    }
    KeptTreeReport report;
    FillKept(report);
    EXPECT_EQ(report.SaveFile(true, true, path.c_str()), E_FAIL);
    EXPECT_EQ(FileText(target), "previous");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // All twelve mode bits, setuid, setgid and sticky included, must be as they were set.
    EXPECT_EQ(status.st_mode & 07777, GetParam().mode);
    // The folder holds the target, plus the link when the save went through one.
    EXPECT_EQ(NamesIn(folder_).size(), GetParam().throughLink ? 2u : 1u) << "no temporary file is left";
    EXPECT_EQ(fs::is_symlink(path), GetParam().throughLink);
}

// Read-only for everyone, read-only for the owner, no permissions at all, and read-only reached
// through a relative link.
INSTANTIATE_TEST_SUITE_P(Modes, ReportSaveRefused,
                         testing::Values(RefusedTargetCase{"ReadOnlyForAll", 0444, false},
                                         RefusedTargetCase{"OwnerReadOnly", 0400, false},
                                         RefusedTargetCase{"NoPermissions", 0000, false},
                                         RefusedTargetCase{"ReadOnlyThroughLink", 0444, true}),
                         [](const testing::TestParamInfo<RefusedTargetCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ReportFiles, SaveRefusesWhatIsNoRegularFile)
{
    const fs::path folder = folder_ / "folder.dcm";
    fs::create_directory(folder);
    const fs::path fifo = folder_ / "fifo.dcm";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path loop = folder_ / "loop.dcm";
    // A link to itself, which cannot be resolved to any file.
    fs::create_symlink("loop.dcm", loop);
    KeptTreeReport report;
    FillKept(report);
    for (const fs::path& path : {folder, fifo, loop})
        EXPECT_EQ(report.SaveFile(true, true, path.c_str()), E_FAIL) << path;
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder)));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_TRUE(fs::is_symlink(loop));
    // All three paths remain what they were and nothing else appeared in the folder.
    EXPECT_EQ(NamesIn(folder_), (std::vector<std::string>{"fifo.dcm", "folder.dcm", "loop.dcm"}));
}

TEST_F(ReportFiles, SaveClearsTheContentTreeBeforeBuildingIt)
{
    CDcmSR_Report report;
    Fill(report);
    // A child added before saving shows that SaveFile clears the tree even when the save then
    // fails.
    report.m_rootContentItem.AddChild();
    EXPECT_EQ(report.SaveFile(true, true, PathOf("cleared.dcm").c_str()), E_FAIL)
        << "the base builds no tree, so the cleared root has no concept name to write";
    EXPECT_EQ(report.m_rootContentItem.GetChildCount(), 0);
    EXPECT_TRUE(report.m_rootContentItem.m_isRoot);
    // The failed save leaves no file, final or temporary.
    EXPECT_TRUE(FolderNames().empty());
}

TEST_F(ReportFiles, SaveReplacesAnExistingFileAndLoadResetsFirst)
{
    const std::string path = PathOf("replaced.dcm");
    std::ofstream(path) << "previous";
    KeptTreeReport report;
    FillKept(report);
    // Saved without file meta but with the private block, replacing the text "previous".
    ASSERT_EQ(report.SaveFile(false, true, path.c_str()), S_OK);
    KeptTreeReport read;
    read.m_equipment.institutionName = CString("left over");
    read.SetTransientFlag(true);
    // A successful load resets the report first, so the left-over institution name and the
    // transient flag are gone.
    ASSERT_EQ(read.LoadFile(path.c_str()), S_OK);
    EXPECT_TRUE(read.m_equipment.institutionName.IsEmpty());
    EXPECT_FALSE(read.GetTransientFlag());
    EXPECT_EQ(read.m_sopCommon.sopInstanceUID.str(), "1.2.3.4.5");
}

}  // namespace
}  // namespace Dicom::DicomSR
