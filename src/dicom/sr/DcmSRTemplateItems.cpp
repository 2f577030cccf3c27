// Helpers of the dose report templates: adding typed child items and reading coded values back.
#include "dicom/sr/DcmSRTemplateItems.h"

#include "dicom/sr/DcmSRCodedConcepts.h"

namespace Dicom::DicomSR {

int CountTableRows(const DCMR_CODEDEF* table)
{
    int count = 0;
    while (table && table[count].codeValue)
        ++count;
    return count;
}

bool IsTableRow(const DCMR_CODEDEF* table, int row)
{
    return row >= 0 && row < CountTableRows(table);
}

CDcmSR_modSRContentItem* AddConceptItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                        int conceptRow, DCMSR_VALUETYPE valueType)
{
    CDcmSR_modSRContentItem* item = parent.AddChild();
    item->SetRelationshipType(relationship);
    item->SetValueType(valueType);
    item->SetConceptName(&DCMR_CONCEPT_NAMES[conceptRow]);
    return item;
}

CDcmSR_modSRContentItem* AddTextItem(CDcmSR_modSRContentItem& parent, DCMSR_RELATIONSHIP relationship,
                                     int conceptRow, DCMSR_VALUETYPE valueType, const CString& text)
{
    CDcmSR_modSRContentItem* item = AddConceptItem(parent, relationship, conceptRow, valueType);
    item->SetTextValue(valueType, text.GetString());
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

HRESULT ReadCodeRow(const CDcmSR_modSRContentItem& item, const DCMR_CODEDEF* table, int& row)
{
    CDcmSR_modSRContentItem::CodeList codes;
    if (FAILED(item.GetCodeValue(codes)))
        return E_FAIL;
    CString value = codes.GetHead()->codeValue;
    value.Trim();
    int found = -1;
    if (FAILED(FindCodedConcept(value.GetString(), found, table)))
        return E_FAIL;
    row = found;
    return S_OK;
}

}  // namespace Dicom::DicomSR
