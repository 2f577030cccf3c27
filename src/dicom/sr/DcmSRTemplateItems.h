// Helpers of the dose report templates: adding typed child items and reading coded values back.
#pragma once

#include "dicom/sr/CDcmSR_modSRContentItem.h"
#include "dicom/sr/DcmSRCodedConceptTables.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

// The number of rows of a table before its end row.
int CountTableRows(const DCMR_CODEDEF* table);
// True when row is a row of table before its end row.
bool IsTableRow(const DCMR_CODEDEF* table, int row);

// A new child of parent with the relationship and the concept DCMR_CONCEPT_NAMES[conceptRow].
CDcmSR_modSRContentItem* AddConceptItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                        int conceptRow, DCMSR_VALUETYPE valueType);
// A text-kind child (TEXT, UIDREF, PNAME); an empty text leaves it without a value.
CDcmSR_modSRContentItem* AddTextItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                     int conceptRow, DCMSR_VALUETYPE valueType, const CString& text);
// A CODE child holding table[row]; a row outside the table leaves it without a value.
CDcmSR_modSRContentItem* AddCodeItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                     int conceptRow, const DCMR_CODEDEF* table, int row);

// The row of table whose code value is the item's code; E_FAIL, row unchanged, without a code or a row.
HRESULT ReadCodeRow(const CDcmSR_modSRContentItem& item, const DCMR_CODEDEF* table, int& row);

}  // namespace Dicom::DicomSR
