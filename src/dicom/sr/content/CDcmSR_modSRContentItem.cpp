// CDcmSR_modSRContentItem: the tree, setters, getters and data set operations of one content item.
#include "dicom/sr/content/CDcmSR_modSRContentItem.h"

#include "dicom/sr/content/DcmSRCodedConcepts.h"
#include "dicom/sr/content/DcmSRContentFields.h"

#include <memory>

namespace Dicom::DicomSR {

using Dicom::DicomObjects::CDcmObj_CodeSequenceMc;
using Dicom::DicomObjects::CDcmObj_ItemList;
using Dicom::DicomObjects::CDcmObj_SOPInstanceRefMc;

namespace {

bool IsBlank(const char* text)
{
    // A null pointer and an empty string are both blank.
    return !text || !*text;
}

const char* OrEmpty(const char* text)
{
    // This lets null optional strings be stored as empty CStrings.
    return text ? text : "";
}

}  // namespace

CDcmSR_modSRContentItem::CDcmSR_modSRContentItem() = default;

CDcmSR_modSRContentItem::~CDcmSR_modSRContentItem() = default;

CDcmSR_modSRContentItem* CDcmSR_modSRContentItem::AddChild()
{
    auto child = std::make_unique<CDcmSR_modSRContentItem>();
    // The list owns the child; the returned pointer is valid while it stays in m_children.
    CDcmSR_modSRContentItem* added = child.get();
    m_relationship.m_children.AddTail(std::move(child));
    return added;
}

int CDcmSR_modSRContentItem::GetChildCount() const
{
    return m_relationship.m_children.GetCount();
}

POSITION CDcmSR_modSRContentItem::GetFirstChildPosition() const
{
    return m_relationship.m_children.GetHeadPosition();
}

CDcmSR_modSRContentItem* CDcmSR_modSRContentItem::GetNextChild(POSITION& position) const
{
    return m_relationship.m_children.GetNext(position);
}

CDcmSR_modSRContentItem* CDcmSR_modSRContentItem::GetChildAt(int index) const
{
    return m_relationship.m_children.GetAt(m_relationship.m_children.FindIndex(index));
}

HRESULT CDcmSR_modSRContentItem::RemoveChild(CDcmSR_modSRContentItem* child)
{
    if (!child)
        return S_OK;
    // The child is found by pointer identity. A null child is a no-op with S_OK, while a pointer
    // that is not a direct child gives E_FAIL.
    const POSITION node = m_relationship.m_children.FindObject(child);
    if (!node)
        return E_FAIL;
    m_relationship.m_children.RemoveAt(node);
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::RemoveAllChildren()
{
    m_relationship.m_children.DeleteAll();
    return S_OK;
}

void CDcmSR_modSRContentItem::Clear()
{
    // Clear also drops the root flag, so a cleared root is treated as an ordinary item by
    // ReadDataset and WriteDataset.
    m_isRoot = false;
    m_content.Reset();
    m_relationship.Reset();
}

HRESULT CDcmSR_modSRContentItem::SetValueType(DCMSR_VALUETYPE valueType)
{
    // Only the type changes; m_hasValue and any stored value are kept.
    m_content.m_valueType = valueType;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::SetRelationshipType(DCMSR_RELATIONSHIP relationship)
{
    m_relationship.m_relationshipType = relationship;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::SetConceptName(const Dicom::DicomObjects::DCMR_CODEDEF* row)
{
    if (!row)
        return E_INVALIDARG;
    return m_content.m_conceptName.SetSingleFromRow(row);
}

HRESULT CDcmSR_modSRContentItem::SetConceptName(const char* value, const char* meaning, const char* designator,
                                                const char* version)
{
    return m_content.m_conceptName.SetSingle(value, meaning, designator, version);
}

HRESULT CDcmSR_modSRContentItem::SetTextValue(DCMSR_VALUETYPE valueType, const char* text)
{
    // The type is set and the old text dropped before the check, so blank text leaves the item
    // typed but with no value and returns E_FAIL.
    m_content.m_valueType = valueType;
    m_content.m_hasValue = false;
    m_content.m_textValue.Empty();
    if (IsBlank(text))
        return E_FAIL;
    m_content.m_textValue = text;
    m_content.m_hasValue = true;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::SetCodeValue(const Dicom::DicomObjects::DCMR_CODEDEF* row)
{
    m_content.m_valueType = DCMSR_VALUETYPE_CODE;
    // A null row clears the code as a blank value does, but it reports E_INVALIDARG instead of
    // E_FAIL.
    if (!row) {
        m_content.m_hasValue = false;
        m_content.m_conceptCode.DeleteAll();
        return E_INVALIDARG;
    }
    return SetCodeValue(row->codeValue, row->codeMeaning, row->codingSchemeDesignator, row->codingSchemeVersion);
}

HRESULT CDcmSR_modSRContentItem::SetCodeValue(const char* value, const char* meaning, const char* designator,
                                              const char* version)
{
    m_content.m_valueType = DCMSR_VALUETYPE_CODE;
    if (IsBlank(value)) {
        m_content.m_hasValue = false;
        m_content.m_conceptCode.DeleteAll();
        return E_FAIL;
    }
    // The first code is overwritten in place or created; any later codes in the list are kept.
    CDcmObj_CodeSequenceMc* code = m_content.m_conceptCode.GetHead();
    if (!code)
        code = m_content.m_conceptCode.AddNew();
    code->codeValue = value;
    // Null meaning, designator or version are stored as empty strings, while a blank value is
    // refused above.
    code->codeMeaning = OrEmpty(meaning);
    code->codingSchemeDesignator = OrEmpty(designator);
    code->codingSchemeVersion = OrEmpty(version);
    m_content.m_hasValue = true;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::SetDateTimeValue(DCMSR_VALUETYPE valueType, const COleDateTime& value)
{
    m_content.m_valueType = valueType;
    m_content.m_hasValue = false;
    m_content.m_dateTimeValue = NullDateTime();
    // The old value is nulled first, so an absent date time leaves no value and returns E_FAIL.
    if (!IsPresentDateTime(value))
        return E_FAIL;
    m_content.m_dateTimeValue = value;
    m_content.m_hasValue = true;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::SetNumericValue(double value, const Dicom::DicomObjects::DCMR_CODEDEF* unit,
                                                 const Dicom::DicomObjects::DCMR_CODEDEF* qualifier)
{
    m_content.m_valueType = DCMSR_VALUETYPE_NUM;
    m_content.m_hasValue = false;
    CDcmSR_NumericMeasurement& numeric = m_content.m_numeric;
    // A unit takes precedence. With both a unit and a qualifier, the qualifier is cleared and only
    // the measured value is stored.
    if (unit) {
        numeric.ClearQualifier();
        if (FAILED(numeric.SetNumeric(value, unit->codeValue, unit->codeMeaning, unit->codingSchemeDesignator,
                                      unit->codingSchemeVersion)))
            return E_FAIL;
    } else if (qualifier) {
        // A qualifier alone replaces any measured values, so GetNumericValue later reports the
        // qualifier.
        numeric.RemoveAllMeasuredValues();
        if (FAILED(numeric.SetQualifier(qualifier))) {
            numeric.ClearQualifier();
            return E_FAIL;
        }
    } else {
        // With neither unit nor qualifier, the numeric part is left as it was but m_hasValue stays
        // false.
        return E_INVALIDARG;
    }
    m_content.m_hasValue = true;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::SetReferencedSOP(DCMSR_VALUETYPE valueType, const char* sopClassUid,
                                                  const char* sopInstanceUid)
{
    m_content.m_valueType = valueType;
    m_content.m_hasValue = false;
    // If either UID is blank, every reference is deleted and the item holds no value.
    if (IsBlank(sopClassUid) || IsBlank(sopInstanceUid)) {
        m_content.m_referencedSop.DeleteAll();
        return E_FAIL;
    }
    CDcmObj_SOPInstanceRefMc* reference = m_content.m_referencedSop.GetHead();
    if (!reference)
        reference = m_content.m_referencedSop.AddNew();
    reference->referencedSOPClassUID = sopClassUid;
    reference->referencedSOPInstanceUID = sopInstanceUid;
    m_content.m_hasValue = true;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::SetContainerTemplate(int continuity, int templateId)
{
    // A container always counts as holding a value, whatever continuity and template id are.
    m_content.m_valueType = DCMSR_VALUETYPE_CONTAINER;
    m_content.m_container.m_continuity = continuity;
    m_content.m_container.m_templateId = templateId;
    m_content.m_hasValue = true;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::SetObservationDateTime(const COleDateTime& value)
{
    // An absent value is stored as the null date time, which WriteDataset then skips.
    m_relationship.m_observationDateTime = IsPresentDateTime(value) ? value : NullDateTime();
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::SetReferencedContentItem(const CList<UINT>& ids)
{
    m_relationship.m_referencedContentItems.RemoveAll();
    // Identifiers and children exclusive: an item with children refuses a non-empty list, but the
    // old identifiers are already cleared. An empty list always succeeds.
    if (!ids.IsEmpty() && GetChildCount() > 0)
        return E_FAIL;
    for (POSITION position = ids.GetHeadPosition(); position;)
        m_relationship.m_referencedContentItems.AddTail(ids.GetNext(position));
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::GetConceptIndex(int& index) const
{
    // The index is reset first, so every failure leaves DCMR_CONCEPT_NOT_FOUND.
    index = DCMR_CONCEPT_NOT_FOUND;
    const CDcmObj_CodeSequenceMc* code = m_content.m_conceptName.GetHead();
    if (!code)
        return E_FAIL;
    CString value = code->codeValue;
    // The code value is trimmed on both sides before the lookup, so a padded code still matches.
    value.TrimRight();
    value.TrimLeft();
    int row = -1;
    if (FAILED(FindCodedConcept(value.GetString(), row, DCMR_CONCEPT_NAMES)))
        return E_FAIL;
    index = row;
    return S_OK;
}

bool CDcmSR_modSRContentItem::HoldsValueOf(DCMSR_VALUETYPE a, DCMSR_VALUETYPE b, DCMSR_VALUETYPE c) const
{
    const DCMSR_VALUETYPE type = m_content.m_valueType;
    // The check against none means that passing none as a, b or c never matches, even for an item
    // whose type is none.
    return m_content.m_hasValue && type != DCMSR_VALUETYPE_NONE && (type == a || type == b || type == c);
}

HRESULT CDcmSR_modSRContentItem::GetTextValue(CString& text) const
{
    if (!HoldsValueOf(DCMSR_VALUETYPE_TEXT, DCMSR_VALUETYPE_UIDREF, DCMSR_VALUETYPE_PNAME))
        return E_FAIL;
    text = m_content.m_textValue;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::GetCodeValue(CodeList& codes) const
{
    const CDcmObj_CodeSequenceMc* code = m_content.m_conceptCode.GetHead();
    if (!HoldsValueOf(DCMSR_VALUETYPE_CODE) || !code)
        return E_FAIL;
    // Only the caller's first code is overwritten, or one is appended when the list is empty; the
    // caller's other codes are kept.
    CDcmObj_CodeSequenceMc* target = codes.GetHead();
    if (!target)
        target = codes.AddNew();
    *target = *code;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::GetDateTimeValue(COleDateTime& value) const
{
    if (!HoldsValueOf(DCMSR_VALUETYPE_DATETIME, DCMSR_VALUETYPE_DATE, DCMSR_VALUETYPE_TIME))
        return E_FAIL;
    value = m_content.m_dateTimeValue;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::GetNumericValue(double& value, int& unitIndex, CString& qualifierCode) const
{
    // Outputs are reset first, so a failure yields 0.0, index 0 and an empty code.
    value = 0.0;
    unitIndex = 0;
    qualifierCode.Empty();
    if (!HoldsValueOf(DCMSR_VALUETYPE_NUM))
        return E_FAIL;
    const CDcmSR_NumericMeasurement& numeric = m_content.m_numeric;
    // A qualifier wins over a measured value. Only its code value is returned, and value and
    // unitIndex stay 0.0 and 0.
    if (numeric.HasQualifier()) {
        CString meaning, designator, version;
        numeric.GetQualifier(qualifierCode, meaning, designator, version);
        return S_OK;
    }
    CString unitCode, meaning, designator, version;
    if (FAILED(numeric.GetNumeric(value, unitCode, meaning, designator, version)))
        return E_FAIL;
    int row = -1;
    // Unlike GetConceptIndex, the unit code is looked up untrimmed; an unknown unit fails even
    // though the value was already written out.
    if (FAILED(FindCodedConcept(unitCode.GetString(), row, DCMR_UNITS)))
        return E_FAIL;
    unitIndex = row;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::GetReferencedSOP(CString& sopClassUid, CString& sopInstanceUid) const
{
    const CDcmObj_SOPInstanceRefMc* reference = m_content.m_referencedSop.GetHead();
    // Only composite and image items answer, and only when a reference is stored.
    if (!HoldsValueOf(DCMSR_VALUETYPE_COMPOSITE, DCMSR_VALUETYPE_IMAGE) || !reference)
        return E_FAIL;
    sopClassUid = reference->referencedSOPClassUID;
    sopInstanceUid = reference->referencedSOPInstanceUID;
    return S_OK;
}

HRESULT CDcmSR_modSRContentItem::GetContainerTemplate(int& continuity, int& templateId) const
{
    if (!HoldsValueOf(DCMSR_VALUETYPE_CONTAINER))
        return E_FAIL;
    continuity = m_content.m_container.m_continuity;
    templateId = m_content.m_container.m_templateId;
    return S_OK;
}

bool CDcmSR_modSRContentItem::IsByReference() const
{
    // An item is by reference when it has no value type but at least one referenced identifier;
    // WriteDataset then writes only its relationship part.
    return m_content.m_valueType == DCMSR_VALUETYPE_NONE && !m_relationship.m_referencedContentItems.IsEmpty();
}

HRESULT CDcmSR_modSRContentItem::ReadDataset(CDcmObj_ItemList* dataset, int extract, int depth)
{
    if (!dataset)
        return E_INVALIDARG;
    // A target denoted by reference (DICOM PS3.3 C.17.3): no Value Type, and the target's identifier.
    if (!m_isRoot && !CDcmSR_DocumentContentMc::HoldsValueType(*dataset) &&
        CDcmSR_DocumentRelationshipMacro::HoldsReferencedContentItem(*dataset)) {
        // For a by-reference item, the content is reset and only the relationship part, with its
        // identifiers, is read.
        m_content.Reset();
        return FAILED(m_relationship.ReadDataset(dataset, extract, depth)) ? E_FAIL : S_OK;
    }
    // The content is read before the relationship. A content failure returns without reading the
    // relationship part.
    if (FAILED(m_content.ReadDataset(dataset, extract)))
        return E_FAIL;
    return FAILED(m_relationship.ReadDataset(dataset, extract, depth)) ? E_FAIL : S_OK;
}

HRESULT CDcmSR_modSRContentItem::WriteDataset(CDcmObj_ItemList* dataset, int append) const
{
    if (!dataset)
        return E_INVALIDARG;
    // A root may carry neither a relationship type nor identifiers. The check runs before the data
    // set is cleared, so a refused write leaves it unchanged.
    if (m_isRoot && (m_relationship.m_relationshipType != DCMSR_RELATIONSHIP_NONE ||
                     !m_relationship.m_referencedContentItems.IsEmpty()))
        return E_FAIL;
    if (!append)
        dataset->RemoveAll();
    // Content is appended before the relationship part, matching the order ReadDataset reads them;
    // a by-reference item skips its empty content.
    if (!IsByReference() && FAILED(m_content.WriteDataset(dataset, TRUE)))
        return E_FAIL;
    return FAILED(m_relationship.WriteDataset(dataset, TRUE)) ? E_FAIL : S_OK;
}

}  // namespace Dicom::DicomSR
