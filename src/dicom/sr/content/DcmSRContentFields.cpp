// Texts and date-times of the attributes of one content item's data set.
#include "dicom/sr/content/DcmSRContentFields.h"

#include "dicom/objects/DcmObjMacroFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Dicom::DicomSR {

namespace {

// A decimal string (DS) holds at most 16 characters (PS3.5 6.2).
constexpr std::size_t kDecimalStringLength = 16;

// A decimal number as its significant digits d1...dn, without trailing zeros, and the place of its
// point: the number is 0.d1...dn times 10 to the power `point`. Zero is the digit "0" with point 1.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int point = 1;
};

// The digits of to_chars' scientific text ("-d.ddde-05"): without a precision the fewest digits that read
// back to the same double; with a precision that many digits after the first, rounded to the nearest.
template <class... Precision>
DecimalDigits ScientificDigits(double value, Precision... precision)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision...);
    const std::string_view scientific(text, static_cast<std::size_t>(written.ptr - text));
    DecimalDigits decimal;
    decimal.negative = std::signbit(value);
    const std::size_t e = scientific.find('e');
    for (char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9')
            decimal.digits += c;
    }
    int exponent = 0;
    const std::string_view power = scientific.substr(e + 1);
    std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(), exponent);
    decimal.point = exponent + 1;
    const std::size_t last = decimal.digits.find_last_not_of('0');
    decimal.digits.erase(last == std::string::npos ? 1 : last + 1);
    return decimal;
}

// The same number of digits, each one unit of the last digit nearer zero: 17976931349 becomes 17976931348.
DecimalDigits OneLessInTheLastDigit(DecimalDigits decimal, int significantDigits)
{
    std::string& digits = decimal.digits;
    digits.resize(static_cast<std::size_t>(significantDigits), '0');
    std::size_t at = digits.size();
    while (at > 0 && digits[at - 1] == '0')
        digits[--at] = '9';
    if (at > 0)
        --digits[at - 1];
    if (digits.front() == '0') {  // 1000 became 0999
        digits.erase(0, 1);
        --decimal.point;
    }
    const std::size_t last = digits.find_last_not_of('0');
    digits.erase(last == std::string::npos ? 1 : last + 1);
    return decimal;
}

// The digits with the point after the first `point` of them, zeros filling in before (".00123") or after
// ("12300"); no point after the last digit.
std::string PlacedDigits(const std::string& digits, int point, bool leadingZero)
{
    const int count = static_cast<int>(digits.size());
    if (point <= 0)
        return (leadingZero ? "0." : ".") + std::string(static_cast<std::size_t>(-point), '0') + digits;
    if (point < count)
        return digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
    return digits + std::string(static_cast<std::size_t>(point - count), '0');
}

std::string FixedText(const DecimalDigits& decimal, bool leadingZero)
{
    return (decimal.negative ? "-" : "") + PlacedDigits(decimal.digits, decimal.point, leadingZero);
}

// The digits with the point after the first `mantissaPoint` of them and the exponent that makes up the
// difference: "1.5E-7" (after the first digit), "15E-8" (after the last, so none written).
std::string ExponentText(const DecimalDigits& decimal, int mantissaPoint)
{
    return (decimal.negative ? "-" : "") + PlacedDigits(decimal.digits, mantissaPoint, false) + "E" +
           std::to_string(decimal.point - mantissaPoint);
}

// The ways of writing the digits as a DS that can be the shortest, in the order preferred. Fixed notation:
// as usual ("0.5"), then without the leading "0" (".063474398868818", one digit more in 16 characters).
// Exponent forms: the point after the first digit ("1.2E-20"), then none ("12E-21"). Other places of
// the point, and zeros before or after the digits, never give a shorter text: where they shorten the
// exponent, they cost at least the character they save, or fixed notation is shorter still.
std::vector<std::string> Layouts(const DecimalDigits& decimal, bool exponentFirst)
{
    const std::string fixed = FixedText(decimal, true);
    const std::string fixedWithoutZero = FixedText(decimal, false);
    const std::string exponent = ExponentText(decimal, 1);
    const std::string integerExponent = ExponentText(decimal, static_cast<int>(decimal.digits.size()));
    if (exponentFirst)
        return {exponent, integerExponent, fixed, fixedWithoutZero};
    return {fixed, fixedWithoutZero, exponent, integerExponent};
}

// False for a number rounded up beyond the largest double.
bool ReadsAsFiniteNumber(const std::string& text)
{
    double read = 0.0;
    return std::from_chars(text.data(), text.data() + text.size(), read).ec == std::errc();
}

bool IsWritable(const std::string& text)
{
    return text.size() <= kDecimalStringLength && ReadsAsFiniteNumber(text);
}

std::optional<std::string> FirstWritable(const DecimalDigits& decimal, bool exponentFirst)
{
    for (const std::string& text : Layouts(decimal, exponentFirst)) {
        if (IsWritable(text))
            return text;
    }
    return std::nullopt;
}

}  // namespace

CString FormatExactDecimalString(double value)
{
    if (!std::isfinite(value))
        return CString();
    // The fewest digits that read back to the same double, in the notation to_chars chooses where that fits.
    char conventional[64];
    const auto written = std::to_chars(conventional, conventional + sizeof conventional, value);
    const bool exponentFirst = std::find(conventional, written.ptr, 'e') != written.ptr;
    if (!exponentFirst && written.ptr - conventional <= static_cast<std::ptrdiff_t>(kDecimalStringLength))
        return CString(std::string(conventional, written.ptr).c_str());
    const DecimalDigits shortest = ScientificDigits(value);
    if (const auto exact = FirstWritable(shortest, exponentFirst))
        return CString(exact->c_str());
    // Otherwise the most significant digits that fit, rounded to the nearest, or toward zero where the
    // nearest lies beyond the largest double.
    for (int significantDigits = static_cast<int>(shortest.digits.size()) - 1; significantDigits > 0; --significantDigits) {
        DecimalDigits rounded = ScientificDigits(value, significantDigits - 1);
        if (!ReadsAsFiniteNumber(ExponentText(rounded, 1)))
            rounded = OneLessInTheLastDigit(rounded, significantDigits);
        if (const auto nearest = FirstWritable(rounded, false))
            return CString(nearest->c_str());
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
