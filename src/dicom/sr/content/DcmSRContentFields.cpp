// Texts and date-times of the attributes of one content item's data set.
#include "dicom/sr/content/DcmSRContentFields.h"

#include "dicom/objects/DcmObjMacroFields.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace Dicom::DicomSR {

namespace {

// A decimal string (DS) holds at most 16 characters (PS3.5 6.2).
constexpr std::size_t kDecimalStringLength = 16;

// to_chars into a string: without a format the shortest text that reads back to the same double, in
// fixed notation unless the scientific form ("d.ddde-05") is shorter.
template <class... Format>
std::string ToChars(double value, Format... format)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, format...);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string();
}

bool IsExponentForm(const std::string& text)
{
    return text.find_first_of("eE") != std::string::npos;
}

// A scientific text of to_chars ("-d.ddde+05") with the exponent shortest ("-d.dddE5"); when that is
// too long for a DS, the digits as an integer with the exponent moved ("-ddddE2"), if that is shorter.
std::string CompactExponentForm(const std::string& scientific)
{
    const std::size_t e = scientific.find('e');
    if (e == std::string::npos || e + 1 == scientific.size())
        return scientific;
    const std::string mantissa = scientific.substr(0, e);
    const std::size_t exponentStart = scientific[e + 1] == '+' ? e + 2 : e + 1;
    int exponent = 0;
    std::from_chars(scientific.data() + exponentStart, scientific.data() + scientific.size(), exponent);
    std::string text = mantissa + "E" + std::to_string(exponent);
    const std::size_t point = mantissa.find('.');
    if (text.size() <= kDecimalStringLength || point == std::string::npos)
        return text;
    const int fractionDigits = static_cast<int>(mantissa.size() - point - 1);
    std::string integer = mantissa.substr(0, point) + mantissa.substr(point + 1) + "E" +
                          std::to_string(exponent - fractionDigits);
    return integer.size() < text.size() ? integer : text;
}

// A text that fits a DS and reads back as a finite number: one rounded up beyond the largest double does not.
bool IsWritable(const std::string& text)
{
    double read = 0.0;
    return text.size() <= kDecimalStringLength &&
           std::from_chars(text.data(), text.data() + text.size(), read).ec == std::errc();
}

}  // namespace

CString FormatExactDecimalString(double value)
{
    if (!std::isfinite(value))
        return CString();
    // The shortest text that reads back to the same double: in fixed notation, or else with the exponent shortest.
    const std::string shortest = ToChars(value);
    if (!IsExponentForm(shortest) && shortest.size() <= kDecimalStringLength)
        return CString(shortest.c_str());
    const std::string exact = CompactExponentForm(ToChars(value, std::chars_format::scientific));
    if (exact.size() <= kDecimalStringLength)
        return CString(exact.c_str());
    // Otherwise the most significant digits that fit, which read back as the nearest such decimal.
    for (int precision = static_cast<int>(kDecimalStringLength); precision > 0; --precision) {
        const std::string fixed = ToChars(value, std::chars_format::general, precision);
        if (!IsExponentForm(fixed) && IsWritable(fixed))
            return CString(fixed.c_str());
        const std::string exponent =
            CompactExponentForm(ToChars(value, std::chars_format::scientific, precision - 1));
        if (IsWritable(exponent))
            return CString(exponent.c_str());
    }
    return CString();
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
