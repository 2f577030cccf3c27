// The date-time attributes (DT) of the dose report's sequence items: reading, writing and the date line of a text.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

// A date-time that is not valid, or is 0, counts as absent.
bool IsItemDateTimeAbsent(const COleDateTime& value);

// The date-time of a DT value: its first 14 characters as year, month, day, hour, minute and second.
// A value shorter than 14 characters, or one without 14 digits after its leading white space, gives false. Numbers beyond their
// range carry into the next larger field (a month 13 is January of the next year); a result
// outside the years 100 to 9999 gives false.
bool ParseItemDateTime(const CString& text, COleDateTime& value);

// Sets value to 0 and null, looks the tag up from position and, when the element holds a date-time,
// stores it marked valid.
void ReadItemDateTime(const Dicom::DicomObjects::CDcmObj_ItemList& list, WORD group, WORD element,
                      POSITION& position, COleDateTime& value);

// Appends a DT element: "%Y%m%d%H%M%S", or an empty value when the date-time is absent.
void AppendItemDateTime(Dicom::DicomObjects::CDcmObj_ItemList& list, WORD group, WORD element,
                        const COleDateTime& value);

// "<label>: dd.mmYYYY HH:MM:SS\n", or "<label>:\n" when the date-time is absent.
CString FormatItemDateLine(const char* label, const COleDateTime& value);

}  // namespace Dicom::DicomSR
