// Texts and date-times of the attributes of one content item's data set.
#include "dicom/sr/content/DcmSRContentFields.h"

#include "dicom/objects/DcmObjMacroFields.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Dicom::DicomSR {

CString FormatExactDecimalString(double value)
{
    constexpr std::ptrdiff_t kMaximumLength = 16;
    if (!std::isfinite(value))
        return CString();
    char text[64];
    // The shortest text that reads back to the same double, then fewer digits until 16 characters hold it.
    auto written = std::to_chars(text, text + sizeof text, value);
    for (int precision = 16; written.ptr - text > kMaximumLength && precision > 0; --precision)
        written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
    return CString(std::string(text, written.ptr).c_str());
}

CString GetAttributeText(const CDcmObj_Item& item)
{
    return Dicom::DicomObjects::GetElementString(item);
}

CString GetTrimmedAttributeText(const CDcmObj_Item& item)
{
    CString text = GetAttributeText(item);
    text.TrimRight();
    text.TrimLeft();
    return text;
}

void AppendTextAttribute(CDcmObj_ItemList& dataset, WORD group, WORD element, DCMOBJ_VR vr, const CString& text)
{
    Dicom::DicomObjects::AppendElementString(dataset, group, element, vr, text);
}

bool IsPresentDateTime(const COleDateTime& value)
{
    return value.GetStatus() == COleDateTime::valid && value.GetOleDate() != 0.0;
}

}  // namespace Dicom::DicomSR
