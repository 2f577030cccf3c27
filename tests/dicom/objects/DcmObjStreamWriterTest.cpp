// Writing data sets as explicit VR little endian: the Part 10 header, padding, sequences, limits.
#include "DicomBytes.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Dicom::DicomObjects {
namespace {

using Testing::DicomBytes;

// Holds the HRESULT of a write together with the bytes it put out, already cut to the length
// written.
struct Written {
    HRESULT result;
    std::vector<BYTE> bytes;
};

// Writes into a buffer of exactly capacity bytes; the bytes written are returned.
Written WriteList(const CDcmObj_ItemList& list, std::size_t capacity, DCMOBJ_STREAM_MODE mode = 1)
{
    // The buffer has one byte more than capacity, all filled with 0xCC, and the writer is told
    // only capacity. A write past the allowed room would therefore change that last byte.
    std::vector<BYTE> buffer(capacity + 1, 0xCC);  // one guard byte past the capacity
    BYTE* cursor = buffer.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(capacity);
    const HRESULT result = list.Write(&cursor, &position, &remaining, mode);
    // Write must move the cursor, the position and the remaining count together. The cursor
    // advances by exactly position bytes, and position plus remaining still equals capacity.
    EXPECT_EQ(cursor - buffer.data(), position);
    EXPECT_EQ(position + remaining, capacity);
    EXPECT_EQ(buffer[capacity], 0xCC) << "nothing written past the buffer";
    // Drops the unused tail, so the returned bytes are exactly what Write produced, even after a
    // failed write.
    buffer.resize(static_cast<std::size_t>(position));
    return {result, buffer};
}

int Measure(const CDcmObj_ItemList& list)
{
    // Starts at -1 so that a call which leaves the output untouched does not read as a length of
    // zero.
    int length = -1;
    EXPECT_EQ(list.GetEncodedLength(1, &length), S_OK);
    return length;
}

Written WriteMeasured(const CDcmObj_ItemList& list)
{
    const int length = Measure(list);
    // The 64 spare bytes mean the write never fails for lack of room. A writer that puts out more
    // or fewer bytes than it measured then shows up in the size check below.
    Written written = WriteList(list, static_cast<std::size_t>(length) + 64);
    EXPECT_EQ(written.result, S_OK);
    EXPECT_EQ(written.bytes.size(), static_cast<std::size_t>(length)) << "the measure equals the bytes written";
    return written;
}

void Add(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr, const std::string& value)
{
    // The length comes from the string's size, so values with embedded NUL bytes, such as the
    // two-byte OB "\0\1", keep all their bytes.
    list.AddNew()->Set(group, element, vr, static_cast<UINT>(value.size()), value.data());
}

TEST(StreamWriter, WritesPart10HeaderWithTheFileMetaGroupLength)
{
    CDcmObj_ItemList list;
    Add(list, 0x0002, 0x0001, DCMOBJ_VR_OB, std::string("\0\1", 2));
    Add(list, 0x0002, 0x0002, DCMOBJ_VR_UI, "1.2.840.10008.5.1.4.1.1.7");
    Add(list, 0x0002, 0x0010, DCMOBJ_VR_UI, "1.2.840.10008.1.2.1");
    Add(list, 0x0008, 0x0016, DCMOBJ_VR_UI, "1.2.840.10008.5.1.4.1.1.7");
    const Written written = WriteMeasured(list);

    // (0002,0001) 12 + 2; (0002,0002) 8 + 26; (0002,0010) 8 + 20.
    const std::uint32_t groupLength = 14 + 34 + 28;
    DicomBytes expected;
    // The list holds no (0002,0000), so the writer inserts it after the preamble. Its UL value
    // counts only the group 0002 elements, not the (0008,0016) that follows them.
    expected.Preamble().Short(0x0002, 0x0000, "UL", std::string(reinterpret_cast<const char*>(&groupLength), 4));
    ASSERT_GE(written.bytes.size(), expected.Size());
    EXPECT_TRUE(std::equal(expected.Bytes().begin(), expected.Bytes().end(), written.bytes.begin()));
    // 144 is the 128-byte preamble, the 4 bytes "DICM" and the 12-byte group length element. Then
    // come the group's 76 bytes, and (0008,0016) as an 8-byte header plus its 26-byte padded
    // value.
    EXPECT_EQ(written.bytes.size(), 144u + groupLength + 8 + 26);
}

struct PadCase {
    const char* label;
    DCMOBJ_VR vr;
    std::string value;
    char pad;
};

class StreamWriterPadding : public testing::TestWithParam<PadCase> {};

TEST_P(StreamWriterPadding, OddValuesGetThePadOfTheirVR)
{
    const PadCase& c = GetParam();
    CDcmObj_ItemList list;
    Add(list, 0x0009, 0x0010, c.vr, c.value);
    const Written written = WriteMeasured(list);
    // OB has the 12-byte long header: tag, VR, two reserved bytes and a 32-bit length. UI and LO
    // have the 8-byte short header with a 16-bit length.
    const bool longLength = c.vr == DCMOBJ_VR_OB;
    const std::size_t header = longLength ? 12 : 8;
    ASSERT_EQ(written.bytes.size(), header + c.value.size() + 1);
    // The length field starts at byte 6 in a short header and at byte 8 in a long one. Only its
    // low byte is compared; for these values it holds the whole padded length, for example 6 for
    // "1.2.3".
    EXPECT_EQ(written.bytes[header - (longLength ? 4 : 2)], c.value.size() + 1) << "the length field is even";
    EXPECT_EQ(written.bytes.back(), static_cast<BYTE>(c.pad));
}

INSTANTIATE_TEST_SUITE_P(VRs, StreamWriterPadding,
                         testing::Values(PadCase{"Uid", DCMOBJ_VR_UI, "1.2.3", '\0'},
                                         PadCase{"LongString", DCMOBJ_VR_LO, "abcde", ' '},
                                         PadCase{"OtherBytes", DCMOBJ_VR_OB, "abc", '\0'}),
                         [](const testing::TestParamInfo<PadCase>& info) { return info.param.label; });

TEST(StreamWriter, WritesSequencesWithUndefinedLengthAndDelimiters)
{
    CDcmObj_ItemList empty;
    empty.AddNew()->Set(0x0008, 0x1115, DCMOBJ_VR_SQ, 0, nullptr);
    // A zero-length sequence is written as its 12-byte header alone, with no delimiter.
    EXPECT_EQ(WriteMeasured(empty).bytes.size(), 12u);

    CDcmObj_ItemList undefinedEmpty;
    undefinedEmpty.AddNew()->Set(0x0008, 0x1115, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    // An undefined-length sequence with no items still gets its 8-byte sequence delimiter: 12 + 8
    // = 20.
    EXPECT_EQ(WriteMeasured(undefinedEmpty).bytes.size(), 20u);

    CDcmObj_ItemList withItem;
    CDcmObj_Item* sequence = withItem.AddNew();
    sequence->Set(0x0028, 0x3010, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    Add(*sequence->AddSqItem(), 0x0028, 0x3002, DCMOBJ_VR_US, std::string("\x01\x00", 2));
    const Written written = WriteMeasured(withItem);
    DicomBytes expected;
    expected.LongHeader(0x0028, 0x3010, "SQ", DicomBytes::kUndefined)
        .Item()
        .Short(0x0028, 0x3002, "US", std::string("\x01\x00", 2))
        .ItemEnd()
        .SequenceEnd();
    EXPECT_EQ(written.bytes, expected.Bytes());
    // The total is 12 for the sequence header, 8 for the item tag, 10 for the US element, 8 for
    // the item delimiter and 8 for the sequence delimiter. The item is written with undefined
    // length and closed by its delimiter.
    EXPECT_EQ(written.bytes.size(), 46u);
}

TEST(StreamWriter, WritesPixelDataAsItsHeaderAlone)
{
    CDcmObj_ItemList list;
    // A length is set but no value is given. At top level the writer emits only the header
    // carrying 524288, and the pixel bytes follow from the caller.
    list.AddNew()->Set(0x7FE0, 0x0010, DCMOBJ_VR_OW, 524288, nullptr);
    const Written written = WriteMeasured(list);
    DicomBytes expected;
    expected.LongHeader(0x7FE0, 0x0010, "OW", 524288);
    EXPECT_EQ(written.bytes, expected.Bytes());
}

// An icon image (PS3.3 F.7) keeps its pixel data inside the item: only the top-level one is the caller's.
TEST(StreamWriter, WritesPixelDataInsideAnItemWhole)
{
    CDcmObj_ItemList list;
    CDcmObj_Item* icons = list.AddNew();
    icons->Set(0x0088, 0x0200, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    CDcmObj_SqItem* icon = icons->AddSqItem();
    Add(*icon, 0x0028, 0x0010, DCMOBJ_VR_US, std::string("\x01\x00", 2));
    Add(*icon, 0x7FE0, 0x0010, DCMOBJ_VR_OB, "abc");
    // This top-level pixel data comes after the sequence and is written as its header alone, with
    // length 8.
    list.AddNew()->Set(0x7FE0, 0x0010, DCMOBJ_VR_OW, 8, nullptr);

    const Written written = WriteMeasured(list);
    DicomBytes expected;
    expected.LongHeader(0x0088, 0x0200, "SQ", DicomBytes::kUndefined)
        .Item()
        .Short(0x0028, 0x0010, "US", std::string("\x01\x00", 2))
        .Long(0x7FE0, 0x0010, "OB", std::string("abc\0", 4))
        .ItemEnd()
        .SequenceEnd()
        .LongHeader(0x7FE0, 0x0010, "OW", 8);
    EXPECT_EQ(written.bytes, expected.Bytes());
    int itemLength = 0;
    EXPECT_EQ(icon->GetEncodedLength(1, &itemLength), S_OK);
    // The item's encoded length counts its own tag and delimiter. That is 8 for the item tag, 10
    // for the US element, 12 + 4 for the OB element with "abc" padded to 4, and 8 for the item
    // delimiter: 42 in all.
    EXPECT_EQ(itemLength, 8 + 10 + 16 + 8);

    std::vector<BYTE> bytes = written.bytes;
    CDcmObj_ItemList reread;
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    ASSERT_EQ(reread.Read(&cursor, &position, &remaining, 1, FALSE, FALSE), S_OK);
    POSITION at = nullptr;
    const CDcmObj_SqItem* rereadIcon = reread.GetHead()->GetFirstSqItem(at);
    ASSERT_NE(rereadIcon, nullptr);
    const CDcmObj_Item* pixels = rereadIcon->GetTail();
    // The pad byte written for the odd OB value comes back as part of the value, so the length is
    // 4, not 3.
    ASSERT_EQ(pixels->GetLength(), 4u);
    EXPECT_EQ(std::memcmp(pixels->GetValue(), "abc", 3), 0);
}

TEST(StreamWriter, WritesTheTagItHoldsForGroup7FE1)
{
    CDcmObj_ItemList list;
    // Group 7FE1 gets no pixel data handling. Its value is written after its header like any other
    // element, 12 + 4 bytes.
    Add(list, 0x7FE1, 0x0010, DCMOBJ_VR_OB, "abcd");
    DicomBytes expected;
    expected.Long(0x7FE1, 0x0010, "OB", "abcd");
    EXPECT_EQ(WriteMeasured(list).bytes, expected.Bytes());
}

TEST(StreamWriter, AcceptsOnlyExplicitLittleEndianModes)
{
    CDcmObj_ItemList part10;
    Add(part10, 0x0002, 0x0001, DCMOBJ_VR_OB, std::string("\0\1", 2));
    // In mode 3, a list holding group 0002 elements is refused with E_INVALIDARG.
    EXPECT_EQ(WriteList(part10, 1000, 3).result, E_INVALIDARG);

    CDcmObj_ItemList bare;
    Add(bare, 0x0008, 0x0060, DCMOBJ_VR_CS, "CT");
    // Without group 0002 elements, mode 3 writes the same bytes as mode 1.
    const Written asMode3 = WriteList(bare, 1000, 3);
    EXPECT_EQ(asMode3.result, S_OK);
    EXPECT_EQ(asMode3.bytes, WriteList(bare, 1000, 1).bytes);
    // Write refuses mode 0 with E_FAIL, and measuring in mode 2 fails as well.
    EXPECT_EQ(WriteList(bare, 1000, 0).result, E_FAIL);
    int length = 0;
    EXPECT_EQ(bare.GetEncodedLength(2, &length), E_FAIL);
}

TEST(StreamWriter, StopsAtTheElementThatDoesNotFit)
{
    CDcmObj_ItemList list;
    Add(list, 0x0008, 0x0060, DCMOBJ_VR_CS, "CT");
    Add(list, 0x0010, 0x0010, DCMOBJ_VR_PN, "Doe^John");
    // The measure is 26: "CT" as 8 + 2, and "Doe^John" as 8 + 8. With 25 bytes the first element
    // fits, but the second needs 16 of the 15 left. The write fails and keeps the 10 bytes already
    // written.
    const Written written = WriteList(list, static_cast<std::size_t>(Measure(list)) - 1);
    EXPECT_EQ(written.result, E_FAIL);
    EXPECT_EQ(written.bytes.size(), 10u) << "the first element is written";
}

TEST(StreamWriter, ChecksTheCursorBeforeWritingTheFileHeader)
{
    CDcmObj_ItemList list;
    Add(list, 0x0002, 0x0001, DCMOBJ_VR_OB, std::string("\0\1", 2));
    int position = 0;
    UINT remaining = 1000;
    // Both a null pointer to the cursor and a null cursor fail, and position stays 0, so nothing
    // counts as written.
    EXPECT_TRUE(FAILED(list.Write(nullptr, &position, &remaining, 1)));
    BYTE* null = nullptr;
    EXPECT_TRUE(FAILED(list.Write(&null, &position, &remaining, 1)));
    EXPECT_EQ(position, 0);
    // 140 bytes hold the 132 of preamble and "DICM", but not the 12-byte group length element
    // after them, which would need 144 in all.
    EXPECT_EQ(WriteList(list, 140).result, E_INVALIDARG) << "room for the preamble but not the group length";
}

TEST(StreamWriter, RefusesAValueTooLongForA16BitLength)
{
    CDcmObj_ItemList list;
    CDcmObj_Item* item = list.AddNew();
    const std::string big(70000, 'x');
    // Read from an implicit stream, an LO value may be longer than an explicit 16-bit length can say.
    DicomBytes implicit;
    implicit.Implicit(0x0008, 0x1030, big);
    BYTE* cursor = implicit.Bytes().data();
    int position = 0;
    UINT remaining = static_cast<UINT>(implicit.Size());
    // Mode 0 reads the implicit element with its 32-bit length, so the 70000-byte value is taken
    // whole.
    ASSERT_EQ(item->Read(&cursor, &position, &remaining, 0, FALSE, FALSE), S_OK);
    ASSERT_EQ(item->GetLength(), 70000u);
    // An explicit LO length has 16 bits and holds at most 65535. So the write fails even though
    // 100000 bytes leave room.
    EXPECT_EQ(WriteList(list, 100000).result, E_FAIL);
}

TEST(StreamWriter, WrittenDataSetReadsBackTheSame)
{
    CDcmObj_ItemList list;
    Add(list, 0x0002, 0x0001, DCMOBJ_VR_OB, std::string("\0\1", 2));
    Add(list, 0x0002, 0x0010, DCMOBJ_VR_UI, "1.2.840.10008.1.2.1");
    Add(list, 0x0008, 0x0060, DCMOBJ_VR_CS, "SR");
    CDcmObj_Item* sequence = list.AddNew();
    sequence->Set(0x0040, 0xA730, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    CDcmObj_SqItem* item = sequence->AddSqItem();
    Add(*item, 0x0040, 0xA010, DCMOBJ_VR_CS, "CONTAINS");
    CDcmObj_Item* inner = item->AddNew();
    inner->Set(0x0040, 0xA043, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    Add(*inner->AddSqItem(), 0x0008, 0x0104, DCMOBJ_VR_LO, "Dose");
    Add(list, 0x0040, 0xA160, DCMOBJ_VR_UT, "text");

    Written written = WriteMeasured(list);
    CDcmObj_ItemList reread;
    BYTE* cursor = written.bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(written.bytes.size());
    ASSERT_EQ(reread.Read(&cursor, &position, &remaining, 1, FALSE, FALSE), S_OK);
    // A remaining count of 0 shows the reader consumed every written byte.
    EXPECT_EQ(remaining, 0u);
    // Five elements come back, as many as were added. So the (0002,0000) the writer inserts is not
    // among them, and the sequence sits at index 3.
    ASSERT_EQ(reread.GetCount(), 5);
    const CDcmObj_Item* readSequence = reread.GetAt(reread.FindIndex(3));
    ASSERT_EQ(readSequence->GetSqItemCount(), 1);
    POSITION itemPosition = nullptr;
    const CDcmObj_SqItem* readItem = readSequence->GetFirstSqItem(itemPosition);
    ASSERT_EQ(readItem->GetCount(), 2);
    // The item's last element is the nested sequence, and its single item came back too.
    EXPECT_EQ(readItem->GetTail()->GetSqItemCount(), 1);
}

}  // namespace
}  // namespace Dicom::DicomObjects
