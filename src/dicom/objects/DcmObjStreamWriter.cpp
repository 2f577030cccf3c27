// DcmObjStreamWriter: the DICOM stream encoding of PS3.5 7.1 and the PS3.10 file format, write side.
//
// Sequences and items are written with undefined length and closed by their delimiters (PS3.5 7.5);
// values of odd length get one pad byte (PS3.5 6.2). Sizes are computed in 64 bits, and every write
// checks the cursor and the free space before it writes anything.
#include "dicom/objects/DcmObjStreamWriter.h"

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <climits>
#include <cstring>

namespace Dicom::DicomObjects {

namespace {

constexpr UINT kPreambleLength = 128;
// For example, the preamble, "DICM" and (0002,0000) take 128 + 4 + 12 = 144 bytes.
constexpr UINT kFileHeaderLength = kPreambleLength + 4 + 12;  // preamble, "DICM", (0002,0000) UL
constexpr WORD kItemGroup = 0xFFFE;
constexpr WORD kItem = 0xE000;
constexpr WORD kItemDelimiter = 0xE00D;
constexpr WORD kSequenceDelimiter = 0xE0DD;
constexpr WORD kFileMetaGroup = 0x0002;
constexpr UINT kUndefinedLength = CDcmObj_Item::kUndefinedLength;
// The largest value that a 16-bit length field holds.
constexpr std::uint64_t kMaxShortLength = 0xFFFF;
constexpr std::uint64_t kMaxStreamLength = INT_MAX;  // positions are 32-bit signed

using Stream = DcmObjStreamWriter::Stream;
using Level = DcmObjStreamWriter::Level;

// CalcEncodedSize refuses the modes this rejects, so implicit VR streams are never written.
bool WritesExplicit(DCMOBJ_STREAM_MODE mode)
{
    return mode == DCMOBJ_STREAM_EXPLICIT_LE || mode == 3;
}

bool IsPixelData(WORD group, WORD element)
{
    return group == 0x7FE0 && element == 0x0010;
}

// Only the top-level pixel data is written as its header alone.
bool IsHeaderOnly(WORD group, WORD element, Level level)
{
    // Pixel data nested inside an item is written with its value.
    return level == Level::TopLevel && IsPixelData(group, element);
}

// Item tags and delimiters carry SQ in this model too, but have no items of their own.
bool IsSequenceWithContent(const CDcmObj_Item& item)
{
    return item.GetVR() == DCMOBJ_VR_SQ && item.GetGroup() != kItemGroup;
}

std::uint64_t EvenLength(UINT length)
{
    // Odd lengths round up, so 7 becomes 8 and 8 stays 8. The 64-bit sum keeps the largest odd
    // UINT from wrapping to 0, and an undefined length passes unchanged.
    return length == kUndefinedLength ? length : (static_cast<std::uint64_t>(length) + 1) & ~std::uint64_t{1};
}

bool Fits(const Stream& s, std::uint64_t count)
{
    // Also refuses a write that would carry the position past INT_MAX.
    return s.cursor && *s.cursor && s.position && s.remaining && *s.remaining >= count &&
           static_cast<std::uint64_t>(*s.position) + count <= kMaxStreamLength;
}

// No checks of its own: each caller here has passed Fits for the whole write first.
void Put(const Stream& s, const void* bytes, UINT count)
{
    std::memcpy(*s.cursor, bytes, count);
    *s.cursor += count;
    *s.position += static_cast<int>(count);
    *s.remaining -= count;
}

void PutU16(const Stream& s, std::uint64_t value)
{
    // Little endian, keeping only the low 16 bits of value.
    const BYTE bytes[2] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
    Put(s, bytes, 2);
}

void PutU32(const Stream& s, std::uint64_t value)
{
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                           static_cast<BYTE>(value >> 24)};
    Put(s, bytes, 4);
}

// An item tag or delimiter: group, element and a 32-bit length, no VR (PS3.5 7.5).
HRESULT PutItemTag(const Stream& s, WORD element, UINT length)
{
    if (!Fits(s, 8))
        return E_FAIL;
    PutU16(s, kItemGroup);
    PutU16(s, element);
    PutU32(s, length);
    return S_OK;
}

}  // namespace

HRESULT DcmObjStreamWriter::CalcEncodedSize(WORD group, WORD element, DCMOBJ_VR vr, UINT length,
                                            DCMOBJ_STREAM_MODE mode, std::uint64_t& size, Level level)
{
    size = 0;
    if (!WritesExplicit(mode))
        return E_INVALIDARG;
    // An undefined length carries no value bytes of its own.
    const std::uint64_t value = length == kUndefinedLength ? 0 : EvenLength(length);
    // For example, a CS value of 5 bytes gives 6 + 8 = 14 bytes, and an OB value of 3 bytes gives
    // 4 + 12 = 16. A sequence counts only its 12-byte header, and ElementLength adds its items.
    if (IsHeaderOnly(group, element, level))
        size = 12;
    else if (group == kItemGroup)
        size = vr == DCMOBJ_VR_SQ ? 8 : value + 8;  // no VR field, 32-bit length
    else if (vr == DCMOBJ_VR_SQ)
        size = 12;
    else if (HasLongLength(vr))
        size = value + 12;
    else
        size = value + 8;
    return S_OK;
}

HRESULT DcmObjStreamWriter::EncodeElement(WORD group, WORD element, DCMOBJ_VR vr, UINT length, const BYTE* value,
                                          Stream s, DCMOBJ_STREAM_MODE mode, Level level)
{
    std::uint64_t size = 0;
    if (FAILED(CalcEncodedSize(group, element, vr, length, mode, size, level)))
        return E_INVALIDARG;
    // The whole size is checked before any byte is written, so a refused element leaves the cursor
    // where it was.
    if (!Fits(s, size))
        return E_INVALIDARG;
    const std::uint64_t evenLength = EvenLength(length);
    // Item tags always have a 32-bit length field, like the VRs that HasLongLength accepts.
    const bool longLength = HasLongLength(vr) || group == kItemGroup;
    // For example, a short-length VR with 65535 bytes rounds to 65536, which the field cannot
    // hold.
    if (!longLength && evenLength > kMaxShortLength)
        return E_FAIL;  // a 16-bit length field cannot hold it
    // Sequences, undefined and zero lengths, and top-level pixel data write no value bytes.
    const bool writesValue =
        length != 0 && length != kUndefinedLength && vr != DCMOBJ_VR_SQ && !IsHeaderOnly(group, element, level);
    if (writesValue && !value)
        return E_FAIL;  // the length field would promise bytes that do not follow

    PutU16(s, group);
    PutU16(s, element);
    if (group != kItemGroup)
        Put(s, CDcmObj_Item::GetVRName(vr), 2);
    if (longLength) {
        // The two reserved bytes after a long-length VR are written as zero.
        if (group != kItemGroup)
            PutU16(s, 0);
        // Top-level pixel data still announces its padded length; the caller writes the value
        // bytes after this header.
        PutU32(s, evenLength);
    } else {
        PutU16(s, evenLength);
    }
    if (writesValue) {
        Put(s, value, length);
        // For example, a UI value of 5 bytes is padded with a NUL and a CS value of 5 bytes with a
        // space, giving 6 bytes each.
        if (length % 2 != 0) {
            BYTE pad = 0;
            CDcmObj_Item::WritePadByte(&pad, vr);
            Put(s, &pad, 1);
        }
    }
    return S_OK;
}

HRESULT DcmObjStreamWriter::ElementLength(const CDcmObj_Item& item, DCMOBJ_STREAM_MODE mode, Level level,
                                          std::uint64_t& length)
{
    if (FAILED(CalcEncodedSize(item.GetGroup(), item.GetElement(), item.GetVR(), item.GetLength(), mode, length,
                               level)))
        return E_FAIL;
    // An empty sequence counts as its 12-byte header alone, since WriteSequence writes it with
    // length 0 and no delimiter.
    if (!IsSequenceWithContent(item) || (item.GetSqItemCount() == 0 && item.GetLength() == 0))
        return S_OK;
    POSITION position = nullptr;
    for (const CDcmObj_SqItem* sqItem = item.GetFirstSqItem(position); sqItem;
         sqItem = item.GetNextSqItem(position)) {
        std::uint64_t itemLength = 0;
        if (FAILED(ItemLength(*sqItem, mode, itemLength)))
            return E_FAIL;
        length += itemLength;
    }
    // For example, a sequence with one item of 14 content bytes takes 12 + (8 + 14 + 8) + 8 = 50
    // bytes.
    length += 8;  // the sequence delimiter
    return S_OK;
}

HRESULT DcmObjStreamWriter::ItemLength(const CDcmObj_SqItem& item, DCMOBJ_STREAM_MODE mode, std::uint64_t& length)
{
    std::uint64_t content = 0;
    if (FAILED(DataSetLength(item, mode, Level::ItemContent, content)))
        return E_FAIL;
    // The item tag of undefined length, the content, and the item delimiter.
    length = 8 + content + 8;
    return S_OK;
}

HRESULT DcmObjStreamWriter::DataSetLength(const CDcmObj_ItemList& list, DCMOBJ_STREAM_MODE mode, Level level,
                                          std::uint64_t& length)
{
    length = 0;
    POSITION position = nullptr;
    const CDcmObj_Item* first = list.GetFirst(position);
    if (!first)
        return S_OK;
    // Counts the file header under the same condition as WriteDataSet, so the measured length
    // matches the bytes written.
    if (level == Level::TopLevel && first->GetGroup() == kFileMetaGroup && first->GetElement() == 0x0001)
        length = kFileHeaderLength;
    for (const CDcmObj_Item* item = first; item; item = list.GetNext(position)) {
        std::uint64_t elementLength = 0;
        if (FAILED(ElementLength(*item, mode, level, elementLength)))
            return E_FAIL;
        length += elementLength;
    }
    return S_OK;
}

HRESULT DcmObjStreamWriter::WriteSequence(const CDcmObj_Item& item, Stream s, DCMOBJ_STREAM_MODE mode)
{
    const bool empty = item.GetSqItemCount() == 0 && item.GetLength() == 0;
    // A refusal returns E_INVALIDARG for an empty sequence and E_FAIL otherwise.
    if (!WritesExplicit(mode) || !Fits(s, 12))
        return empty ? E_INVALIDARG : E_FAIL;
    PutU16(s, item.GetGroup());
    PutU16(s, item.GetElement());
    Put(s, "SQ", 2);
    PutU16(s, 0);
    // Non-empty sequences use an undefined length and end with the sequence delimiter.
    PutU32(s, empty ? 0 : kUndefinedLength);
    if (empty)
        return S_OK;
    POSITION position = nullptr;
    for (const CDcmObj_SqItem* sqItem = item.GetFirstSqItem(position); sqItem;
         sqItem = item.GetNextSqItem(position)) {
        if (FAILED(WriteItem(*sqItem, s, mode)))
            return E_FAIL;
    }
    return PutItemTag(s, kSequenceDelimiter, 0);
}

HRESULT DcmObjStreamWriter::WriteElement(const CDcmObj_Item& item, Stream s, DCMOBJ_STREAM_MODE mode, Level level)
{
    if (IsSequenceWithContent(item))
        return WriteSequence(item, s, mode);
    return EncodeElement(item.GetGroup(), item.GetElement(), item.GetVR(), item.GetLength(), item.GetValue(), s,
                         mode, level);
}

HRESULT DcmObjStreamWriter::WriteItem(const CDcmObj_SqItem& item, Stream s, DCMOBJ_STREAM_MODE mode)
{
    if (FAILED(PutItemTag(s, kItem, kUndefinedLength)))
        return E_FAIL;
    if (FAILED(WriteDataSet(item, s, mode, Level::ItemContent)))
        return E_FAIL;
    return PutItemTag(s, kItemDelimiter, 0);
}

HRESULT DcmObjStreamWriter::WriteFileHeader(const CDcmObj_ItemList& list, Stream s)
{
    // Only the header's own bytes are checked here; each element is checked as it is written.
    if (!Fits(s, kFileHeaderLength))
        return E_INVALIDARG;
    // (0002,0000) holds the encoded size of the group 0002 elements that follow it (PS3.10 7.1).
    std::uint64_t groupLength = 0;
    POSITION position = nullptr;
    // Sums the leading run of group 0002 elements and stops at the first element of another group.
    for (const CDcmObj_Item* item = list.GetFirst(position); item && item->GetGroup() == kFileMetaGroup;
         item = list.GetNext(position)) {
        std::uint64_t elementLength = 0;
        if (FAILED(ElementLength(*item, DCMOBJ_STREAM_EXPLICIT_LE, Level::TopLevel, elementLength)))
            return E_FAIL;
        groupLength += elementLength;
    }
    // (0002,0000) is a UL, whose value is 32 bits wide.
    if (groupLength > UINT_MAX)
        return E_FAIL;
    const BYTE preamble[kPreambleLength] = {};
    Put(s, preamble, kPreambleLength);
    Put(s, "DICM", 4);
    PutU16(s, kFileMetaGroup);
    PutU16(s, 0x0000);
    Put(s, "UL", 2);
    // UL has a 16-bit length field in explicit VR; here it holds 4, the size of the value that
    // follows.
    PutU16(s, 4);
    PutU32(s, groupLength);
    return S_OK;
}

HRESULT DcmObjStreamWriter::WriteDataSet(const CDcmObj_ItemList& list, Stream s, DCMOBJ_STREAM_MODE mode,
                                         Level level)
{
    POSITION position = nullptr;
    const CDcmObj_Item* first = list.GetFirst(position);
    if (!first)
        return S_OK;
    // Only a list whose first element is (0002,0001) gets a file header, and only in explicit VR
    // little endian.
    if (level == Level::TopLevel && first->GetGroup() == kFileMetaGroup && first->GetElement() == 0x0001) {
        if (mode != DCMOBJ_STREAM_EXPLICIT_LE)
            return E_INVALIDARG;
        const HRESULT header = WriteFileHeader(list, s);
        if (FAILED(header))
            return header;
    }
    // Stops at the first failure. Bytes already written stay in the buffer, with the cursor past
    // them.
    for (const CDcmObj_Item* item = first; item; item = list.GetNext(position)) {
        if (FAILED(WriteElement(*item, s, mode, level)))
            return E_FAIL;
    }
    return S_OK;
}

// The operations of the data model that write.

HRESULT CDcmObj_Item::CalcEncodedSize(WORD group, WORD element, DCMOBJ_VR vr, UINT length, DCMOBJ_STREAM_MODE mode,
                                      UINT* size)
{
    if (!size)
        return E_INVALIDARG;
    std::uint64_t wide = 0;
    const HRESULT result = DcmObjStreamWriter::CalcEncodedSize(group, element, vr, length, mode, wide);
    *size = wide > UINT_MAX ? 0 : static_cast<UINT>(wide);
    return SUCCEEDED(result) && wide > UINT_MAX ? E_FAIL : result;
}

HRESULT CDcmObj_Item::EncodeElement(WORD group, WORD element, DCMOBJ_VR vr, UINT length, const BYTE* value,
                                    BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode)
{
    return DcmObjStreamWriter::EncodeElement(group, element, vr, length, value, {cursor, position, remaining}, mode);
}

HRESULT CDcmObj_Item::WritePadByte(BYTE* out, DCMOBJ_VR vr)
{
    if (!out)
        return E_INVALIDARG;
    // PS3.5 6.2: binary and UID values are padded with NUL, text with a space.
    const bool nulPadded = vr == DCMOBJ_VR_OB || vr == DCMOBJ_VR_OF || vr == DCMOBJ_VR_OW || vr == DCMOBJ_VR_UI ||
                           vr == DCMOBJ_VR_UN;
    *out = nulPadded ? 0x00 : 0x20;
    return S_OK;
}

HRESULT CDcmObj_Item::GetEncodedLength(DCMOBJ_STREAM_MODE mode, UINT* length) const
{
    if (!length)
        return E_INVALIDARG;
    std::uint64_t wide = 0;
    // The element is measured at the top level, so pixel data counts as its 12-byte header only.
    if (FAILED(DcmObjStreamWriter::ElementLength(*this, mode, DcmObjStreamWriter::Level::TopLevel, wide)) ||
        wide > UINT_MAX)
        return E_FAIL;
    *length = static_cast<UINT>(wide);
    return S_OK;
}

HRESULT CDcmObj_Item::Write(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode) const
{
    return DcmObjStreamWriter::WriteElement(*this, {cursor, position, remaining}, mode,
                                            DcmObjStreamWriter::Level::TopLevel);
}

HRESULT CDcmObj_ItemList::GetEncodedLength(DCMOBJ_STREAM_MODE mode, int* length) const
{
    if (!length)
        return E_INVALIDARG;
    std::uint64_t wide = 0;
    // Limited to INT_MAX because stream positions are signed 32-bit.
    if (FAILED(DcmObjStreamWriter::DataSetLength(*this, mode, DcmObjStreamWriter::Level::TopLevel, wide)) ||
        wide > INT_MAX)
        return E_FAIL;
    *length = static_cast<int>(wide);
    return S_OK;
}

HRESULT CDcmObj_ItemList::Write(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode) const
{
    return DcmObjStreamWriter::WriteDataSet(*this, {cursor, position, remaining}, mode,
                                            DcmObjStreamWriter::Level::TopLevel);
}

HRESULT CDcmObj_SqItem::GetEncodedLength(DCMOBJ_STREAM_MODE mode, int* length) const
{
    if (!length)
        return E_INVALIDARG;
    std::uint64_t wide = 0;
    // The item tag, the content and the item delimiter must all fit within INT_MAX bytes.
    if (FAILED(DcmObjStreamWriter::ItemLength(*this, mode, wide)) || wide > INT_MAX)
        return E_FAIL;
    *length = static_cast<int>(wide);
    return S_OK;
}

HRESULT CDcmObj_SqItem::Write(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode) const
{
    return DcmObjStreamWriter::WriteItem(*this, {cursor, position, remaining}, mode);
}

}  // namespace Dicom::DicomObjects
