// CDcmObj_Dicomdir and its records: loading by offsets, hostile links, record types, paths and the text dump.
#include "dicom/objects/CDcmObj_Dicomdir.h"

#include "DicomdirBytes.h"
#include "SharedTestFiles.h"
#include "dicom/objects/CDcmObj_DdirLinks.h"
#include "dicom/objects/CDcmObj_DdirRecordId.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Dicom::DicomObjects {
namespace {

using namespace Testing;
using Shape = DdirRecordShape;
// Marks a missing link in a record shape; records built without links dump their offsets as 0.
constexpr int kNone = DdirRecordShape::kNone;

// Reads a bare data set from position 0, as the viewer reads a DICOMDIR file.
HRESULT ReadDataSet(std::vector<BYTE> bytes, CDcmObj_ItemList& dataSet)
{
    // The vector is taken by value, so Read walks a private copy and leaves the caller's bytes
    // untouched. Read advances cursor, position and remaining as it consumes bytes.
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    return dataSet.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE);
}

HRESULT LoadBytes(const std::vector<BYTE>& bytes, CDcmObj_Dicomdir& dicomdir)
{
    CDcmObj_ItemList dataSet;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A failed read is reported, but Load still runs on whatever was read.
    EXPECT_EQ(ReadDataSet(bytes, dataSet), S_OK);
    return dicomdir.Load(dataSet);
}

// (depth, type keyword) -> number of records.
using LevelCounts = std::map<std::pair<int, std::string>, int>;

// Depth-first walk that counts each record under (depth, type name) and raises maxDepth to the
// deepest level seen; roots are depth 0.
void CountRecords(const CDcmObj_DdirRecord& record, int depth, LevelCounts& counts, int& maxDepth)
{
    ++counts[{depth, record.GetTypeName().str()}];
    maxDepth = std::max(maxDepth, depth);
    POSITION position = nullptr;
    for (const CDcmObj_DdirRecord* child = record.GetFirstChild(position); child;
         child = record.GetNextChild(position))
        CountRecords(*child, depth + 1, counts, maxDepth);
}

LevelCounts Count(const CDcmObj_Dicomdir& dicomdir, int* maxDepth = nullptr)
{
    LevelCounts counts;
    // Starts at -1 so that a Dicomdir without records reports -1 rather than the root depth 0.
    int deepest = -1;
    POSITION position = nullptr;
    for (const CDcmObj_DdirRecord* record = dicomdir.GetFirstRecord(position); record;
         record = dicomdir.GetNextRecord(position))
        CountRecords(*record, 0, counts, deepest);
    // maxDepth is optional; callers that only want the counts pass nothing.
    if (maxDepth)
        *maxDepth = deepest;
    return counts;
}

// ---- loading by offsets

TEST(DicomdirLoad, FollowsNextAndLowerLevelOffsetsInChainOrder)
{
    // Items stand in another order than the chain: the second root comes first in the sequence.
    const auto bytes = DicomdirBytes::Build({Shape{"PATIENT", kNone, 2}, Shape{"PATIENT", 0, 3},
                                             Shape{"STUDY", kNone, kNone}, Shape{"STUDY", kNone, kNone}},
                                            DicomdirBytes::At(1));
    CDcmObj_Dicomdir dicomdir;
    ASSERT_EQ(LoadBytes(bytes, dicomdir), S_OK);
    // The first offset reaches item 1, whose next link leads to item 0; item 0 has no next link,
    // so there are exactly two roots.
    ASSERT_EQ(dicomdir.GetRecordCount(), 2);
    POSITION position = nullptr;
    const CDcmObj_DdirRecord* first = dicomdir.GetFirstRecord(position);
    // The first root is item 1, whose lower link names item 3, its only study.
    ASSERT_EQ(first->GetChildCount(), 1);
    POSITION childPosition = nullptr;
    const CDcmObj_DdirRecord* study = first->GetFirstChild(childPosition);
    POSITION item = nullptr;
    // The study was built without a next link, and its (0004,1400) offset reads back as 0.
    EXPECT_EQ(CDcmObj_DdirLinks::ReadOffset(*study->FindItem(0x0004, 0x1400, item)), 0);
    EXPECT_EQ(study->GetType(), DCMOBJ_DDIR_STUDY);
    EXPECT_EQ(dicomdir.GetItemCount(), 1) << "the main elements leave out the record sequence";
}

TEST(DicomdirLoad, SkipsRecordsNotInUseButFollowsTheirChain)
{
    const auto bytes = DicomdirBytes::Build(
        {Shape{"PATIENT", 1}, Shape{"PATIENT", 2, kNone, 0x0000}, Shape{"PATIENT"}}, DicomdirBytes::At(0));
    CDcmObj_Dicomdir dicomdir;
    ASSERT_EQ(LoadBytes(bytes, dicomdir), S_OK);
    // The chain runs 0 -> 1 -> 2 with record 1 flagged 0x0000. Record 1 is dropped from the tree,
    // yet its next link still brings in record 2, so two roots remain.
    EXPECT_EQ(dicomdir.GetRecordCount(), 2);
}

TEST(DicomdirLoad, FirstOffsetZeroGivesMainElementsOnly)
{
    // A first offset of 0 ends the root chain before it starts, so the one record is never
    // reached. The main elements hold just the first-offset element, because the sequence is left
    // out of them.
    const auto bytes = DicomdirBytes::Build({Shape{"PATIENT"}}, 0);
    CDcmObj_Dicomdir dicomdir;
    EXPECT_EQ(LoadBytes(bytes, dicomdir), S_OK);
    EXPECT_EQ(dicomdir.GetRecordCount(), 0);
    EXPECT_EQ(dicomdir.GetItemCount(), 1);
}

TEST(DicomdirLoad, WithoutRecordSequenceThereAreNoRecords)
{
    CDcmObj_ItemList dataSet;
    // With only the File-set ID and no record sequence, Load succeeds even without a first-offset
    // element, unlike the missing-element rows further down.
    dataSet.AddNew()->Set(0x0004, 0x1130, DCMOBJ_VR_CS, 4, "TEST");
    CDcmObj_Dicomdir dicomdir;
    EXPECT_EQ(dicomdir.Load(dataSet), S_OK);
    EXPECT_EQ(dicomdir.GetItemCount(), 1);
    EXPECT_EQ(dicomdir.GetRecordCount(), 0);
}

TEST(DicomdirLoad, TwoByteOffsetIsReadAsSixteenBits)
{
    // A UL of length 2 is read as a little-endian 16-bit value: bytes 0x18, 0x01 give 0x0118,
    // which is 280.
    CDcmObj_Item offset(0x0004, 0x1200, DCMOBJ_VR_UL, 2, "\x18\x01");
    EXPECT_EQ(CDcmObj_DdirLinks::ReadOffset(offset), 0x0118);
}

// Links that come from a hostile file: every one ends quickly with E_FAIL.
struct HostileCase {
    const char* name;
    std::vector<Shape> records;
    std::int64_t firstOffset;
    // Roots still linked when Load gives up; the tree keeps what was built before the bad link was
    // met.
    int recordsLeft;
};

class DicomdirHostileLinks : public testing::TestWithParam<HostileCase> {};

TEST_P(DicomdirHostileLinks, FailWithoutHangingOrOverflowing)
{
    const HostileCase& c = GetParam();
    CDcmObj_Dicomdir dicomdir;
    // Each hostile layout must fail, and the partly built tree must still dump with S_OK.
    EXPECT_EQ(LoadBytes(DicomdirBytes::Build(c.records, c.firstOffset), dicomdir), E_FAIL);
    EXPECT_EQ(dicomdir.GetRecordCount(), c.recordsLeft);
    CString dump;
    EXPECT_EQ(dicomdir.Dump(dump), S_OK);
}

// Record i links its lower level to record i+1 and the last record has no lower link. Chain(n)
// therefore nests n levels at depths 0 to n-1; Chain(3) gives 0 -> 1 -> 2.
std::vector<Shape> Chain(int length)
{
    std::vector<Shape> records;
    for (int i = 0; i < length; ++i)
        records.push_back(Shape{"PATIENT", kNone, i + 1 < length ? i + 1 : kNone});
    return records;
}

// recordsLeft counts the roots kept. NextCycleOfTwo keeps both roots it linked before meeting item
// 0 again, and TwoParentsShareOneChild keeps both patients. An offset past the end, or two bytes
// into item 0, matches no item start and keeps none. Eleven or fifty nested levels keep their one
// root.
INSTANTIATE_TEST_SUITE_P(
    Rows, DicomdirHostileLinks,
    testing::Values(
        HostileCase{"NextPointsAtItself", {Shape{"PATIENT", 0}}, DicomdirBytes::At(0), 1},
        HostileCase{"NextCycleOfTwo", {Shape{"PATIENT", 1}, Shape{"PATIENT", 0}}, DicomdirBytes::At(0), 2},
        HostileCase{"LowerLevelIsItself", {Shape{"PATIENT", kNone, 0}}, DicomdirBytes::At(0), 1},
        HostileCase{"ChildPointsBackAtItsParent",
                    {Shape{"PATIENT", kNone, 1}, Shape{"STUDY", kNone, 0}},
                    DicomdirBytes::At(0),
                    1},
        HostileCase{"TwoParentsShareOneChild",
                    {Shape{"PATIENT", 1, 2}, Shape{"PATIENT", kNone, 2}, Shape{"STUDY"}},
                    DicomdirBytes::At(0),
                    2},
        HostileCase{"FirstOffsetPastTheEnd", {Shape{"PATIENT"}}, 99999, 0},
        HostileCase{"FirstOffsetBetweenItems", {Shape{"PATIENT"}}, DicomdirBytes::At(0) + 2, 0},
        HostileCase{"NextOffsetAboveTwoToThe31", {Shape{"PATIENT", kNone, kNone, 0xFFFF, 0xFFFFFFF0}},
                    DicomdirBytes::At(0), 1},
        HostileCase{"LowerOffsetPastTheEnd", {Shape{"PATIENT", kNone, kNone, 0xFFFF, -1, 0x7FFFFFFF}},
                    DicomdirBytes::At(0), 1},
        HostileCase{"NestedElevenLevels", Chain(11), DicomdirBytes::At(0), 1},
        HostileCase{"NestedFiftyLevels", Chain(50), DicomdirBytes::At(0), 1}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(DicomdirLoad, TenLevelsLoadAndDeeperStopsAtTheTenth)
{
    CDcmObj_Dicomdir ten;
    // Ten nested levels load fully, with the deepest record at depth 9.
    ASSERT_EQ(LoadBytes(DicomdirBytes::Build(Chain(10), DicomdirBytes::At(0)), ten), S_OK);
    int deepest = 0;
    Count(ten, &deepest);
    EXPECT_EQ(deepest, 9);

    CDcmObj_Dicomdir eleven;
    // The eleventh level fails the load, but the records down to depth 9 stay; deepest is reused
    // here and overwritten by Count.
    ASSERT_EQ(LoadBytes(DicomdirBytes::Build(Chain(11), DicomdirBytes::At(0)), eleven), E_FAIL);
    Count(eleven, &deepest);
    EXPECT_EQ(deepest, 9) << "the partly loaded record stays, within the path's ten levels";
    CString dump;
    eleven.Dump(dump);
    // The record at depth 9 has a ten-part ID that ends its line, and no eleven-part ID appears
    // anywhere, so the cut falls at the tenth level.
    EXPECT_NE(dump.Find("ID:1.1.1.1.1.1.1.1.1.1\r\n"), -1);
    EXPECT_EQ(dump.Find("ID:1.1.1.1.1.1.1.1.1.1.1"), -1);
}

// Data sets built by hand, for links the byte builder does not write.
struct MissingCase {
    const char* name;
    // The element to leave out of the hand-built record, or 0x1200 to drop the first-offset
    // element from the main set.
    WORD missingElement;
};

class DicomdirMissingElement : public testing::TestWithParam<MissingCase> {};

TEST_P(DicomdirMissingElement, Fails)
{
    CDcmObj_ItemList dataSet;
    // The first offset and the item's stream offset are both 100, so the first offset lands on
    // this item without any byte stream.
    const UINT first = 100;
    dataSet.AddNew()->Set(0x0004, 0x1200, DCMOBJ_VR_UL, 4, &first);
    CDcmObj_Item* sequence = dataSet.AddNew();
    sequence->Set(0x0004, 0x1220, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    CDcmObj_SqItem* item = sequence->AddSqItem();
    item->SetStreamOffset(100);
    const UINT zero = 0;
    const WORD inUse = 0xFFFF;
    // Adds the next and lower offsets as UL 0 and the in-use flag as US 0xFFFF, skipping only the
    // element under test. The same complete record loads with S_OK in the icon sequence test
    // further down.
    for (WORD element : {WORD{0x1400}, WORD{0x1410}, WORD{0x1420}}) {
        if (element == GetParam().missingElement)
            continue;
        if (element == 0x1410)
            item->AddNew()->Set(0x0004, element, DCMOBJ_VR_US, 2, &inUse);
        else
            item->AddNew()->Set(0x0004, element, DCMOBJ_VR_UL, 4, &zero);
    }
    // 0x1200 is not among the record elements, so it was added above and is taken out here. The
    // extracted element is discarded and freed by its unique_ptr.
    if (GetParam().missingElement == 0x1200) {
        POSITION position = nullptr;
        dataSet.Extract(0x0004, 0x1200, position);
    }
    CDcmObj_Dicomdir dicomdir;
    // Any one of the four elements missing fails the load. Since the data set without a sequence
    // loads, the first offset is needed only once a record sequence exists.
    EXPECT_EQ(dicomdir.Load(dataSet), E_FAIL);
}

INSTANTIATE_TEST_SUITE_P(Rows, DicomdirMissingElement,
                         testing::Values(MissingCase{"FirstRecordOffset", 0x1200}, MissingCase{"NextOffset", 0x1400},
                                         MissingCase{"InUseFlag", 0x1410}, MissingCase{"LowerLevelOffset", 0x1420}),
                         [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// ---- record types and paths

struct TypeCase {
    const char* name;
    // ParseType accepts null here. The load below then builds the record with an empty keyword
    // instead.
    const char* keyword;
    DCMOBJ_DDIR_RECORD_TYPE type;
    // The text GetTypeName gives back, which is "UNKNOWN" for any keyword ParseType does not
    // recognise.
    const char* typeName;
};

class DdirRecordTypes : public testing::TestWithParam<TypeCase> {};

TEST_P(DdirRecordTypes, ParseAndLoadTheKeyword)
{
    const TypeCase& c = GetParam();
    // Matching is exact and case-sensitive: "patient" and "PRIVATE" both come back as
    // DCMOBJ_DDIR_UNKNOWN.
    EXPECT_EQ(CDcmObj_DdirRecord::ParseType(c.keyword), c.type);
    CDcmObj_Dicomdir dicomdir;
    ASSERT_EQ(LoadBytes(DicomdirBytes::Build({Shape{c.keyword ? c.keyword : ""}}, DicomdirBytes::At(0)), dicomdir),
              S_OK);
    POSITION position = nullptr;
    const CDcmObj_DdirRecord* record = dicomdir.GetFirstRecord(position);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetType(), c.type);
    EXPECT_EQ(record->GetTypeName().str(), c.typeName);
}

INSTANTIATE_TEST_SUITE_P(Rows, DdirRecordTypes,
                         testing::Values(TypeCase{"Patient", "PATIENT", DCMOBJ_DDIR_PATIENT, "PATIENT"},
                                         TypeCase{"Hl7StrucDoc", "HL7 STRUC DOC", DCMOBJ_DDIR_HL7_STRUC_DOC,
                                                  "HL7 STRUC DOC"},
                                         TypeCase{"Surface", "SURFACE", DCMOBJ_DDIR_SURFACE, "SURFACE"},
                                         TypeCase{"Private", "PRIVATE", DCMOBJ_DDIR_UNKNOWN, "UNKNOWN"},
                                         TypeCase{"LowerCase", "patient", DCMOBJ_DDIR_UNKNOWN, "UNKNOWN"},
                                         TypeCase{"Empty", "", DCMOBJ_DDIR_UNKNOWN, "UNKNOWN"}),
                         [](const testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST(DdirRecordTypes, NullKeywordAndRecordWithoutTypeAreUnknown)
{
    // A default-constructed record has no type and names itself "UNKNOWN".
    EXPECT_EQ(CDcmObj_DdirRecord::ParseType(nullptr), DCMOBJ_DDIR_UNKNOWN);
    CDcmObj_DdirRecord record;
    EXPECT_EQ(record.GetTypeName().str(), "UNKNOWN");
}

TEST(DdirRecordId, ThirdChildOfTheSecondRootReadsTwoDotThree)
{
    CDcmObj_DdirRecordId path;
    CString text;
    path.Format(text);
    // A fresh path formats as "0".
    EXPECT_EQ(text.str(), "0");
    // SetLevel sets the number at the current level, Descend opens a level under it, and each
    // NextSibling adds one. The second level goes 1, 2, 3, so the copy, formatted through a const
    // object, reads "2.3".
    path.SetLevel(2);
    ASSERT_TRUE(path.Descend());
    path.SetLevel(1);
    path.NextSibling();
    path.NextSibling();
    const CDcmObj_DdirRecordId copy(path);
    copy.Format(text);
    EXPECT_EQ(text.str(), "2.3");
}

TEST(DdirRecordId, StaysWithinItsTenLevels)
{
    CDcmObj_DdirRecordId path;
    // kMaxLevels - 1 descents from depth 0 reach depth 9, so a path holds ten levels. One more
    // Descend is refused and leaves the depth unchanged.
    for (int level = 1; level < CDcmObj_DdirRecordId::kMaxLevels; ++level)
        ASSERT_TRUE(path.Descend());
    EXPECT_FALSE(path.Descend());
    EXPECT_EQ(path.GetDepth(), 9);
}

TEST(DdirRecordDump, HandBuiltTreeBeyondTenLevelsIsCutAtTheLastLevel)
{
    CDcmObj_Dicomdir dicomdir;
    CDcmObj_DdirRecord* record = dicomdir.AddRecord();
    // A root plus eleven children makes twelve levels, past the ten a path can hold.
    for (int level = 1; level < 12; ++level)
        record = record->AddChild();
    CString dump;
    EXPECT_EQ(dicomdir.Dump(dump), S_OK);
    // Dump still succeeds, and IDs stop at ten parts rather than growing with depth.
    EXPECT_NE(dump.Find("ID:1.1.1.1.1.1.1.1.1.1"), -1);
    EXPECT_EQ(dump.Find("ID:1.1.1.1.1.1.1.1.1.1.1"), -1);
}

// ---- the text dump, pinned byte for byte

TEST(DicomdirDump, EmptyDicomdir)
{
    CDcmObj_Dicomdir dicomdir;
    // Dump replaces the string's contents instead of appending, and an empty Dicomdir gives the
    // bare header with no trailing line break.
    CString dump("stale");
    dicomdir.Dump(dump);
    EXPECT_EQ(dump.str(), "DICOMDIR:");
}

TEST(DicomdirDump, MainElementsOnly)
{
    CDcmObj_ItemList dataSet;
    dataSet.AddNew()->Set(0x0004, 0x1130, DCMOBJ_VR_CS, 4, "TEST");
    CDcmObj_Dicomdir dicomdir;
    dicomdir.Load(dataSet);
    CString dump;
    dicomdir.Dump(dump);
    // The layout is the header, a blank line, "Main items:" with its underline, then each element
    // preceded by CRLF; a CS value is quoted.
    EXPECT_EQ(dump.str(), "DICOMDIR:\r\n\r\nMain items:\r\n-----------\r\n\r\n0004:1130 File-set ID = \"TEST\"");
}

TEST(DicomdirDump, TwoPatientsOneStudy)
{
    // Offsets: record 0 at 24, record 1 at 90, record 2 at 156.
    const auto bytes =
        DicomdirBytes::Build({Shape{"PATIENT", 2, 1}, Shape{"STUDY"}, Shape{"PATIENT"}}, DicomdirBytes::At(0));
    CDcmObj_Dicomdir dicomdir;
    ASSERT_EQ(LoadBytes(bytes, dicomdir), S_OK);
    CString dump;
    dicomdir.Dump(dump);
    // Records are dumped depth-first, so the study "1.1" comes between patients "1" and "2".
    // Numbers show decimal then hex in brackets, eight digits for UL and four for US, with a
    // trailing space. The first patient's next link to record 2 prints 156 [0000009C], and its
    // lower link to record 1 prints 90 [0000005A].
    const std::string expected =
        "DICOMDIR:\r\n\r\nMain items:\r\n-----------\r\n"
        "\r\n0004:1200 Root Directory Entity's First Directory Record Offset = 24 [00000018] "
        "\r\n\r\nRecords:\r\n-----------\r\n\r\n"
        "Record type: PATIENT - ID:1"
        "\r\n0004:1400 Next Directory Record Offset = 156 [0000009C] "
        "\r\n0004:1410 Record In-use Flag = 65535 [FFFF] "
        "\r\n0004:1420 Referenced Lower-level Directory Entity Offset = 90 [0000005A] "
        "\r\n0004:1430 Directory Record Type = \"PATIENT\""
        "\r\n\r\n"
        "Record type: STUDY - ID:1.1"
        "\r\n0004:1400 Next Directory Record Offset = 0 [00000000] "
        "\r\n0004:1410 Record In-use Flag = 65535 [FFFF] "
        "\r\n0004:1420 Referenced Lower-level Directory Entity Offset = 0 [00000000] "
        "\r\n0004:1430 Directory Record Type = \"STUDY\""
        "\r\n\r\n"
        "Record type: PATIENT - ID:2"
        "\r\n0004:1400 Next Directory Record Offset = 0 [00000000] "
        "\r\n0004:1410 Record In-use Flag = 65535 [FFFF] "
        "\r\n0004:1420 Referenced Lower-level Directory Entity Offset = 0 [00000000] "
        "\r\n0004:1430 Directory Record Type = \"PATIENT\"";
    EXPECT_EQ(dump.str(), expected);
}

TEST(DicomdirDump, NestedSequenceOfARecordShowsAnEmptyValue)
{
    CDcmObj_ItemList dataSet;
    const UINT first = 100;
    const UINT zero = 0;
    const WORD inUse = 0xFFFF;
    dataSet.AddNew()->Set(0x0004, 0x1200, DCMOBJ_VR_UL, 4, &first);
    CDcmObj_Item* sequence = dataSet.AddNew();
    sequence->Set(0x0004, 0x1220, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    CDcmObj_SqItem* item = sequence->AddSqItem();
    item->SetStreamOffset(100);
    item->AddNew()->Set(0x0004, 0x1400, DCMOBJ_VR_UL, 4, &zero);
    item->AddNew()->Set(0x0004, 0x1410, DCMOBJ_VR_US, 2, &inUse);
    item->AddNew()->Set(0x0004, 0x1420, DCMOBJ_VR_UL, 4, &zero);
    CDcmObj_Item* icon = item->AddNew();
    icon->Set(0x0088, 0x0200, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    icon->AddSqItem()->AddNew()->Set(0x0028, 0x0010, DCMOBJ_VR_US, 2, &inUse);
    CDcmObj_Dicomdir dicomdir;
    ASSERT_EQ(dicomdir.Load(dataSet), S_OK);
    CString dump;
    dicomdir.Dump(dump);
    // The dump must end with the icon sequence line and an empty value, so nothing from inside the
    // nested item is printed after it.
    const std::string iconLine = "\r\n0088:0200 Icon Image Sequence = ";
    EXPECT_EQ(dump.Right(static_cast<int>(iconLine.size())).str(), iconLine) << dump.str();
}

// ---- the shared DICOMDIR files

// Expected record trees: types and counts per level, as dcmdump (Debian's dcmtk 3.6.7) lists the
// Directory Record items of each file ("dcmdump FILE | grep '"Directory Record"'", counted by type;
// every record of these files is in use). The levels follow PS3.3 F.4: patient, study, series, image.
struct DicomdirFileCase {
    const char* name;
    const char* file;
    // The result of parsing the file as a bare data set. It is kept apart from loadResult because
    // a read can fail while Load of what was read still succeeds.
    HRESULT readResult;
    HRESULT loadResult;
    // Number of root records after Load.
    int roots;
    LevelCounts counts;
};

// 2 patients, 6 studies, 13 series and 31 images: 52 records in all.
const LevelCounts kPydicomTree{{{0, "PATIENT"}, 2}, {{1, "STUDY"}, 6}, {{2, "SERIES"}, 13}, {{3, "IMAGE"}, 31}};

class DicomdirFiles : public testing::TestWithParam<DicomdirFileCase> {};

std::vector<BYTE> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A missing file yields an empty vector.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_P(DicomdirFiles, LoadIntoTheTreeThatAnIndependentReaderLists)
{
    const DicomdirFileCase& c = GetParam();
    // IsSharedFile must accept the file before it is read.
    ASSERT_TRUE(SharedData::IsSharedFile(SharedData::Folder("dicomdir") / c.file));
    const std::vector<BYTE> bytes = ReadFile(std::string(VELTRASCOPE_TESTDATA) + "/dicomdir/" + c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    CDcmObj_ItemList dataSet;
    // Both results are checked against the row: NoOffset reads with E_FAIL, yet loads with S_OK
    // and zero roots.
    EXPECT_EQ(ReadDataSet(bytes, dataSet), c.readResult);
    CDcmObj_Dicomdir dicomdir;
    EXPECT_EQ(dicomdir.Load(dataSet), c.loadResult);
    EXPECT_EQ(dicomdir.GetRecordCount(), c.roots);
    EXPECT_EQ(Count(dicomdir), c.counts);
}

TEST_P(DicomdirFiles, DumpIsPinned)
{
    const DicomdirFileCase& c = GetParam();
    ASSERT_TRUE(SharedData::IsSharedFile(SharedData::Folder("dicomdir") / c.file));
    const std::vector<BYTE> bytes = ReadFile(std::string(VELTRASCOPE_TESTDATA) + "/dicomdir/" + c.file);
    CDcmObj_ItemList dataSet;
    // Results are not checked here, since the other test on the same rows does that; this one pins
    // only the text.
    ReadDataSet(bytes, dataSet);
    CDcmObj_Dicomdir dicomdir;
    dicomdir.Load(dataSet);
    CString dump;
    dicomdir.Dump(dump);
    // The expected dump for each row is a file named after the case, read as bytes so that every
    // CRLF compares exactly.
    const std::vector<BYTE> expected = ReadFile(std::string(VELTRASCOPE_DDIR_DUMPS) + "/" + c.name + ".txt");
    ASSERT_FALSE(expected.empty()) << c.name;
    EXPECT_EQ(dump.str(), std::string(expected.begin(), expected.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DicomdirFiles,
    testing::Values(DicomdirFileCase{"ExplicitVR", "DICOMDIR", S_OK, S_OK, 2, kPydicomTree},
                    DicomdirFileCase{"ImplicitVR", "DICOMDIR-implicit", S_OK, S_OK, 2, kPydicomTree},
                    DicomdirFileCase{"Reordered", "DICOMDIR-reordered", S_OK, S_OK, 2, kPydicomTree},
                    // No records: an empty Directory Record Sequence.
                    DicomdirFileCase{"Empty", "DICOMDIR-empty.dcm", S_OK, S_OK, 0, {}},
                    // dcmdump lists 52 records, but the last one lost its two offset elements and kept
                    // its item length of 248, which runs past the end of the sequence: the stream
                    // reader refuses the sequence, and the tree holds the main elements only.
                    DicomdirFileCase{"NoOffset", "DICOMDIR-nooffset", E_FAIL, S_OK, 0, {}},
                    DicomdirFileCase{"TinyAlpha",
                                     "TINY_ALPHA/DICOMDIR",
                                     S_OK,
                                     S_OK,
                                     1,
                                     {{{0, "PATIENT"}, 1}, {{1, "STUDY"}, 1}, {{2, "SERIES"}, 1}, {{3, "IMAGE"}, 50}}}),
    [](const testing::TestParamInfo<DicomdirFileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Dicom::DicomObjects
