// Date-times and element writing shared by the dose report's modules.
#include "dicom/sr/modules/DcmSRModuleFields.h"

#include "dicom/objects/DcmObjMacroFields.h"
#include "platform/CLocaleScan.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Dicom::DicomSR {

bool IsDateTimeAbsent(const COleDateTime& dateTime)
{
    // Status is checked first; a valid value of exactly 0.0 also counts as absent, so that zero
    // value cannot be told apart from no value.
    return dateTime.GetStatus() != COleDateTime::valid || dateTime.GetOleDate() == 0.0;
}

CString FormatDateTime(const COleDateTime& dateTime, const char* format)
{
    return IsDateTimeAbsent(dateTime) ? CString() : dateTime.Format(format);
}

bool ScanDate(const CString& text, COleDateTime& dateTime)
{
    int year = 0;
    int month = 0;
    int day = 0;
    // Texts shorter than 8 characters fail before scanning; characters after the eighth are
    // ignored.
    if (text.GetLength() < 8 || ScanCLocale(text, "%04d%02d%02d", &year, &month, &day) != 3)
        return false;
    COleDateTime date;
    // SetDate answers nonzero for a day that does not exist, such as month 13, and dateTime then
    // stays as it was.
    if (date.SetDate(year, month, day) != 0)
        return false;
    dateTime = date;
    return true;
}

bool ScanTime(const CString& text, COleDateTime& dateTime)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (text.GetLength() < 6 || ScanCLocale(text, "%02d%02d%02d", &hour, &minute, &second) != 3)
        return false;
    // Only the whole days of the current value are kept: an OLE value of 2.75 becomes day 2.0, and
    // the scanned time replaces the fraction.
    const COleDateTime day(std::trunc(dateTime.GetOleDate()));
    if (day.GetStatus() != COleDateTime::valid)
        return false;
    COleDateTime time;
    if (time.SetDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), hour, minute, second) != 0)
        return false;
    dateTime = time;
    return true;
}

bool ScanInteger(const CString& text, int& number)
{
    const char* begin = text.GetString();
    char* end = nullptr;
    // Base 10 with leading white space and a sign: "  -42abc" gives -42, while "x" leaves end at
    // begin and answers false.
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin)
        return false;
    // An IS holds up to 12 characters, more than an int: a number beyond the range is clamped to it.
    number = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    return true;
}

void AppendText(DicomObjects::CDcmObj_ItemList& list, WORD group, WORD element, DicomObjects::DCMOBJ_VR vr, const CString& text)
{
    DicomObjects::AppendElementString(list, group, element, vr, text);
}

void AppendTextIfSet(DicomObjects::CDcmObj_ItemList& list, WORD group, WORD element, DicomObjects::DCMOBJ_VR vr,
                     const CString& text)
{
    // An empty text appends nothing, not even an element of length 0.
    if (!text.IsEmpty())
        AppendText(list, group, element, vr, text);
}

}  // namespace Dicom::DicomSR
