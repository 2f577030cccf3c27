// Reading DICOM streams: Part 10 files and bare data sets, VRs, trimming, sequences and hostile input.
#include "DicomBytes.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/objects/DcmObjStreamReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Dicom::DicomObjects {
namespace {

using Testing::DicomBytes;

// Holds what a read returned plus where the cursor stopped, so tests can check how far a read got.
struct ReadResult {
    HRESULT result;
    int position;
    UINT remaining;
};

// Reads the whole buffer from its start, with mode defaulting to 1, the mode most tests read with.
// On every read it checks two invariants: the cursor and the position advance by the same amount,
// and after a success position plus remaining equals the buffer size.
ReadResult ReadInto(CDcmObj_ItemList& list, std::vector<BYTE>& bytes, DCMOBJ_STREAM_MODE mode = 1)
{
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    const HRESULT result = list.Read(&cursor, &position, &remaining, mode, FALSE, FALSE);
    EXPECT_EQ(cursor - bytes.data(), position) << "cursor and position advance together";
    if (SUCCEEDED(result)) {
        EXPECT_EQ(position + remaining, bytes.size()) << "position and remaining account for every byte";
    }
    return {result, position, remaining};
}

// Builds the value from its pointer and length, so an embedded NUL is kept. A null item, or a
// value that was never loaded as with pixel data, gives "".
std::string Text(const CDcmObj_Item* item)
{
    return item && item->GetValue() ? std::string(reinterpret_cast<const char*>(item->GetValue()), item->GetLength())
                                    : std::string();
}

// Searches from the head with a fresh null position and returns null when the tag is absent.
const CDcmObj_Item* Get(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    POSITION position = nullptr;
    return list.Find(group, element, position);
}

// The file meta gives three elements and the data set two, hence five. Explicit elements keep
// their VR text. Implicit ones get a VR from the tag (PN for (0010,0010), UN for the private
// (0019,1001)) and an empty VR text.
TEST(StreamReader, ReadsImplicitDataSetAfterExplicitFileMeta)
{
    DicomBytes bytes;
    bytes.FileMeta("1.2.840.10008.1.2").Implicit(0x0010, 0x0010, "Doe^John").Implicit(0x0019, 0x1001, "ab");
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes()).result, S_OK);
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_STREQ(Get(list, 0x0002, 0x0010)->GetVRText(), "UI");
    const CDcmObj_Item* name = Get(list, 0x0010, 0x0010);
    EXPECT_EQ(name->GetVR(), DCMOBJ_VR_PN);
    EXPECT_STREQ(name->GetVRText(), "") << "an implicit VR read leaves the VR text empty";
    EXPECT_EQ(Text(name), "Doe^John");
    EXPECT_EQ(Get(list, 0x0019, 0x1001)->GetVR(), DCMOBJ_VR_UN);
}

// Without a file meta, the bytes are read as an explicit data set; the PN's trailing blank is
// trimmed, so "Doe " becomes "Doe".
TEST(StreamReader, ShortBufferIsABareExplicitDataSet)
{
    DicomBytes bytes;
    bytes.Short(0x0008, 0x0060, "CS", "CT").Short(0x0010, 0x0010, "PN", "Doe ");
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes()).result, S_OK);
    EXPECT_EQ(Text(Get(list, 0x0010, 0x0010)), "Doe");
}

// The read is refused with E_INVALIDARG, and the item added beforehand is gone, so the list is
// cleared even though nothing is read.
TEST(StreamReader, Part10FileInImplicitModeIsRefused)
{
    DicomBytes bytes;
    bytes.FileMeta("1.2.840.10008.1.2.1").Short(0x0008, 0x0060, "CS", "CT");
    CDcmObj_ItemList list;
    list.AddNew();
    EXPECT_EQ(ReadInto(list, bytes.Bytes(), DCMOBJ_STREAM_IMPLICIT_LE).result, E_INVALIDARG);
    EXPECT_TRUE(list.IsEmpty());
}

// The three file meta elements are kept, and then the data set fails to read with E_FAIL.
TEST(StreamReader, BigEndianDataSetFailsAfterItsFileMeta)
{
    DicomBytes bytes;
    bytes.FileMeta("1.2.840.10008.1.2.2").Short(0x0800, 0x6000, "CS", "CT");
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes()).result, E_FAIL);
    EXPECT_EQ(list.GetCount(), 3);
}

// Cutting 100 bytes from the 400-byte UT value makes the read fail. Elements completed before the
// cut stay in the list, and the cut element is not added.
TEST(StreamReader, TruncatedStreamKeepsTheElementsBeforeTheCut)
{
    DicomBytes bytes;
    bytes.FileMeta("1.2.840.10008.1.2.1").Short(0x0008, 0x0060, "CS", "CT").Long(0x0008, 0x1030, "UT",
                                                                                 std::string(400, 'x'));
    bytes.Bytes().resize(bytes.Size() - 100);
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes()).result, E_FAIL);
    EXPECT_NE(Get(list, 0x0002, 0x0002), nullptr);
    EXPECT_NE(Get(list, 0x0008, 0x0060), nullptr);
    EXPECT_EQ(Get(list, 0x0008, 0x1030), nullptr);
}

// vr is the two-letter VR text written into the explicit header.
struct TrimCase {
    const char* label;
    const char* vr;
    std::string value;
    std::string expected;
};

class StreamReaderTrim : public testing::TestWithParam<TrimCase> {};

// Besides the trimmed text and length, every byte from the new end up to two past the original
// length must be NUL. So the reader zeroes what it trims and holds at least two NUL bytes past the
// original value.
TEST_P(StreamReaderTrim, RemovesThePadOfItsVR)
{
    const TrimCase& c = GetParam();
    DicomBytes bytes;
    bytes.Short(0x0008, 0x0008, c.vr, c.value);
    CDcmObj_ItemList list;
    ASSERT_EQ(ReadInto(list, bytes.Bytes()).result, S_OK);
    const CDcmObj_Item* item = list.GetHead();
    EXPECT_EQ(Text(item), c.expected);
    EXPECT_EQ(item->GetLength(), c.expected.size());
    ASSERT_NE(item->GetValue(), nullptr);
    for (std::size_t i = c.expected.size(); i < c.value.size() + 2; ++i)
        EXPECT_EQ(item->GetValue()[i], 0) << "removed bytes become NUL at " << i;
}

// CS, LO and SH lose blanks at both ends, PN loses only trailing ones, and TM keeps its blank. UI
// loses a trailing NUL but keeps blanks, and a value of only blanks becomes empty.
INSTANTIATE_TEST_SUITE_P(
    Rules, StreamReaderTrim,
    testing::Values(TrimCase{"CodeStringBothEnds", "CS", "  DERIVED\\SECONDARY  ", "DERIVED\\SECONDARY"},
                    TrimCase{"LongStringBothEnds", "LO", " A B ", "A B"},
                    TrimCase{"PersonNameTrailingOnly", "PN", " Doe ", " Doe"},
                    TrimCase{"TimeKeepsItsSpace", "TM", "120000 ", "120000 "},
                    TrimCase{"UidTrailingNul", "UI", std::string("1.2.3\0", 6), "1.2.3"},
                    TrimCase{"UidKeepsSpaces", "UI", "1.2 ", "1.2 "},
                    TrimCase{"OnlySpacesBecomeEmpty", "SH", "    ", ""}),
    [](const testing::TestParamInfo<TrimCase>& info) { return info.param.label; });

TEST(StreamReader, StopsAtTopLevelPixelDataWithItsFileOffset)
{
    DicomBytes bytes;
    bytes.FileMeta("1.2.840.10008.1.2.1").Short(0x0028, 0x0010, "US", "\x02\x00");
    bytes.LongHeader(0x7FE0, 0x0010, "OW", 8).Raw("pixels!!").Short(0xFFFC, 0xFFFC, "OB", "");
    // The trailing empty element takes 8 bytes of header and the pixel value 8 bytes, so
    // subtracting both from the size gives the offset of the first pixel byte.
    const int pixelOffset = static_cast<int>(bytes.Size()) - 8 - 8;
    CDcmObj_ItemList list;
    const ReadResult read = ReadInto(list, bytes.Bytes());
    EXPECT_EQ(read.result, S_OK);
    const CDcmObj_Item* pixels = list.GetTail();
    EXPECT_EQ(pixels->GetGroup(), 0x7FE0);
    EXPECT_EQ(pixels->GetLength(), 8u);
    // The pixel value is not loaded; the item keeps only its length and the offset of its value in
    // the stream.
    EXPECT_EQ(pixels->GetValue(), nullptr);
    EXPECT_EQ(pixels->GetValueOffset(), pixelOffset);
    EXPECT_EQ(read.position, pixelOffset) << "the cursor stays on the first pixel byte";
}

// Each item's stream offset is the position of its item tag, taken as the buffer size just before
// Item() is appended. After the sequence delimiter, reading continues at top level, giving three
// elements.
TEST(StreamReader, ReadsUndefinedLengthSequenceIntoItemsWithTheirOffsets)
{
    DicomBytes bytes;
    bytes.Short(0x0008, 0x0060, "CS", "SR").LongHeader(0x0040, 0xA730, "SQ", DicomBytes::kUndefined);
    const int firstItem = static_cast<int>(bytes.Size());
    bytes.Item().Short(0x0040, 0xA010, "CS", "CONTAINS").ItemEnd();
    const int secondItem = static_cast<int>(bytes.Size());
    bytes.Item().Short(0x0040, 0xA040, "CS", "TEXT").ItemEnd().SequenceEnd().Short(0x0040, 0xA491, "CS", "OK");

    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes()).result, S_OK);
    ASSERT_EQ(list.GetCount(), 3);
    const CDcmObj_Item* sequence = Get(list, 0x0040, 0xA730);
    ASSERT_EQ(sequence->GetSqItemCount(), 2);
    POSITION position = nullptr;
    const CDcmObj_SqItem* first = sequence->GetFirstSqItem(position);
    const CDcmObj_SqItem* second = sequence->GetNextSqItem(position);
    EXPECT_EQ(first->GetStreamOffset(), firstItem);
    EXPECT_EQ(second->GetStreamOffset(), secondItem);
    EXPECT_EQ(Text(Get(*first, 0x0040, 0xA010)), "CONTAINS");
    EXPECT_EQ(Text(Get(*second, 0x0040, 0xA040)), "TEXT");
    EXPECT_EQ(Text(Get(list, 0x0040, 0xA491)), "OK");
}

TEST(StreamReader, ReadsDefinedLengthSequenceAndItems)
{
    DicomBytes item;
    item.Short(0x0008, 0x0100, "SH", "113704");
    DicomBytes bytes;
    // The sequence length counts the 8-byte item header plus the item's content, while the item's
    // own length counts only the content. The reader must therefore end both exactly before
    // (0040,A050).
    bytes.LongHeader(0x0040, 0xA043, "SQ", static_cast<std::uint32_t>(8 + item.Size()))
        .Item(static_cast<std::uint32_t>(item.Size()))
        .Raw(std::string(item.Bytes().begin(), item.Bytes().end()))
        .Short(0x0040, 0xA050, "CS", "SEPARATE");
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes()).result, S_OK);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetHead()->GetSqItemCount(), 1);
    EXPECT_EQ(Text(list.GetTail()), "SEPARATE");
}

// The sequence's 8 bytes hold only an empty item, which adds no item; the sequence keeps its
// length of 8, and reading goes on after it.
TEST(StreamReader, ZeroLengthItemAddsNoItem)
{
    DicomBytes bytes;
    bytes.LongHeader(0x0008, 0x1115, "SQ", 8).Item(0).Short(0x0008, 0x1030, "LO", "after");
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes()).result, S_OK);
    EXPECT_EQ(list.GetHead()->GetSqItemCount(), 0);
    EXPECT_EQ(list.GetHead()->GetLength(), 8u);
    EXPECT_EQ(Text(list.GetTail()), "after");
}

// The (0008,0000) group length is read and dropped, leaving only (0008,0060).
TEST(StreamReader, DropsGroupLengths)
{
    DicomBytes bytes;
    bytes.Short(0x0008, 0x0000, "UL", "\x0a\0\0\0").Short(0x0008, 0x0060, "CS", "CT");
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes()).result, S_OK);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead()->GetElement(), 0x0060);
}

// An unknown VR is stored as UN with its text kept, and it is read with a 12-byte header and a
// 32-bit length. The PN after it reads correctly only if exactly those bytes were consumed.
TEST(StreamReader, UnknownVRIsReadAsUNWithALongLength)
{
    DicomBytes bytes;
    bytes.Long(0x0009, 0x1010, "XX", "abcd").Short(0x0010, 0x0010, "PN", "Doe");
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes()).result, S_OK);
    EXPECT_EQ(list.GetHead()->GetVR(), DCMOBJ_VR_UN);
    EXPECT_STREQ(list.GetHead()->GetVRText(), "XX");
    EXPECT_EQ(Text(list.GetTail()), "Doe");
}

// dcmdump and pydicom read such items: the delimiter ends the item's elements, the rest is skipped.
TEST(StreamReader, SkipsTheRestOfADefinedItemAfterAnItemDelimiter)
{
    DicomBytes bytes;
    bytes.LongHeader(0x0008, 0x1115, "SQ", 8 + 34)
        .Item(34)
        .Short(0x0008, 0x1150, "UI", "1.2.3.45")  // 8 + 8 bytes, read
        .ItemEnd()                                 // 8 bytes, ends the elements
        .Short(0x0008, 0x0060, "CS", "CT")         // 8 + 2 bytes, skipped with the rest of the item
        .Short(0x0010, 0x0010, "PN", "Doe");       // after the sequence
    CDcmObj_ItemList list;
    const ReadResult read = ReadInto(list, bytes.Bytes());
    ASSERT_EQ(read.result, S_OK);
    // Position equals the buffer size, so the skipped 10-byte element counts as consumed rather
    // than being left for the top level.
    EXPECT_EQ(read.position, static_cast<int>(bytes.Size()));
    ASSERT_EQ(list.GetCount(), 2);
    ASSERT_EQ(list.GetHead()->GetSqItemCount(), 1);
    POSITION at = nullptr;
    const CDcmObj_SqItem* item = list.GetHead()->GetFirstSqItem(at);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetCount(), 1);
    EXPECT_EQ(Text(Get(*item, 0x0008, 0x1150)), "1.2.3.45");
    EXPECT_EQ(Get(*item, 0x0008, 0x0060), nullptr);
    EXPECT_EQ(Text(list.GetTail()), "Doe");
}

struct MalformedCase {
    const char* label;
    DicomBytes bytes;
};

class StreamReaderMalformed : public testing::TestWithParam<MalformedCase> {};

// Each row must end in E_FAIL, and ReadInto still checks that cursor and position stayed in step.
TEST_P(StreamReaderMalformed, FailsWithoutReadingPastTheBuffer)
{
    // The bytes are copied because ReadInto needs a mutable vector and GetParam is const.
    std::vector<BYTE> bytes = GetParam().bytes.Bytes();
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes).result, E_FAIL);
}

MalformedCase Case(const char* label, DicomBytes bytes)
{
    return {label, std::move(bytes)};
}

// Lengths in the rows: in DefinedItemLongerThanItsSequence, the item claims 100 bytes inside an
// 18-byte sequence. In SequenceDelimiterInsideDefinedItem, the 26-byte sequence is an 8-byte item
// header plus the item's 18 bytes, of which the delimiter takes 8.
INSTANTIATE_TEST_SUITE_P(
    Streams, StreamReaderMalformed,
    testing::Values(
        Case("SequenceDelimiterInDefinedSequence",
             DicomBytes().LongHeader(0x0008, 0x1115, "SQ", 16).Item(0).SequenceEnd()),
        Case("ItemDelimiterWhereAnItemShouldBegin",
             DicomBytes().LongHeader(0x0008, 0x1115, "SQ", DicomBytes::kUndefined).ItemEnd().SequenceEnd()),
        Case("SequenceWithoutDelimiter",
             DicomBytes().LongHeader(0x0008, 0x1115, "SQ", DicomBytes::kUndefined).Item(0)),
        Case("ItemWithoutDelimiter", DicomBytes()
                                         .LongHeader(0x0008, 0x1115, "SQ", DicomBytes::kUndefined)
                                         .Item()
                                         .Short(0x0008, 0x0060, "CS", "CT")),
        Case("SequenceContentIsNotItems",
             DicomBytes().LongHeader(0x0008, 0x1115, "SQ", 10).Short(0x0008, 0x0060, "CS", "CT")),
        Case("DefinedSequenceLongerThanTheStream", DicomBytes().LongHeader(0x0008, 0x1115, "SQ", 1000).Item(0)),
        Case("DefinedItemLongerThanItsSequence",
             DicomBytes().LongHeader(0x0008, 0x1115, "SQ", 18).Item(100).Short(0x0008, 0x0060, "CS", "CT")),
        Case("ValueLongerThanTheStream", DicomBytes().LongHeader(0x0008, 0x1030, "UT", 100).Raw("short")),
        Case("ValueAboveTheReadLimit",
             DicomBytes().Long(0x0009, 0x1000, "OB", std::string(DcmObjStreamReader::kMaxValueLength + 2, 'v'))),
        Case("UndefinedLengthOutsideASequence", DicomBytes().LongHeader(0x0009, 0x1000, "UN", DicomBytes::kUndefined)),
        Case("GroupLengthAtTheEnd", DicomBytes().Short(0x0008, 0x0000, "UL", "\0\0\0\0")),
        Case("StrayItemDelimiterAtTopLevel",
             DicomBytes().Short(0x0008, 0x0060, "CS", "CT").ItemEnd().Short(0x0010, 0x0010, "PN", "Doe")),
        Case("SequenceDelimiterInsideDefinedItem", DicomBytes()
                                                       .LongHeader(0x0008, 0x1115, "SQ", 26)
                                                       .Item(18)
                                                       .SequenceEnd()
                                                       .Short(0x0008, 0x0060, "CS", "CT")
                                                       .Short(0x0010, 0x0010, "PN", "Doe"))),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.label; });

// 100000 nested sequences, each with an open item, must fail with E_FAIL instead of descending
// that far.
TEST(StreamReader, RefusesNestingBeyondItsLimitWithoutExhaustingTheStack)
{
    constexpr int kDepth = 100000;
    DicomBytes bytes;
    for (int i = 0; i < kDepth; ++i)
        bytes.LongHeader(0x0040, 0xA730, "SQ", DicomBytes::kUndefined).Item();
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes()).result, E_FAIL);
}

// Exactly kMaxSequenceDepth nested sequences with a leaf at the bottom still read, so the limit
// itself is allowed.
TEST(StreamReader, ReadsNestingUpToItsLimit)
{
    DicomBytes bytes;
    for (int i = 0; i < DcmObjStreamReader::kMaxSequenceDepth; ++i)
        bytes.LongHeader(0x0040, 0xA730, "SQ", DicomBytes::kUndefined).Item();
    bytes.Long(0x0040, 0xA160, "UT", "leaf");
    for (int i = 0; i < DcmObjStreamReader::kMaxSequenceDepth; ++i)
        bytes.ItemEnd().SequenceEnd();
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes()).result, S_OK);
}

TEST(StreamReader, LooksForDicmOnlyAtTheStartOfTheStream)
{
    // An item whose content has "DICM" at its bytes 128 to 131 is read as elements, not as a preamble.
    DicomBytes content;
    content.Long(0x0009, 0x1010, "OB", std::string(120, 'p') + "DICM" + std::string(4, 'q'));
    DicomBytes bytes;
    bytes.LongHeader(0x0008, 0x1115, "SQ", DicomBytes::kUndefined)
        .Item()
        .Raw(std::string(content.Bytes().begin(), content.Bytes().end()))
        .ItemEnd()
        .SequenceEnd();
    CDcmObj_ItemList list;
    ASSERT_EQ(ReadInto(list, bytes.Bytes()).result, S_OK);
    POSITION position = nullptr;
    const CDcmObj_SqItem* item = list.GetHead()->GetFirstSqItem(position);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetCount(), 1);
    // The OB value is 120 + 4 + 4 = 128 bytes, so the whole value, "DICM" included, stayed one
    // element.
    EXPECT_EQ(item->GetHead()->GetLength(), 128u);
}

// Cursor, position and remaining start at the item, which follows the 10-byte CS element. The
// recorded stream offset is that absolute position, and the item consumes the rest of the buffer.
TEST(StreamReader, ReadsAnItemOnItsOwn)
{
    DicomBytes bytes;
    bytes.Short(0x0008, 0x0060, "CS", "CT");
    const int itemOffset = static_cast<int>(bytes.Size());
    bytes.Item().Short(0x0004, 0x1430, "CS", "PATIENT").ItemEnd();
    BYTE* cursor = bytes.Bytes().data() + itemOffset;
    int position = itemOffset;
    UINT remaining = static_cast<UINT>(bytes.Size()) - itemOffset;
    CDcmObj_SqItem item;
    EXPECT_EQ(item.ReadItem(&cursor, &position, &remaining, 1), S_OK);
    EXPECT_EQ(item.GetStreamOffset(), itemOffset);
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(Text(item.GetHead()), "PATIENT");
}

// A null cursor, explicit big endian and mode 7 are each refused with E_INVALIDARG before anything
// is consumed.
TEST(StreamReader, RefusesNullCursorsAndModes)
{
    CDcmObj_ItemList list;
    int position = 0;
    UINT remaining = 10;
    EXPECT_EQ(list.Read(nullptr, &position, &remaining, 1, FALSE, FALSE), E_INVALIDARG);
    DicomBytes bytes;
    bytes.Short(0x0008, 0x0060, "CS", "CT");
    BYTE* cursor = bytes.Bytes().data();
    remaining = static_cast<UINT>(bytes.Size());
    CDcmObj_Item item;
    EXPECT_EQ(item.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_BE, FALSE, FALSE), E_INVALIDARG);
    EXPECT_EQ(item.Read(&cursor, &position, &remaining, 7, FALSE, FALSE), E_INVALIDARG);
    EXPECT_EQ(position, 0) << "nothing consumed";
    EXPECT_EQ(item.Read(&cursor, &position, &remaining, 3, FALSE, FALSE), S_OK) << "mode 3 reads as explicit";
}

// A pixel data element read on its own leaves its value unloaded. ReadPixelData with 0 is refused;
// with 1 it loads the four bytes and follows them with two NUL bytes, as the six-byte compare
// shows.
TEST(StreamReader, ReadsPixelDataLeftInTheStream)
{
    DicomBytes bytes;
    bytes.LongHeader(0x7FE0, 0x0010, "OB", 4).Raw("\x01\x02\x03\x04");
    BYTE* cursor = bytes.Bytes().data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.Size());
    CDcmObj_Item pixels;
    ASSERT_EQ(pixels.Read(&cursor, &position, &remaining, 1, FALSE, FALSE), S_OK);
    EXPECT_EQ(pixels.GetValue(), nullptr);
    EXPECT_EQ(pixels.ReadPixelData(&cursor, &position, &remaining, 0), E_INVALIDARG);
    EXPECT_EQ(pixels.ReadPixelData(&cursor, &position, &remaining, 1), S_OK);
    ASSERT_NE(pixels.GetValue(), nullptr);
    EXPECT_EQ(std::memcmp(pixels.GetValue(), "\x01\x02\x03\x04\0\0", 6), 0);
    EXPECT_EQ(remaining, 0u);
}

}  // namespace
}  // namespace Dicom::DicomObjects
