// Date-times and element writing shared by the dose report's modules.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "dicom/sr/DcmSRNullDateTime.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

// Absent: not valid, or the value 0.
bool IsDateTimeAbsent(const COleDateTime& dateTime);
// The date-time formatted, or an empty text when it is absent.
CString FormatDateTime(const COleDateTime& dateTime, const char* format);

// At least 8 characters scanned "%04d%02d%02d" into a calendar date make dateTime that day at
// 00:00:00, valid. Anything else leaves dateTime unchanged and answers false.
bool ScanDate(const CString& text, COleDateTime& dateTime);
// At least 6 characters scanned "%02d%02d%02d" into a time of day make dateTime its whole days
// (truncated toward zero) at that time, valid. Anything else leaves it unchanged and answers false.
bool ScanTime(const CString& text, COleDateTime& dateTime);

// As "%d": white space, a sign and the leading digits, a number outside the int range clamped to it.
// False, number unchanged, when there are no digits.
bool ScanInteger(const CString& text, int& number);

// Appends an element holding the text's bytes; an empty text gives length 0 and no value.
void AppendText(DicomObjects::CDcmObj_ItemList& list, WORD group, WORD element, DicomObjects::DCMOBJ_VR vr, const CString& text);
// As AppendText, only when the text is not empty.
void AppendTextIfSet(DicomObjects::CDcmObj_ItemList& list, WORD group, WORD element, DicomObjects::DCMOBJ_VR vr,
                     const CString& text);

// Appends the list as a sequence element under its tag, also when it is empty.
template <class T>
void AppendSequence(DicomObjects::CDcmObj_ItemList& list, const DicomObjects::CDcmObj_MacroList<T>& items)
{
    items.WriteSequence(list.AddNew());
}

// As AppendSequence, only when the list has items.
template <class T>
void AppendSequenceIfSet(DicomObjects::CDcmObj_ItemList& list, const DicomObjects::CDcmObj_MacroList<T>& items)
{
    if (!items.IsEmpty())
        AppendSequence(list, items);
}

// The list's dump: its items' texts joined by "\n".
template <class T>
CString ListText(const DicomObjects::CDcmObj_MacroList<T>& items)
{
    CString text;
    items.GetText(text);
    return text;
}

}  // namespace Dicom::DicomSR
