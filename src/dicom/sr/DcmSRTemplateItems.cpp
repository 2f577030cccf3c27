// Helpers of the dose report templates: adding typed child items and reading coded values back.
#include "dicom/sr/DcmSRTemplateItems.h"

#include "dicom/sr/DcmSRCodedConcepts.h"

namespace Dicom::DicomSR {

int CountTableRows(const DCMR_CODEDEF* table)
{
    // Counts rows up to the first row whose codeValue is null. A null table gives 0, and a table
    // of size 4 whose last row is the end row gives 3.
    int count = 0;
    while (table && table[count].codeValue)
        ++count;
    return count;
}

bool IsTableRow(const DCMR_CODEDEF* table, int row)
{
    // Rescans the table on each call. For example, -1 and the end row's index are both rejected.
    return row >= 0 && row < CountTableRows(table);
}

CDcmSR_modSRContentItem* AddConceptItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                        int conceptRow, DCMSR_VALUETYPE valueType)
{
    CDcmSR_modSRContentItem* item = parent.AddChild();
    item->SetRelationshipType(relationship);
    item->SetValueType(valueType);
    // conceptRow is not checked, so it must be a row of DCMR_CONCEPT_NAMES.
    item->SetConceptName(&DCMR_CONCEPT_NAMES[conceptRow]);
    return item;
}

CDcmSR_modSRContentItem* AddTextItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                     int conceptRow, DCMSR_VALUETYPE valueType, const CString& text)
{
    CDcmSR_modSRContentItem* item = AddConceptItem(parent, relationship, conceptRow, valueType);
    item->SetTextValue(valueType, text.GetString());
    // Marks the item as having a value whatever the text is.
    item->m_content.m_hasValue = true;
    return item;
}

CDcmSR_modSRContentItem* AddCodeItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                     int conceptRow, const DCMR_CODEDEF* table, int row)
{
    CDcmSR_modSRContentItem* item = AddConceptItem(parent, relationship, conceptRow, DCMSR_VALUETYPE_CODE);
    if (IsTableRow(table, row))
        item->SetCodeValue(&table[row]);
    return item;
}

CDcmSR_modSRContentItem* AddNumericItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                        int conceptRow, double value, int unitRow)
{
    CDcmSR_modSRContentItem* item = AddConceptItem(parent, relationship, conceptRow, DCMSR_VALUETYPE_NUM);
    // unitRow is not checked against DCMR_UNITS, and no qualifier is set.
    item->SetNumericValue(value, &DCMR_UNITS[unitRow], nullptr);
    return item;
}

CDcmSR_modSRContentItem* AddUnknownNumericItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                               int conceptRow)
{
    constexpr int kValueUnknown = 10;
    CDcmSR_modSRContentItem* item = AddConceptItem(parent, relationship, conceptRow, DCMSR_VALUETYPE_NUM);
    // Writes 0.0 with no unit and the qualifier row kValueUnknown.
    item->SetNumericValue(0.0, nullptr, &DCMR_QUALIFIERS[kValueUnknown]);
    return item;
}

// Unit and qualifier are discarded. value is assigned only on success.
HRESULT ReadNumber(const CDcmSR_modSRContentItem& item, double& value)
{
    double number = 0.0;
    int unit = 0;
    CString qualifier;
    if (FAILED(item.GetNumericValue(number, unit, qualifier)))
        return E_FAIL;
    value = number;
    return S_OK;
}

HRESULT ReadCodeRow(const CDcmSR_modSRContentItem& item, const DCMR_CODEDEF* table, int& row)
{
    CDcmSR_modSRContentItem::CodeList codes;
    if (FAILED(item.GetCodeValue(codes)))
        return E_FAIL;
    // Only the first code of the list is used, trimmed at both ends before the lookup in table.
    CString value = codes.GetHead()->codeValue;
    value.Trim();
    int found = -1;
    if (FAILED(FindCodedConcept(value.GetString(), found, table)))
        return E_FAIL;
    // row is assigned only when FindCodedConcept succeeds.
    row = found;
    return S_OK;
}

CDcmSR_modSRContentItem* AddReferencePointItem(CDcmSR_modSRContentItem& parent, int row, const CString& text)
{
    constexpr int kReferencePointConcept = 43;
    // Row 0 means the text is written as a TEXT item instead of a code. Any other row is coded,
    // and a row outside the table gives a code item without a value.
    if (row != 0)
        return AddCodeItem(parent, DCMSR_RELATIONSHIP_CONTAINS, kReferencePointConcept, DCMR_REFERENCE_POINTS, row);
    return AddTextItem(parent, DCMSR_RELATIONSHIP_CONTAINS, kReferencePointConcept, DCMSR_VALUETYPE_TEXT, text);
}

// Mirrors AddReferencePointItem. TEXT fills text and leaves row alone. CODE fills row, and a code
// not found in DCMR_REFERENCE_POINTS gives row 0 with S_OK. Any other value type gives E_FAIL.
HRESULT ReadReferencePointItem(const CDcmSR_modSRContentItem& item, int& row, CString& text)
{
    const DCMSR_VALUETYPE valueType = item.m_content.m_valueType;
    if (valueType == DCMSR_VALUETYPE_TEXT)
        return item.GetTextValue(text);
    if (valueType != DCMSR_VALUETYPE_CODE)
        return E_FAIL;
    CDcmSR_modSRContentItem::CodeList codes;
    if (FAILED(item.GetCodeValue(codes)))
        return E_FAIL;
    if (FAILED(ReadCodeRow(item, DCMR_REFERENCE_POINTS, row)))
        row = 0;
    return S_OK;
}

}  // namespace Dicom::DicomSR
