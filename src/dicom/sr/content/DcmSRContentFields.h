// Texts and date-times of the attributes of one content item's data set.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/sr/DcmSRNullDateTime.h"
#include "dicom/sr/content/DcmSRAttributeLookup.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_ItemList;
using Dicom::DicomObjects::DCMOBJ_VR;

// The element's text up to its first NUL byte, within its length.
CString GetAttributeText(const CDcmObj_Item& item);
// The same, trimmed of white space on the right and then on the left.
CString GetTrimmedAttributeText(const CDcmObj_Item& item);

// Appends an element holding the text's bytes.
void AppendTextAttribute(CDcmObj_ItemList& dataset, WORD group, WORD element, DCMOBJ_VR vr, const CString& text);

// A decimal string (DS) of at most 16 characters that reads back to the same double wherever any DS of
// 16 characters can. It holds the fewest digits that read back so, in the notation to_chars chooses
// (fixed unless its exponent form is shorter) with the exponent written short ("0.00015", "1E5",
// "1.07E-5") when that fits;
// otherwise in another form of a DS that fits: without the leading "0" (".063474398868818") or with the
// point placed to shorten the exponent ("123456789012E-31"). Where no DS can, the most significant
// digits that fit, read back as a finite number. Empty for NaN and the infinities.
// Dialogs show numbers with FormatDecimalString; this is for values written to a file.
CString FormatExactDecimalString(double value);

// A date-time that counts as present: valid and not 0.0.
bool IsPresentDateTime(const COleDateTime& value);

}  // namespace Dicom::DicomSR
