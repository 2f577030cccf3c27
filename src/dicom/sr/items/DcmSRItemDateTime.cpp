// The date-time attributes (DT) of the dose report's sequence items: reading, writing and the date line of a text.
#include "dicom/sr/items/DcmSRItemDateTime.h"

#include "dicom/objects/DcmObjMacroFields.h"
#include "platform/CLocaleScan.h"

#include <cctype>

namespace Dicom::DicomSR {

using Dicom::DicomObjects::AppendElementString;
using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_ItemList;
using Dicom::DicomObjects::GetElementString;
using Dicom::DicomObjects::DCMOBJ_VR_DT;

namespace {

constexpr int kDateTimeLength = 14;

// The scan alone would also take blanks and signs between the fourteen digits.
bool StartsWithDigits(const char* text, int count)
{
    for (int index = 0; index < count; ++index) {
        if (text[index] < '0' || text[index] > '9')
            return false;
    }
    return true;
}

int FloorDivide(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The first day of the month, with months beyond 1 to 12 carried into the year; then the
// remaining fields added as a span, so that they carry as well.
bool CarryIntoDateTime(int year, int month, int day, int hour, int minute, int second, COleDateTime& value)
{
    const int yearCarry = FloorDivide(month - 1, 12);
    const COleDateTime first(year + yearCarry, month - 1 - yearCarry * 12 + 1, 1, 0, 0, 0);
    if (first.GetStatus() != COleDateTime::valid)
        return false;
    const COleDateTime carried = first + COleDateTimeSpan(day - 1, hour, minute, second);
    if (carried.GetStatus() != COleDateTime::valid)
        return false;
    value = carried;
    return true;
}

}  // namespace

bool IsItemDateTimeAbsent(const COleDateTime& value)
{
    return value.GetStatus() != COleDateTime::valid || value.GetOleDate() == 0.0;
}

bool ParseItemDateTime(const CString& text, COleDateTime& value)
{
    if (text.GetLength() < kDateTimeLength)
        return false;
    const char* digits = text.GetString();
    while (std::isspace(static_cast<unsigned char>(*digits)))
        ++digits;
    if (!StartsWithDigits(digits, kDateTimeLength))
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (ScanCLocale(digits, "%04d%02d%02d%02d%02d%02d", &year, &month, &day, &hour, &minute, &second) != 6)
        return false;
    COleDateTime parsed;
    if (parsed.SetDateTime(year, month, day, hour, minute, second) != 0 &&
        !CarryIntoDateTime(year, month, day, hour, minute, second, parsed))
        return false;
    value = parsed;
    return true;
}

void ReadItemDateTime(const CDcmObj_ItemList& list, WORD group, WORD element, POSITION& position,
                      COleDateTime& value)
{
    value = COleDateTime();
    value.SetStatus(COleDateTime::null);
    const CDcmObj_Item* item = list.Find(group, element, position);
    COleDateTime parsed;
    if (item && ParseItemDateTime(GetElementString(*item), parsed))
        value = parsed;
}

void AppendItemDateTime(CDcmObj_ItemList& list, WORD group, WORD element, const COleDateTime& value)
{
    const CString text = IsItemDateTimeAbsent(value) ? CString() : value.Format("%Y%m%d%H%M%S");
    AppendElementString(list, group, element, DCMOBJ_VR_DT, text);
}

CString FormatItemDateLine(const char* label, const COleDateTime& value)
{
    CString line;
    if (IsItemDateTimeAbsent(value))
        line.Format("%s:\n", label);
    else
        line.Format("%s: %s\n", label, value.Format("%d.%m%Y %H:%M:%S"));
    return line;
}

}  // namespace Dicom::DicomSR
