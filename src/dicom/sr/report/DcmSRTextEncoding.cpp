// Classifying the text values of a data set as ASCII, UTF-8 or neither.
#include "dicom/sr/report/DcmSRTextEncoding.h"

#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/objects/DcmObjVR.h"

#include <string_view>

namespace Dicom::DicomSR {

using namespace DicomObjects;

namespace {

constexpr unsigned kLastCodePoint = 0x10FFFF;
constexpr unsigned kFirstSurrogate = 0xD800;
constexpr unsigned kLastSurrogate = 0xDFFF;
constexpr char kEscape = 0x1B;

// The number of continuation bytes a lead byte announces and the smallest code point of that length
// (RFC 3629); false for a byte that leads no sequence (a continuation byte, C0, C1, F5 to FF).
bool SequenceOf(unsigned char lead, std::size_t& continuations, unsigned& smallest)
{
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        smallest = 0x10000;
    } else {
        return false;
    }
    return true;
}

// Valid UTF-8: no sequence cut short, no overlong form, no surrogate, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t continuations = 0;
        unsigned smallest = 0;
        if (!SequenceOf(lead, continuations, smallest) || text.size() - i <= continuations)
            return false;
        unsigned codePoint = lead & (0x3Fu >> continuations);
        for (std::size_t k = 1; k <= continuations; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        if (codePoint < smallest || codePoint > kLastCodePoint ||
            (codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate))
            return false;
        i += continuations + 1;
    }
    return true;
}

// ESC starts the escape sequences of ISO 2022 code extensions (PS3.5 6.1.2.5): a text holding one is in
// the character sets its data set names, whatever its bytes.
bool HoldsEscape(std::string_view text)
{
    return text.find(kEscape) != std::string_view::npos;
}

bool HoldsNonAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

DcmSRTextEncoding Combine(DcmSRTextEncoding a, DcmSRTextEncoding b)
{
    return static_cast<int>(a) > static_cast<int>(b) ? a : b;
}

DcmSRTextEncoding ClassifyValue(const CDcmObj_Item& item)
{
    if (!IsCharsetText(item.GetVR()) || !item.GetValue() || item.GetLength() == CDcmObj_Item::kUndefinedLength)
        return DcmSRTextEncoding::Ascii;
    const std::string_view text(reinterpret_cast<const char*>(item.GetValue()), item.GetLength());
    if (HoldsEscape(text))
        return DcmSRTextEncoding::Other;
    if (!HoldsNonAscii(text))
        return DcmSRTextEncoding::Ascii;
    return IsValidUtf8(text) ? DcmSRTextEncoding::Utf8 : DcmSRTextEncoding::Other;
}

}  // namespace

DcmSRTextEncoding ClassifyTextEncoding(const CDcmObj_ItemList& list)
{
    DcmSRTextEncoding encoding = DcmSRTextEncoding::Ascii;
    POSITION position = nullptr;
    for (const CDcmObj_Item* item = list.GetFirst(position); item && encoding != DcmSRTextEncoding::Other;
         item = list.GetNext(position)) {
        if (item->GetVR() != DCMOBJ_VR_SQ) {
            encoding = Combine(encoding, ClassifyValue(*item));
            continue;
        }
        POSITION itemPosition = nullptr;
        for (const CDcmObj_SqItem* sqItem = item->GetFirstSqItem(itemPosition); sqItem;
             sqItem = item->GetNextSqItem(itemPosition))
            encoding = Combine(encoding, ClassifyTextEncoding(*sqItem));
    }
    return encoding;
}

}  // namespace Dicom::DicomSR
