// Helpers of the dose report templates: adding typed child items and reading coded values back.
#pragma once

#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "platform/CString.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

// The number of rows of a table before its end row.
int CountTableRows(const DCMR_CODEDEF* table);
// True when row is a row of table before its end row.
bool IsTableRow(const DCMR_CODEDEF* table, int row);

// A new child of parent with the relationship and the concept DCMR_CONCEPT_NAMES[conceptRow].
CDcmSR_modSRContentItem* AddConceptItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                        int conceptRow, DCMSR_VALUETYPE valueType);
// A text-kind child (TEXT, UIDREF, PNAME) holding text; an empty text is a present, empty value,
// as a data set holds it once written.
CDcmSR_modSRContentItem* AddTextItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                     int conceptRow, DCMSR_VALUETYPE valueType, const CString& text);
// A CODE child holding table[row]; a row outside the table leaves it without a value.
CDcmSR_modSRContentItem* AddCodeItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                     int conceptRow, const DCMR_CODEDEF* table, int row);
// A NUM child holding the number with the unit DCMR_UNITS[unitRow]; NaN and the infinities are
// written with no measured value and the matching qualifier of DCMR_QUALIFIERS instead.
CDcmSR_modSRContentItem* AddNumericItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                        int conceptRow, double value, int unitRow);
// A NUM child holding the number as AddNumericItem does when IsPositiveOrNotFinite(value), otherwise
// one with no number and the qualifier "Value unknown".
CDcmSR_modSRContentItem* AddNumberOrUnknownItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                                int conceptRow, double value, int unitRow);
// Whether a number that stands for "none" when it is 0 or less is present: greater than 0, or NaN or
// an infinity, which are written with their qualifier so that they read back as they were.
bool IsPositiveOrNotFinite(double value);

// The row of the item's concept in DCMR_CONCEPT_NAMES, with the retired code 113735 read as Exposure
// Time; DCMR_CONCEPT_NOT_FOUND for an item without a concept name or with one of no row, which the
// templates pass over with its children.
int ReadConceptIndex(const CDcmSR_modSRContentItem& item);

// The next child of parent at cursor when its concept is DCMR_CONCEPT_NAMES[conceptRow]; null when
// there is none or it has another concept. The cursor moves past the child either way.
const CDcmSR_modSRContentItem* NextChildOfConcept(const CDcmSR_modSRContentItem& parent, POSITION& cursor,
                                                  int conceptRow);
// Reads the children of item in order through readChild(position), which takes one or more children
// from position on and moves it past them; E_FAIL at the first child that readChild refuses.
template <class ReadChild>
HRESULT ReadChildren(const CDcmSR_modSRContentItem& item, ReadChild readChild)
{
    for (POSITION position = item.GetFirstChildPosition(); position;) {
        if (FAILED(readChild(position)))
            return E_FAIL;
    }
    return S_OK;
}

// The number of a NUM item, whatever its unit: 0.0 for an item with a qualifier or with no measured
// value; E_FAIL, value unchanged, for any other item.
HRESULT ReadNumber(const CDcmSR_modSRContentItem& item, double& value);
// The number of a NUM item in the unit DCMR_UNITS[unitRow]: a unit spelt another way or of another
// scale of the same quantity is converted ("mGy" to Gy, "dGy.cm2" to Gy.m2, "s" to ms and so on).
// A qualifier gives NaN or an infinity where it names one and 0.0 otherwise, as does an item with no
// measured value. S_FALSE, value unchanged, for a unit of another quantity or none known, so that the
// item is passed over; E_FAIL for an item that is not a NUM item with its value.
HRESULT ReadNumber(const CDcmSR_modSRContentItem& item, int unitRow, double& value);
// The row of table whose code value is the item's code; E_FAIL, row unchanged, without a code or a row.
HRESULT ReadCodeRow(const CDcmSR_modSRContentItem& item, const DCMR_CODEDEF* table, int& row);

// The Reference Point Definition item: CODE of DCMR_REFERENCE_POINTS[row] when the row is not 0,
// otherwise TEXT holding text.
CDcmSR_modSRContentItem* AddReferencePointItem(CDcmSR_modSRContentItem& parent, int row, const CString& text);
// A CODE item gives the row (0 for a code of no row), a TEXT item the text; E_FAIL for an item without
// its value or of another value type.
HRESULT ReadReferencePointItem(const CDcmSR_modSRContentItem& item, int& row, CString& text);

}  // namespace Dicom::DicomSR
