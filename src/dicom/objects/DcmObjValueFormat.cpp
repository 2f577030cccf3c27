// Value formatting: an element's value as one line of text, decimal and age strings, trace lines.
#include "dicom/objects/DcmObjValueFormat.h"

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_ItemList.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Dicom::DicomObjects {

namespace {

// Appended by FormatNumbers when whole values were left out of the text.
constexpr const char* kEllipsis = "...";

// The VRs that FormatValue shows as quoted text; any other VR goes through FormatNumbers, where a
// VR with a NumberSize of 0 gives an empty text.
bool IsTextVR(DCMOBJ_VR vr)
{
    switch (vr) {
    case DCMOBJ_VR_AE:
    case DCMOBJ_VR_AS:
    case DCMOBJ_VR_CS:
    case DCMOBJ_VR_DA:
    case DCMOBJ_VR_DS:
    case DCMOBJ_VR_DT:
    case DCMOBJ_VR_IS:
    case DCMOBJ_VR_LO:
    case DCMOBJ_VR_LT:
    case DCMOBJ_VR_PN:
    case DCMOBJ_VR_SH:
    case DCMOBJ_VR_ST:
    case DCMOBJ_VR_TM:
    case DCMOBJ_VR_UI:
    case DCMOBJ_VR_UT:
        return true;
    default:
        return false;
    }
}

// Little-endian reads (PS3.5 7.3), independent of the host's byte order.
std::uint16_t Read16(const BYTE* p)
{
    // The first byte is the low byte, so the bytes 0x34 0x12 read as 0x1234 on any host.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Read32(const BYTE* p)
{
    // Built from two 16-bit reads with the low half first; Read64 does the same from two 32-bit
    // halves.
    return static_cast<std::uint32_t>(Read16(p)) | (static_cast<std::uint32_t>(Read16(p + 2)) << 16);
}

std::uint64_t Read64(const BYTE* p)
{
    return static_cast<std::uint64_t>(Read32(p)) | (static_cast<std::uint64_t>(Read32(p + 4)) << 32);
}

// Size of one value of a number VR, or 0 for a VR that is not shown as numbers.
UINT NumberSize(DCMOBJ_VR vr)
{
    switch (vr) {
    case DCMOBJ_VR_OB:
    case DCMOBJ_VR_UN:
        return 1;
    case DCMOBJ_VR_OW:
    case DCMOBJ_VR_SS:
    case DCMOBJ_VR_US:
        return 2;
    case DCMOBJ_VR_AT:
    case DCMOBJ_VR_FL:
    case DCMOBJ_VR_OF:
    case DCMOBJ_VR_SL:
    case DCMOBJ_VR_UL:
        return 4;
    case DCMOBJ_VR_FD:
        return 8;
    default:
        return 0;
    }
}

// One binary value of the VR at p as text.
CString FormatOneValue(DCMOBJ_VR vr, const BYTE* p)
{
    CString text;
    switch (vr) {
    case DCMOBJ_VR_AT:
        // Group, then element: the bytes 08 00 20 00 give "0008:0020 ".
        text.Format("%04X:%04X ", Read16(p), Read16(p + 2));
        break;
    case DCMOBJ_VR_FL:
    case DCMOBJ_VR_OF: {
        float value;
        const std::uint32_t bits = Read32(p);
        // Copying the bits into a float, rather than casting the pointer, is the defined way to
        // reinterpret the little-endian word as IEEE single precision.
        std::memcpy(&value, &bits, sizeof value);
        text.Format("%g ", static_cast<double>(value));
        break;
    }
    case DCMOBJ_VR_FD: {
        double value;
        const std::uint64_t bits = Read64(p);
        std::memcpy(&value, &bits, sizeof value);
        text.Format("%g ", value);
        break;
    }
    case DCMOBJ_VR_OW:
        // OW and the one-byte default have no trailing space, so successive values run together as
        // "[0001][0002]".
        text.Format("[%04X]", Read16(p));
        break;
    case DCMOBJ_VR_SL: {
        const auto value = static_cast<std::int32_t>(Read32(p));
        text.Format("%d [%08X] ", value, static_cast<unsigned>(value));
        break;
    }
    case DCMOBJ_VR_SS: {
        // The value is sign-extended before it is printed in decimal.
        const std::int32_t value = static_cast<std::int16_t>(Read16(p));
        text.Format("%d [%04X] ", value, static_cast<unsigned>(value));
        break;
    }
    case DCMOBJ_VR_UL:
        text.Format("%u [%08X] ", Read32(p), Read32(p));
        break;
    case DCMOBJ_VR_US:
        text.Format("%u [%04X] ", static_cast<unsigned>(Read16(p)), static_cast<unsigned>(Read16(p)));
        break;
    default:
        text.Format("[%02X]", static_cast<unsigned>(p[0]));
        break;
    }
    return text;
}

// The value up to its first NUL byte, never past its length (pixel data has no NUL bytes after it),
// quoted; cut to max - 2 characters when the value is longer than that.
CString FormatText(const BYTE* value, UINT length, std::int64_t max)
{
    // strnlen keeps the scan inside the value when it has no NUL byte.
    std::size_t shown = strnlen(reinterpret_cast<const char*>(value), length);
    // max - 2 leaves room for the two quotes. For example, with max 10 and a 12-byte value, 12 >
    // 8, so 8 characters are shown and the text is 10 long. A max below 2 is clamped to 0 and
    // gives "\"\"".
    if (static_cast<std::int64_t>(length) > max - 2)
        shown = std::min<std::size_t>(shown, static_cast<std::size_t>(std::max<std::int64_t>(max - 2, 0)));
    CString out;
    // The counted CString constructor copies exactly shown bytes, so no terminator is needed in
    // the value.
    out.Format("\"%s\"", CString(reinterpret_cast<const char*>(value), static_cast<int>(shown)));
    return out;
}

// Whole values while the text stays shorter than max; "..." when bytes were left out and the
// text is longer than max - 3.
CString FormatNumbers(DCMOBJ_VR vr, const BYTE* value, UINT length, std::int64_t max)
{
    const UINT size = NumberSize(vr);
    CString out;
    UINT offset = 0;
    // A trailing remainder shorter than one value is never shown. When size is 0 the loop is
    // skipped and the text stays empty.
    while (size > 0 && length - offset >= size) {
        const CString text = FormatOneValue(vr, value + offset);
        // A value that would make the text reach max is dropped whole. For example, US values of 9
        // characters each ("1 [0001] ") with max 20 stop after two values at 18 characters; bytes
        // remain and 18 > 17, so "..." is added.
        if (out.GetLength() + text.GetLength() >= max)
            break;
        out += text;
        offset += size;
    }
    if (offset < length && out.GetLength() > max - 3)
        out += kEllipsis;
    return out;
}

}  // namespace

HRESULT CDcmObj_Item::FormatValue(CString& out, UINT max) const
{
    out.Empty();
    // An empty value, an undefined length, a missing buffer or a sequence all give an empty text
    // and still return S_OK.
    if (length_ == 0 || length_ == kUndefinedLength || !value_ || vr_ == DCMOBJ_VR_SQ)
        return S_OK;
    if (IsTextVR(vr_))
        out = FormatText(value_.get(), length_, max);
    else
        out = FormatNumbers(vr_, value_.get(), length_, max);
    return S_OK;
}

void CDcmObj_Item::Trace() const
{
    const CString line = FormatTraceLine(*this);
    static_cast<void>(line);
}

void CDcmObj_ItemList::Trace() const
{
    for (POSITION position = GetHeadPosition(); position;) {
        const CDcmObj_Item* item = GetNext(position);
        // A null entry ends the walk, and the items after it are not traced.
        if (!item)
            return;
        item->Trace();
    }
}

CString FormatTraceLine(const CDcmObj_Item& item)
{
    CString line;
    line.Format("Group:0x%x Element:0x%x  VR:%s  VRCode:0x%x Length:%d Has_Sq:%d\n",
                static_cast<unsigned>(item.GetGroup()), static_cast<unsigned>(item.GetElement()), item.GetVRText(),
                static_cast<unsigned>(item.GetVR()), static_cast<int>(item.GetLength()),
                item.GetSqItemCount() > 0 ? 1 : 0);
    return line;
}

CString FormatDecimalString(double value)
{
    CString text;
    if (!std::isfinite(value))
        return text;
    const double magnitude = std::fabs(value);
    // The cast to int truncates toward zero, so 1234567.8 gives "1234567"; the upper bound of two
    // thousand million still fits in an int.
    if (magnitude >= 1000000.0 && magnitude <= 2000000000.0) {
        text.Format("%d", static_cast<int>(value));
    } else if (magnitude >= 0.00000001 && magnitude < 0.0001) {
        // For example, 0.00005 prints as " 0.0000500000000" in the 16-character field; the leading
        // pad and the trailing zeros are then trimmed, giving "0.00005".
        text.Format("%16.13f", value);
        text.TrimLeft(' ');
        text.TrimRight('0');
    } else {
        // %g keeps six significant digits, so 123.456789 gives "123.457".
        text.Format("%g", value);
    }
    return text;
}

namespace {

// Each unit is counted separately from the same span, so the caller can pick any one of them.
struct AgeCounts {
    long days;
    long weeks;
    long months;
    long years;
};

AgeCounts CountAge(const COleDateTime& from, const COleDateTime& to)
{
    AgeCounts counts{};
    // Days are whole days of the difference, and weeks are those days divided by 7, truncated.
    counts.days = (to - from).GetDays();
    counts.weeks = counts.days / 7;
    const int yearSpan = to.GetYear() - from.GetYear();
    counts.months = (to.GetMonth() - from.GetMonth()) + 12L * yearSpan;
    // A month counts only once its day of the month is reached; from day 15 to day 10 two months
    // later counts 1 month.
    if (to.GetDay() < from.GetDay())
        --counts.months;
    counts.years = yearSpan;
    // The year count drops by one when to's month and day fall before from's in the calendar year.
    if (to.GetMonth() < from.GetMonth() || (to.GetMonth() == from.GetMonth() && to.GetDay() < from.GetDay()))
        --counts.years;
    return counts;
}

CString FormatAge(long count, char unit)
{
    CString text;
    // The count is zero-padded to three digits, so 5 weeks gives "005W"; the callers reject counts
    // above 999.
    text.Format("%03ld%c", count, unit);
    return text;
}

}  // namespace

CString FormatAgeString(const COleDateTime& from, const COleDateTime& to, int unit)
{
    if (from.GetStatus() != COleDateTime::valid || to.GetStatus() != COleDateTime::valid || to < from)
        return {};
    const AgeCounts age = CountAge(from, to);
    switch (unit) {
    case DCMOBJ_AGE_DAYS:
        return age.days > 999 ? CString() : FormatAge(age.days, 'D');
    case DCMOBJ_AGE_WEEKS:
        return age.weeks > 999 ? CString() : FormatAge(age.weeks, 'W');
    case DCMOBJ_AGE_MONTHS:
        return age.months > 999 || age.years >= 1000 ? CString() : FormatAge(age.months, 'M');
    case DCMOBJ_AGE_YEARS:
        return age.years >= 1000 ? CString() : FormatAge(age.years, 'Y');
    default:
        break;
    }
    // Without an explicit unit, the smallest unit that keeps the number readable is chosen: 100
    // days is over 60, so it gives 14 weeks, "014W"; 400 days is 57 weeks, so it gives "013M".
    if (age.years > 999)
        return {};
    if (age.days <= 60)
        return FormatAge(age.days, 'D');
    if (age.weeks <= 50)
        return FormatAge(age.weeks, 'W');
    if (age.months <= 48)
        return FormatAge(age.months, 'M');
    return FormatAge(age.years, 'Y');
}

}  // namespace Dicom::DicomObjects
