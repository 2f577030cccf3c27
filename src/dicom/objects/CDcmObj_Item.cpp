// CDcmObj_Item: storing values under their caps, copying them out, and the element's sequence items.
#include "dicom/objects/CDcmObj_Item.h"

#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/objects/DcmObjDictionary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace Dicom::DicomObjects {

namespace {

constexpr WORD kItemGroup = 0xFFFE;
constexpr WORD kItemElement = 0xE000;
constexpr WORD kPixelDataGroup = 0x7FE0;
constexpr WORD kPixelDataElement = 0x0010;
// Text values are followed by two NUL bytes that the length does not count.
constexpr UINT kTextTerminator = 2;

constexpr const char* kVRNames[kVRCount] = {"AE", "AS", "AT", "CS", "DA", "DS", "DT", "FL", "FD",
                                            "IS", "LO", "LT", "OB", "OF", "OW", "PN", "SH", "SL",
                                            "SQ", "SS", "ST", "TM", "UI", "UL", "UN", "US", "UT"};

// PS3.5 6.2: a VR name is two upper case letters, so a pair of letters indexes the VR directly.
constexpr int kLetterCount = 26;

constexpr bool IsUpperLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

constexpr int LetterPairIndex(char first, char second)
{
    return (first - 'A') * kLetterCount + (second - 'A');
}

// The code of each pair of letters: the VR so named, UN for a pair that names none. Made from kVRNames
// when compiling; a name that is not two letters, or two equal names, stop the compile.
constexpr std::array<std::uint8_t, kLetterCount * kLetterCount> MakeCodesByLetterPair()
{
    constexpr std::uint8_t kUnnamed = 0xFF;
    std::array<std::uint8_t, kLetterCount * kLetterCount> codes{};
    codes.fill(kUnnamed);
    for (int code = 0; code < kVRCount; ++code) {
        const char* name = kVRNames[code];
        if (!IsUpperLetter(name[0]) || !IsUpperLetter(name[1]) || name[2] != '\0')
            throw "a VR name is two upper case letters";
        std::uint8_t& entry = codes[LetterPairIndex(name[0], name[1])];
        if (entry != kUnnamed)
            throw "each VR has a name of its own";
        entry = static_cast<std::uint8_t>(code);
    }
    std::replace(codes.begin(), codes.end(), kUnnamed, static_cast<std::uint8_t>(DCMOBJ_VR_UN));
    return codes;
}

constexpr auto kCodesByLetterPair = MakeCodesByLetterPair();

void CopyBytes(CDcmObj_ValueBuffer& value, const void* data, UINT length, UINT terminator)
{
    // The buffer comes zero-filled, so the terminator is in place.
    std::memcpy(value.Allocate(static_cast<std::size_t>(length) + terminator), data, length);
}

}  // namespace

CDcmObj_Item::CDcmObj_Item()
{
    Reset();
}

CDcmObj_Item::CDcmObj_Item(WORD group, WORD element, DCMOBJ_VR vr, UINT length, const void* data)
{
    Reset();
    Set(group, element, vr, length, data);
}

CDcmObj_Item::~CDcmObj_Item() = default;

DCMOBJ_VR CDcmObj_Item::ParseVR(const char* text)
{
    // Each test reads a byte only when the bytes before it are letters, so none past the text's NUL.
    if (!text || !IsUpperLetter(text[0]) || !IsUpperLetter(text[1]) || text[2] != '\0')
        return DCMOBJ_VR_UN;
    return static_cast<DCMOBJ_VR>(kCodesByLetterPair[LetterPairIndex(text[0], text[1])]);
}

const char* CDcmObj_Item::GetVRName(int code)
{
    return IsKnownVR(code) ? kVRNames[code] : kVRNames[DCMOBJ_VR_UN];
}

void CDcmObj_Item::FreeContent()
{
    value_.reset();
    sqItems_.DeleteAll();
}

void CDcmObj_Item::Reset()
{
    FreeContent();
    group_ = 0;
    element_ = 0;
    length_ = 0;
    vr_ = DCMOBJ_VR_UN;
    std::memcpy(vrText_, "UN", sizeof vrText_);
}

HRESULT CDcmObj_Item::Set(WORD group, WORD element, DCMOBJ_VR vr, UINT length, const void* data)
{
    FreeContent();
    group_ = group;
    element_ = element;
    vr_ = IsKnownVR(vr) ? vr : DCMOBJ_VR_UN;
    std::memcpy(vrText_, GetVRName(vr), sizeof vrText_);

    // The caller's buffer holds length bytes; item tags get a length of their own below.
    const UINT available = length;
    if (vr_ == DCMOBJ_VR_SQ && group == kItemGroup)
        length = element == kItemElement ? kUndefinedLength : 0;

    if (group == kPixelDataGroup && element == kPixelDataElement) {
        if (!data) {
            length_ = length;
            return S_OK;
        }
        length_ = std::min(length, kPixelDataCap);
        if (length_ > 0)
            CopyBytes(value_, data, length_, 0);
        return length_ < length ? S_FALSE : S_OK;
    }

    if (data && length > 0) {
        const UINT cap = group == kItemGroup && element == kItemElement ? kItemCap : kValueCap;
        length_ = std::min({length, cap, available});
        if (length_ > 0)
            CopyBytes(value_, data, length_, kTextTerminator);
        return length_ < std::min(length, available) ? S_FALSE : S_OK;
    }

    length_ = length == kUndefinedLength ? kUndefinedLength : 0;
    return S_OK;
}

HRESULT CDcmObj_Item::CopyValue(UINT maxBytes, UINT* copied, void* buffer) const
{
    if (!buffer || !copied)
        return E_INVALIDARG;
    *copied = 0;
    if (value_ && length_ != 0 && length_ != kUndefinedLength) {
        const UINT count = std::min(maxBytes, length_);
        std::memcpy(buffer, value_.get(), count);
        *copied = count;
    }
    return S_OK;
}

const char* CDcmObj_Item::GetName() const
{
    const DCMOBJ_DICT_ENTRY* row = FindDictionaryEntry(group_, element_);
    return row ? row->name : "Unknown";
}

DCMOBJ_VR CDcmObj_Item::GetDictionaryVR() const
{
    const DCMOBJ_DICT_ENTRY* row = FindDictionaryEntry(group_, element_);
    return row ? row->vr : DCMOBJ_VR_UN;
}

CDcmObj_SqItem* CDcmObj_Item::GetFirstSqItem(POSITION& position) const
{
    position = sqItems_.GetHeadPosition();
    return sqItems_.GetNext(position);
}

CDcmObj_SqItem* CDcmObj_Item::GetNextSqItem(POSITION& position) const
{
    return sqItems_.GetNext(position);
}

CDcmObj_SqItem* CDcmObj_Item::AddSqItem()
{
    auto item = std::make_unique<CDcmObj_SqItem>();
    CDcmObj_SqItem* added = item.get();
    sqItems_.AddTail(std::move(item));
    return added;
}

CDcmObj_SqItem* CDcmObj_Item::FindSqItem(int offset) const
{
    if (offset == 0)
        return nullptr;
    for (POSITION position = sqItems_.GetHeadPosition(); position;) {
        CDcmObj_SqItem* item = sqItems_.GetNext(position);
        if (item->GetStreamOffset() == offset)
            return item;
    }
    return nullptr;
}

}  // namespace Dicom::DicomObjects
