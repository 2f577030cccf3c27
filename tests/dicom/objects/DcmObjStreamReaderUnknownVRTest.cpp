// Reading elements of unknown VR and undefined length as sequences of items (PS3.5 6.2.2, 7.5.1).
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/objects/DcmObjStreamReader.h"

#include "DicomBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Dicom::DicomObjects {
namespace {

using Testing::DicomBytes;

// Reads the whole of bytes from its start into list. Read takes the cursor, position and remaining
// count by pointer and moves them along, so they are locals here and only the HRESULT reaches the
// test. bytes must stay alive and unchanged during the call, because the cursor points into it.
HRESULT ReadInto(CDcmObj_ItemList& list, std::vector<BYTE>& bytes, DCMOBJ_STREAM_MODE mode, BOOL flat = FALSE)
{
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    return list.Read(&cursor, &position, &remaining, mode, flat, FALSE);
}

// Finds the element in list and returns GetLength bytes of its value, or an empty string when the
// element is missing or has no value. Nothing is trimmed here, so expecting "Doe" from a written
// "Doe " relies on the read dropping the trailing space.
std::string Text(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    POSITION position = nullptr;
    const CDcmObj_Item* item = list.Find(group, element, position);
    return item && item->GetValue() ? std::string(reinterpret_cast<const char*>(item->GetValue()), item->GetLength())
                                    : std::string();
}

// The header of an element of unknown VR with undefined length: a private tag in implicit VR, UN in explicit VR.
struct UnknownCase {
    const char* label;
    DCMOBJ_STREAM_MODE mode;
    // True writes an explicit (0012,0064) UN header. False writes the bare private tag (0009,1010)
    // with a 32-bit undefined length and no VR.
    bool explicitUN;
};

class UnknownVRSequence : public testing::TestWithParam<UnknownCase> {};

TEST_P(UnknownVRSequence, IsReadAsItemsAndTheDataSetGoesOn)
{
    DicomBytes bytes;
    if (GetParam().explicitUN)
        bytes.LongHeader(0x0012, 0x0064, "UN", DicomBytes::kUndefined);
    else
        bytes.U16(0x0009).U16(0x1010).U32(DicomBytes::kUndefined);
    // The items of an undefined-length UN are implicit VR whatever the data set's encoding.
    bytes.Item().Implicit(0x0008, 0x0100, "113100").Implicit(0x0008, 0x0104, "Basic ").ItemEnd();
    // The second item has a defined length of 8. That is exactly one implicit element with an
    // empty value: 4 bytes of tag plus 4 of length. So the item ends without an item delimiter,
    // and the sequence delimiter follows at once.
    bytes.Item(8).Implicit(0x0008, 0x0100, "").SequenceEnd();
    // The element after the sequence is in the data set's own encoding. Reading it correctly shows
    // that the reader went back to that encoding after the implicit items.
    if (GetParam().mode == DCMOBJ_STREAM_IMPLICIT_LE)
        bytes.Implicit(0x0010, 0x0010, "Doe ");
    else
        bytes.Short(0x0010, 0x0010, "PN", "Doe ");

    CDcmObj_ItemList list;
    ASSERT_EQ(ReadInto(list, bytes.Bytes(), GetParam().mode), S_OK);
    // There are two top-level elements: the unknown element, now a sequence, and (0010,0010). The
    // elements inside the items must not end up in this list.
    ASSERT_EQ(list.GetCount(), 2);
    const CDcmObj_Item* sequence = list.GetHead();
    EXPECT_EQ(sequence->GetVR(), DCMOBJ_VR_SQ);
    ASSERT_EQ(sequence->GetSqItemCount(), 2);
    POSITION position = nullptr;
    const CDcmObj_ItemList& first = *sequence->GetFirstSqItem(position);
    EXPECT_EQ(Text(first, 0x0008, 0x0100), "113100");
    EXPECT_EQ(Text(list, 0x0010, 0x0010), "Doe");
}

// Each case's label becomes the name of its test instance.
INSTANTIATE_TEST_SUITE_P(Encodings, UnknownVRSequence,
                         testing::Values(UnknownCase{"ImplicitPrivateTag", DCMOBJ_STREAM_IMPLICIT_LE, false},
                                         UnknownCase{"ExplicitUN", DCMOBJ_STREAM_EXPLICIT_LE, true}),
                         [](const testing::TestParamInfo<UnknownCase>& info) { return std::string(info.param.label); });

// A flat read lists the items' elements after the element; it can only take them in the stream's encoding.
TEST(UnknownVRSequenceFlat, ImplicitStreamListsTheItemsAfterTheElement)
{
    DicomBytes bytes;
    // In a flat read, the elements of the item land in the top-level list after the sequence
    // element. That is why Text finds (0008,0100) in list itself.
    bytes.U16(0x0009).U16(0x1010).U32(DicomBytes::kUndefined);
    bytes.Item().Implicit(0x0008, 0x0100, "113100").ItemEnd().SequenceEnd().Implicit(0x0010, 0x0010, "Doe ");
    CDcmObj_ItemList list;
    ASSERT_EQ(ReadInto(list, bytes.Bytes(), DCMOBJ_STREAM_IMPLICIT_LE, TRUE), S_OK);
    EXPECT_EQ(list.GetHead()->GetVR(), DCMOBJ_VR_SQ);
    EXPECT_EQ(Text(list, 0x0008, 0x0100), "113100");
    EXPECT_EQ(Text(list, 0x0010, 0x0010), "Doe");
}

TEST(UnknownVRSequenceFlat, ExplicitUNIsRefusedRatherThanMisread)
{
    DicomBytes bytes;
    // The items are implicit while the stream is explicit. A flat read cannot switch encodings for
    // them, so the whole read returns E_FAIL.
    bytes.LongHeader(0x0012, 0x0064, "UN", DicomBytes::kUndefined);
    bytes.Item().Implicit(0x0008, 0x0100, "113100").ItemEnd().SequenceEnd();
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes(), DCMOBJ_STREAM_EXPLICIT_LE, TRUE), E_FAIL);
}

TEST(UnknownVRSequenceLimits, NestingBeyondTheDepthCapIsRefused)
{
    DicomBytes bytes;
    // With <= the loop opens kMaxSequenceDepth + 1 levels, one more than the cap. Each header is
    // followed straight by an item opening, so the next header lies inside that item.
    for (int i = 0; i <= DcmObjStreamReader::kMaxSequenceDepth; ++i)
        bytes.U16(0x0009).U16(0x1010).U32(DicomBytes::kUndefined).Item();
    // Closes every level with an item delimiter and then a sequence delimiter. The stream is well
    // formed, and only its depth causes the failure.
    for (int i = 0; i <= DcmObjStreamReader::kMaxSequenceDepth; ++i)
        bytes.ItemEnd().SequenceEnd();
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes(), DCMOBJ_STREAM_IMPLICIT_LE), E_FAIL);
}

TEST(UnknownVRSequenceLimits, UndelimitedContentIsRefused)
{
    DicomBytes bytes;
    // The stream ends inside the first item, with neither an item delimiter nor a sequence
    // delimiter. The reader runs out of bytes before the undefined length is closed.
    bytes.LongHeader(0x0012, 0x0064, "UN", DicomBytes::kUndefined).Item().Implicit(0x0008, 0x0100, "113100");
    CDcmObj_ItemList list;
    EXPECT_EQ(ReadInto(list, bytes.Bytes(), DCMOBJ_STREAM_EXPLICIT_LE), E_FAIL);
}

}  // namespace
}  // namespace Dicom::DicomObjects
