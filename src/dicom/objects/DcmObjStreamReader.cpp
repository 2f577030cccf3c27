// DcmObjStreamReader: the DICOM stream encoding of PS3.5 7.1 and the PS3.10 file format, read side.
//
// Every read advances the caller's cursor, position and remaining count together; inside a sequence
// or item the remaining count is a budget taken from the enclosing one. Every length read from the
// stream is checked against what remains before it is used. With VELTRASCOPE_DEBUG set, a read that
// fails says through the debug output where it stopped, at which tag, and what it expected and found.
#include "dicom/objects/DcmObjStreamReader.h"

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "platform/PlatformSinks.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace Dicom::DicomObjects {

namespace {

// The PS3.10 header is 128 preamble bytes followed by the four bytes "DICM", 132 bytes in all.
constexpr UINT kPreambleLength = 128;
constexpr UINT kPart10HeaderLength = kPreambleLength + 4;
// The shortest element header: a 4-byte tag followed by either a 2-byte VR and a 2-byte length
// (explicit) or a 4-byte length (implicit).
constexpr UINT kElementHeaderLength = 8;
constexpr WORD kItemGroup = 0xFFFE;
constexpr WORD kItem = 0xE000;
constexpr WORD kItemDelimiter = 0xE00D;
constexpr WORD kSequenceDelimiter = 0xE0DD;
constexpr WORD kFileMetaGroup = 0x0002;
constexpr WORD kTransferSyntaxElement = 0x0010;
constexpr WORD kPixelDataGroup = 0x7FE0;
constexpr WORD kPixelDataElement = 0x0010;
constexpr UINT kUndefinedLength = CDcmObj_Item::kUndefinedLength;

using Stream = DcmObjStreamReader::Stream;

// Little endian, with no bounds check of its own. Every caller here first makes sure that the
// bytes at offset lie within the remaining count.
WORD PeekU16(const Stream& s, UINT offset)
{
    const BYTE* p = *s.cursor + offset;
    return static_cast<WORD>(p[0] | p[1] << 8);
}

UINT PeekU32(const Stream& s, UINT offset)
{
    const BYTE* p = *s.cursor + offset;
    return static_cast<UINT>(p[0]) | static_cast<UINT>(p[1]) << 8 | static_cast<UINT>(p[2]) << 16 |
           static_cast<UINT>(p[3]) << 24;
}

// Consumes count bytes; false, with nothing consumed, when fewer remain or the position would overflow.
bool Consume(const Stream& s, UINT count)
{
    // The position is an int, so a read that would carry it past INT_MAX is refused just like one
    // that runs past the end.
    if (*s.remaining < count || static_cast<long long>(*s.position) + count > INT_MAX)
        return false;
    *s.cursor += count;
    *s.position += static_cast<int>(count);
    *s.remaining -= count;
    return true;
}

struct Tag {
    WORD group;
    WORD element;
};

// The tag that starts at the cursor, when four bytes remain.
std::optional<Tag> TagAtCursor(const Stream& s)
{
    // Fewer than 4 bytes give no tag, which Fail reports as "none".
    if (*s.remaining < 4)
        return std::nullopt;
    return Tag{PeekU16(s, 0), PeekU16(s, 2)};
}

std::string TagText(std::optional<Tag> tag)
{
    if (!tag)
        return "none";
    // "(gggg,eeee)" is 11 characters plus the terminating NUL.
    char text[12];
    std::snprintf(text, sizeof text, "(%04X,%04X)", tag->group, tag->element);
    return text;
}

std::string Bytes(UINT count)
{
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// Gives E_FAIL; with VELTRASCOPE_DEBUG set it first says where the read stopped and why.
HRESULT Fail(int offset, std::optional<Tag> tag, std::string_view expected, std::string_view found)
{
    // The variable is looked up on each failure. Without it the failure is silent, and only the
    // E_FAIL reaches the caller.
    if (std::getenv("VELTRASCOPE_DEBUG")) {
        std::string message = "DICOM stream read failed at offset " + std::to_string(offset) + ", tag " +
                              TagText(tag) + ": expected ";
        message.append(expected).append(", found ").append(found).append("\n");
        OutputDebugString(message.c_str());
    }
    return E_FAIL;
}

// The item (FFFE,E000), item delimiter (FFFE,E00D) and sequence delimiter (FFFE,E0DD) carry no VR
// field, even in explicit VR.
bool IsItemTag(WORD group, WORD element)
{
    return group == kItemGroup && (element == kItem || element == kItemDelimiter || element == kSequenceDelimiter);
}

bool IsPixelData(WORD group, WORD element)
{
    return group == kPixelDataGroup && element == kPixelDataElement;
}

bool ReadsAsExplicit(DCMOBJ_STREAM_MODE mode)
{
    return mode == DCMOBJ_STREAM_EXPLICIT_LE || mode == 3;
}

// The mode of the data set that follows the file meta information (PS3.5 A.1, A.2).
DCMOBJ_STREAM_MODE ModeOfTransferSyntax(const CDcmObj_Item& item)
{
    // Surrounding whitespace is trimmed and the text is cut at its first NUL, so "
    // 1.2.840.10008.1.2\0" still reads as implicit VR little endian.
    std::string_view uid;
    if (item.GetValue())
        uid = std::string_view(reinterpret_cast<const char*>(item.GetValue()), item.GetLength());
    constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";
    uid.remove_prefix(std::min(uid.find_first_not_of(kWhiteSpace), uid.size()));
    // find_last_not_of gives npos for an empty or all-whitespace view, and npos + 1 wraps to 0,
    // which empties the view.
    uid = uid.substr(0, uid.find_last_not_of(kWhiteSpace) + 1);
    if (const auto nul = uid.find('\0'); nul != std::string_view::npos)
        uid = uid.substr(0, nul);
    if (uid == "1.2.840.10008.1.2")
        return DCMOBJ_STREAM_IMPLICIT_LE;
    if (uid == "1.2.840.10008.1.2.2")
        return DCMOBJ_STREAM_EXPLICIT_BE;
    // Every other UID reads as explicit VR little endian, as does an absent or empty value.
    return DCMOBJ_STREAM_EXPLICIT_LE;
}

}  // namespace

HRESULT DcmObjStreamReader::ReadDataSet(CDcmObj_ItemList& list, Stream s, DCMOBJ_STREAM_MODE mode, BOOL flat,
                                        BOOL readPixelData, Level level, int depth)
{
    // The list is emptied first. On a failure it keeps the elements that were read before the
    // failure.
    list.RemoveAll();
    if (!s.cursor || !*s.cursor || !s.position || !s.remaining)
        return E_INVALIDARG;

    // PS3.10 7.1: a 128-byte preamble and "DICM" open a file, never the content of an item.
    if (level == Level::TopLevel && *s.remaining >= kPart10HeaderLength &&
        std::memcmp(*s.cursor + kPreambleLength, "DICM", 4) == 0) {
        // The file meta group is always read in explicit VR little endian, so a file header is
        // accepted only in that mode.
        if (mode != DCMOBJ_STREAM_EXPLICIT_LE)
            return E_INVALIDARG;
        // Skips the preamble and "DICM", so the loop starts at the first file meta element.
        Consume(s, kPart10HeaderLength);
    }

    DCMOBJ_STREAM_MODE currentMode = mode;
    while (*s.remaining > 0) {
        // The tag is left unconsumed, so that ReadItem can check it for an item delimiter. A flat
        // read takes group FFFE tags as ordinary elements instead.
        if (!flat && *s.remaining >= 2 && PeekU16(s, 0) == kItemGroup) {
            // The end of an item's content; at the top of a stream a stray delimiter is malformed.
            if (level == Level::ItemContent)
                return S_OK;
            return Fail(*s.position, TagAtCursor(s), "a data element at the top level", "an item tag");
        }
        // Group 0002 is always explicit VR little endian (PS3.10 7.1), whatever mode the stream is
        // in.
        const DCMOBJ_STREAM_MODE elementMode =
            *s.remaining >= 2 && PeekU16(s, 0) == kFileMetaGroup ? DCMOBJ_STREAM_EXPLICIT_LE : currentMode;

        // Group lengths (gggg,0000) are read and dropped; the element after one is read at once.
        if (*s.remaining >= 4 && PeekU16(s, 2) == 0x0000) {
            // The group length is read into a local item and never added to the list. If nothing
            // follows it, the next ReadElement fails for want of an 8-byte header.
            CDcmObj_Item groupLength;
            if (FAILED(ReadElement(groupLength, s, elementMode, FALSE, FALSE, depth)))
                return E_FAIL;
        }

        auto item = std::make_unique<CDcmObj_Item>();
        if (FAILED(ReadElement(*item, s, elementMode, flat, readPixelData, depth)))
            return E_FAIL;
        const WORD group = item->GetGroup();
        const WORD element = item->GetElement();
        // From here on, elements outside group 0002 are read in the mode that the transfer syntax
        // names.
        if (group == kFileMetaGroup && element == kTransferSyntaxElement)
            currentMode = ModeOfTransferSyntax(*item);
        list.AddTail(std::move(item));
        // Without readPixelData the read stops right after the pixel data header, with the cursor
        // at its first value byte. ReadPixelData continues from there.
        if (!readPixelData && IsPixelData(group, element))
            return S_OK;
    }
    return S_OK;
}

HRESULT DcmObjStreamReader::ReadHeader(CDcmObj_Item& item, Stream s, DCMOBJ_STREAM_MODE mode)
{
    const int start = *s.position;
    if (*s.remaining < kElementHeaderLength)
        return Fail(start, TagAtCursor(s), "an element header of 8 bytes", Bytes(*s.remaining) + " left");
    item.group_ = PeekU16(s, 0);
    item.element_ = PeekU16(s, 2);
    Consume(s, 4);

    // Implicit VR always has a 32-bit length; explicit VR has one only for the VRs that
    // HasLongLength accepts.
    bool longLength = true;
    if (ReadsAsExplicit(mode)) {
        if (IsItemTag(item.group_, item.element_)) {
            // Marked SQ so that ReadElement reads neither a value nor a sequence for the item tag;
            // only its 8 header bytes are consumed.
            item.vr_ = DCMOBJ_VR_SQ;
        } else {
            // PS3.5 7.1.2: OB, OF, OW, SQ, UN and UT have two reserved bytes and a 32-bit length.
            item.vrText_[0] = static_cast<char>((*s.cursor)[0]);
            item.vrText_[1] = static_cast<char>((*s.cursor)[1]);
            item.vrText_[2] = '\0';
            item.vr_ = CDcmObj_Item::ParseVR(item.vrText_);
            Consume(s, 2);
            longLength = HasLongLength(item.vr_);
            if (longLength)
                Consume(s, 2);
        }
    } else {
        // Implicit VR carries no VR field, so the VR comes from the data dictionary for this tag.
        item.vr_ = item.GetDictionaryVR();
    }

    if (longLength) {
        if (*s.remaining < 4)
            return Fail(start, Tag{item.group_, item.element_}, "a 4-byte length", Bytes(*s.remaining) + " left");
        item.length_ = PeekU32(s, 0);
        Consume(s, 4);
    } else {
        if (*s.remaining < 2)
            return Fail(start, Tag{item.group_, item.element_}, "a 2-byte length", Bytes(*s.remaining) + " left");
        item.length_ = PeekU16(s, 0);
        Consume(s, 2);
    }
    // The offset of the value's first byte, counted from the caller's start; ReadPixelData reports
    // it when the tag is wrong.
    item.valueOffset_ = *s.position;
    return S_OK;
}

HRESULT DcmObjStreamReader::ReadValue(CDcmObj_Item& item, Stream s, UINT maxLength)
{
    const Tag tag{item.group_, item.element_};
    // The caller's cap is checked first, then the bytes that remain; Consume can still refuse a
    // value that would carry the position past INT_MAX.
    if (item.length_ > maxLength)
        return Fail(*s.position, tag, "a value of at most " + Bytes(maxLength), "a length of " + Bytes(item.length_));
    if (item.length_ > *s.remaining)
        return Fail(*s.position, tag, "a value within the " + Bytes(*s.remaining) + " left",
                    "a length of " + Bytes(item.length_));
    const BYTE* bytes = *s.cursor;
    if (!Consume(s, item.length_))
        return Fail(*s.position, tag, "a value that ends before offset " + std::to_string(INT_MAX),
                    "a length of " + Bytes(item.length_));
    // Two NUL bytes follow the value: the buffer comes zero-filled.
    std::memcpy(item.value_.Allocate(static_cast<std::size_t>(item.length_) + 2), bytes, item.length_);
    return S_OK;
}

HRESULT DcmObjStreamReader::ReadElement(CDcmObj_Item& item, Stream s, DCMOBJ_STREAM_MODE mode, BOOL flat,
                                        BOOL readPixelData, int depth)
{
    // Clears whatever the item held before. vrText_ is emptied, so an implicit read leaves no
    // stale VR text.
    item.Reset();
    item.vrText_[0] = '\0';
    // Any mode other than implicit little endian and the modes ReadsAsExplicit accepts is refused
    // before anything is consumed.
    if (mode != DCMOBJ_STREAM_IMPLICIT_LE && !ReadsAsExplicit(mode))
        return E_INVALIDARG;
    if (!s.cursor || !*s.cursor || !s.position || !s.remaining)
        return E_INVALIDARG;
    if (FAILED(ReadHeader(item, s, mode)))
        return E_FAIL;

    // PS3.5 6.2.2 and 7.5.1: an element of unknown VR (UN, or an implicit VR tag the dictionary lacks)
    // with undefined length holds a sequence of items, encoded in implicit VR little endian. A flat
    // read takes the items that follow in the stream's own encoding, so it can do so in implicit VR only.
    if (item.vr_ == DCMOBJ_VR_UN && item.length_ == kUndefinedLength && item.group_ != kItemGroup &&
        !IsPixelData(item.group_, item.element_)) {
        // The items are read in implicit VR little endian whatever the stream's mode, one nesting
        // level deeper.
        if (!flat) {
            item.vr_ = DCMOBJ_VR_SQ;
            return ReadSequence(item, s, DCMOBJ_STREAM_IMPLICIT_LE, depth + 1);
        }
        if (mode == DCMOBJ_STREAM_IMPLICIT_LE)
            item.vr_ = DCMOBJ_VR_SQ;
    }

    const bool pixelDataLeftInStream = IsPixelData(item.group_, item.element_) && !readPixelData;
    // SQ values are not copied, because their bytes are items. ReadSequence reads them, or a flat
    // read leaves them for the elements that follow.
    if (item.length_ != 0 && item.vr_ != DCMOBJ_VR_SQ && !pixelDataLeftInStream) {
        if (FAILED(ReadValue(item, s, kMaxValueLength)))
            return E_FAIL;
        // Trimming shortens length_ only. The stream position stays past the full value.
        TrimValue(item);
    }

    // A flat read stops after the header; the items and delimiters that follow come back from
    // later reads as elements of their own.
    if (!flat && item.group_ != kItemGroup && item.vr_ == DCMOBJ_VR_SQ && item.length_ != 0)
        return ReadSequence(item, s, mode, depth + 1);
    return S_OK;
}

HRESULT DcmObjStreamReader::ReadSequence(CDcmObj_Item& item, Stream s, DCMOBJ_STREAM_MODE mode, int depth)
{
    const Tag tag{item.group_, item.element_};
    // Depth starts at 0 in the public wrappers and grows by one for each nested sequence. ReadItem
    // and ReadDataSet pass it on unchanged.
    if (depth > kMaxSequenceDepth)
        return Fail(*s.position, tag, "sequences nested at most " + std::to_string(kMaxSequenceDepth) + " deep",
                    "depth " + std::to_string(depth));
    const bool defined = item.length_ != kUndefinedLength;
    // A defined length limits the sequence to that many bytes; an undefined length may use all
    // that remains, up to its delimiter.
    UINT budget = defined ? item.length_ : *s.remaining;
    if (budget > *s.remaining)
        return Fail(*s.position, tag, "a sequence within the " + Bytes(*s.remaining) + " left",
                    "a length of " + Bytes(budget));
    // content shares the cursor and position with the caller but counts down budget, so nothing
    // inside can read past the sequence's end. The caller's remaining count is settled when the
    // sequence ends.
    const Stream content{s.cursor, s.position, &budget};

    for (;;) {
        // Every item tag or delimiter is 8 bytes: the tag and a 32-bit length.
        if (budget < kElementHeaderLength)
            return Fail(*s.position, tag, "an item of the sequence", Bytes(budget) + " left");
        if (PeekU16(content, 0) != kItemGroup)
            return Fail(*s.position, tag, "an item of the sequence", "the tag " + TagText(TagAtCursor(content)));
        const WORD element = PeekU16(content, 2);
        // Only a sequence of undefined length ends with a delimiter. The caller keeps whatever the
        // sequence left of its budget.
        if (!defined && element == kSequenceDelimiter) {
            CDcmObj_Item delimiter;
            if (FAILED(ReadElement(delimiter, content, mode, FALSE, FALSE, depth)))
                return E_FAIL;
            *s.remaining = budget;
            return S_OK;
        }
        if (element != kItem)
            return Fail(*s.position, tag, defined ? "an item" : "an item or a sequence delimiter",
                        "the tag " + TagText(TagAtCursor(content)));
        // A nonzero length, undefined included, appends a sequence item and reads its content into
        // it.
        if (PeekU32(content, 4) != 0) {
            if (FAILED(ReadItem(*item.AddSqItem(), content, mode, depth)))
                return E_FAIL;
        } else {
            // An item of length zero is consumed as an 8-byte element and adds no sequence item.
            CDcmObj_Item emptyItem;
            if (FAILED(ReadElement(emptyItem, content, mode, FALSE, FALSE, depth)))
                return E_FAIL;
        }
        // A defined sequence has used exactly its length; an undefined one has run out of bytes
        // before its delimiter.
        if (budget == 0) {
            if (!defined)
                return Fail(*s.position, tag, "a sequence delimiter", "the end of the stream");
            *s.remaining -= item.length_;
            return S_OK;
        }
    }
}

HRESULT DcmObjStreamReader::ReadItem(CDcmObj_SqItem& item, Stream s, DCMOBJ_STREAM_MODE mode, int depth)
{
    if (!s.cursor || !*s.cursor || !s.position || !s.remaining)
        return E_FAIL;
    if (*s.remaining < 4)
        return Fail(*s.position, TagAtCursor(s), "an item tag", Bytes(*s.remaining) + " left");
    if (PeekU16(s, 0) != kItemGroup || PeekU16(s, 2) != kItem)
        return Fail(*s.position, TagAtCursor(s), "an item tag (FFFE,E000)", "another tag");
    item.SetStreamOffset(*s.position);

    // The item tag itself: 8 bytes, marked SQ, so no value is read.
    CDcmObj_Item tag;
    if (FAILED(ReadElement(tag, s, mode, FALSE, FALSE, depth)))
        return E_FAIL;
    const UINT length = tag.GetLength();
    // ReadDataSet, which empties the item's list, is not called for an empty item.
    if (length == 0)
        return S_OK;

    const bool defined = length != kUndefinedLength;
    // With an undefined length, ReadDataSet stops at the next group FFFE tag, which must then be
    // the item delimiter.
    UINT budget = defined ? length : *s.remaining;
    if (budget > *s.remaining)
        return Fail(*s.position, Tag{kItemGroup, kItem}, "an item within the " + Bytes(*s.remaining) + " left",
                    "a length of " + Bytes(budget));
    const Stream content{s.cursor, s.position, &budget};
    // Inside an item, pixel data is always read, and a group FFFE tag ends the content instead of
    // failing.
    if (FAILED(ReadDataSet(item, content, mode, FALSE, TRUE, Level::ItemContent, depth)))
        return E_FAIL;

    if (defined) {
        // An item delimiter inside a defined-length item ends its elements: the rest of the item is
        // skipped, as other readers do. Any other stop before the item's end is malformed.
        if (budget != 0 && !(budget >= 4 && PeekU16(content, 2) == kItemDelimiter && Consume(content, budget)))
            return Fail(*s.position, TagAtCursor(content), "the end of the item or an item delimiter",
                        Bytes(budget) + " left in the item");
        *s.remaining -= length;
        return S_OK;
    }
    *s.remaining = budget;
    if (*s.remaining < 4 || PeekU16(s, 0) != kItemGroup || PeekU16(s, 2) != kItemDelimiter)
        return Fail(*s.position, TagAtCursor(s), "an item delimiter (FFFE,E00D)",
                    *s.remaining < 4 ? Bytes(*s.remaining) + " left" : std::string("another tag"));
    CDcmObj_Item delimiter;
    return SUCCEEDED(ReadElement(delimiter, s, mode, FALSE, FALSE, depth)) ? S_OK : E_FAIL;
}

// Expects the pixel data header to have been read already with readPixelData FALSE, which leaves
// the cursor at the first value byte.
HRESULT DcmObjStreamReader::ReadPixelData(CDcmObj_Item& item, Stream s, DCMOBJ_STREAM_MODE mode)
{
    if (!IsPixelData(item.group_, item.element_))
        return Fail(item.valueOffset_, Tag{item.group_, item.element_}, "pixel data (7FE0,0010)", "another tag");
    if (mode != DCMOBJ_STREAM_EXPLICIT_LE)
        return E_INVALIDARG;
    if (!s.cursor || !*s.cursor || !s.position || !s.remaining)
        return E_INVALIDARG;
    // Pixel data is capped by kValueCap instead of kMaxValueLength, and its value is not trimmed.
    return ReadValue(item, s, CDcmObj_Item::kValueCap);
}

void DcmObjStreamReader::TrimValue(CDcmObj_Item& item)
{
    // The buffer holds length_ + 2 zero-filled bytes. Zeroing every trimmed byte keeps the value
    // NUL-terminated at its new length.
    BYTE* value = item.value_.get();
    UINT& length = item.length_;
    const auto trimTrailing = [&](BYTE pad) {
        while (length > 0 && value[length - 1] == pad)
            value[--length] = 0;
    };
    if (IsTrimmedOfTrailingSpaces(item.vr_))
        trimTrailing(' ');
    if (IsTrimmedOfLeadingSpaces(item.vr_)) {
        // For example, "  AB" of length 4 has 2 leading spaces and becomes "AB" followed by two
        // NULs, with length 2.
        UINT leading = 0;
        while (leading < length && value[leading] == ' ')
            ++leading;
        if (leading > 0) {
            std::memmove(value, value + leading, length - leading);
            std::memset(value + length - leading, 0, leading);
            length -= leading;
        }
    }
    // UI values lose their trailing NUL pads: "1.2\0" of length 4 ends with length 3.
    if (item.vr_ == DCMOBJ_VR_UI)
        trimTrailing('\0');
}

// The operations of the data model that read.

HRESULT CDcmObj_Item::Read(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode, BOOL flat,
                           BOOL readPixelData)
{
    // The public reads all start at depth 0.
    return DcmObjStreamReader::ReadElement(*this, {cursor, position, remaining}, mode, flat, readPixelData, 0);
}

HRESULT CDcmObj_Item::ReadPixelData(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode)
{
    return DcmObjStreamReader::ReadPixelData(*this, {cursor, position, remaining}, mode);
}

HRESULT CDcmObj_ItemList::Read(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode, BOOL flat,
                               BOOL readPixelData)
{
    // A data set read from here is the top of a stream, so a file header is recognised and a stray
    // item tag fails.
    return DcmObjStreamReader::ReadDataSet(*this, {cursor, position, remaining}, mode, flat, readPixelData,
                                           DcmObjStreamReader::Level::TopLevel, 0);
}

HRESULT CDcmObj_SqItem::ReadItem(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode)
{
    return DcmObjStreamReader::ReadItem(*this, {cursor, position, remaining}, mode, 0);
}

}  // namespace Dicom::DicomObjects
