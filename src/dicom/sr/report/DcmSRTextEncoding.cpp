// Classifying the text values of a data set as ASCII, UTF-8 or neither.
#include "dicom/sr/report/DcmSRTextEncoding.h"

#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/objects/DcmObjVR.h"
#include "platform/Utf8Text.h"

#include <string_view>

namespace Dicom::DicomSR {

using namespace DicomObjects;

namespace {

constexpr char kEscape = 0x1B;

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
    return Utf8Text::IsValid(text) ? DcmSRTextEncoding::Utf8 : DcmSRTextEncoding::Other;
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
