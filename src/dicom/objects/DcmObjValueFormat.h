// Value formatting: decimal strings, age strings and the trace line of a data element.
#pragma once

#include "platform/COleDateTime.h"
#include "platform/CString.h"

namespace Dicom::DicomObjects {

class CDcmObj_Item;

// Units of FormatAgeString; any other value lets the span choose the unit.
enum DCMOBJ_AGE_UNIT : int {
    DCMOBJ_AGE_DAYS = 0,
    DCMOBJ_AGE_WEEKS = 1,
    DCMOBJ_AGE_MONTHS = 2,
    DCMOBJ_AGE_YEARS = 3,
};

// The text of a DS value (PS3.5 6.2): whole numbers from one million to two thousand million,
// fixed notation for very small magnitudes, "%g" otherwise; always in the C locale.
// A value that is not finite has no decimal string and gives an empty text.
CString FormatDecimalString(double value);

// An AS value ("%03dD", "W", "M" or "Y") for the span from from to to; empty when the dates are
// not valid, to is before from, or the count does not fit three digits.
CString FormatAgeString(const COleDateTime& from, const COleDateTime& to, int unit);

// "Group:0x%x Element:0x%x  VR:%s  VRCode:0x%x Length:%d Has_Sq:%d\n" of the element.
CString FormatTraceLine(const CDcmObj_Item& item);

}  // namespace Dicom::DicomObjects
