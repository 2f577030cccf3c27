// CDcmSR_modSRContentItem: one node of a report's content tree, with its children (SR Document Content, PS3.3 C.17.3).
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "dicom/objects/DCMR_CODEDEF.h"
#include "dicom/sr/content/CDcmSR_DocumentContentMc.h"
#include "dicom/sr/content/CDcmSR_DocumentRelationshipMacro.h"
#include "platform/CList.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_modSRContentItem {
public:
    using CodeList = CDcmSR_DocumentContentMc::CodeList;

    CDcmSR_modSRContentItem();
    virtual ~CDcmSR_modSRContentItem();
    CDcmSR_modSRContentItem(const CDcmSR_modSRContentItem&) = delete;
    CDcmSR_modSRContentItem& operator=(const CDcmSR_modSRContentItem&) = delete;

    // Tree: the children stay owned by this item.
    CDcmSR_modSRContentItem* AddChild();
    int GetChildCount() const;
    POSITION GetFirstChildPosition() const;
    // The child at the position, which moves on; null for a null position. Works on any item's cursor.
    CDcmSR_modSRContentItem* GetNextChild(POSITION& position) const;
    CDcmSR_modSRContentItem* GetChildAt(int index) const;
    // S_OK for null; E_FAIL when the item is not a child.
    HRESULT RemoveChild(CDcmSR_modSRContentItem* child);
    HRESULT RemoveAllChildren();
    // Not the root; both parts reset, children and identifiers deleted.
    void Clear();

    HRESULT SetValueType(DCMSR_VALUETYPE valueType);
    HRESULT SetRelationshipType(DCMSR_RELATIONSHIP relationship);
    HRESULT SetConceptName(const Dicom::DicomObjects::DCMR_CODEDEF* row);
    HRESULT SetConceptName(const char* value, const char* meaning, const char* designator, const char* version);
    HRESULT SetTextValue(DCMSR_VALUETYPE valueType, const char* text);
    HRESULT SetCodeValue(const Dicom::DicomObjects::DCMR_CODEDEF* row);
    HRESULT SetCodeValue(const char* value, const char* meaning, const char* designator, const char* version);
    HRESULT SetDateTimeValue(DCMSR_VALUETYPE valueType, const COleDateTime& value);
    HRESULT SetNumericValue(double value, const Dicom::DicomObjects::DCMR_CODEDEF* unit,
                            const Dicom::DicomObjects::DCMR_CODEDEF* qualifier);
    HRESULT SetReferencedSOP(DCMSR_VALUETYPE valueType, const char* sopClassUid, const char* sopInstanceUid);
    HRESULT SetContainerTemplate(int continuity, int templateId);
    HRESULT SetObservationDateTime(const COleDateTime& value);
    // E_FAIL, identifiers left empty, when ids is not empty and the item has children.
    HRESULT SetReferencedContentItem(const CList<UINT>& ids);

    // The row of the trimmed concept name in DCMR_CONCEPT_NAMES, else DCMR_CONCEPT_NOT_FOUND and E_FAIL.
    HRESULT GetConceptIndex(int& index) const;
    HRESULT GetTextValue(CString& text) const;
    HRESULT GetCodeValue(CodeList& codes) const;
    HRESULT GetDateTimeValue(COleDateTime& value) const;
    HRESULT GetNumericValue(double& value, int& unitIndex, CString& qualifierCode) const;
    HRESULT GetReferencedSOP(CString& sopClassUid, CString& sopInstanceUid) const;
    HRESULT GetContainerTemplate(int& continuity, int& templateId) const;

    // True for an item that denotes its target by reference: no value type, and referenced identifiers.
    // It has no concept name, so that the templates pass over it.
    bool IsByReference() const;

    // The content part, then the relationship part with the children. depth is the nesting below the
    // item read first. An item other than the root with no Value Type and a Referenced Content Item
    // Identifier is read as a by-reference item: its relationship part alone. E_INVALIDARG for a null
    // data set.
    HRESULT ReadDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int extract, int depth = 0);
    // A root item needs relationship -1 and no identifiers, else E_FAIL and the data set is untouched.
    // A by-reference item writes its relationship part alone.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int append) const;

    CDcmSR_DocumentContentMc m_content;
    CDcmSR_DocumentRelationshipMacro m_relationship;
    bool m_isRoot = false;

private:
    bool HoldsValueOf(DCMSR_VALUETYPE a, DCMSR_VALUETYPE b = DCMSR_VALUETYPE_NONE,
                      DCMSR_VALUETYPE c = DCMSR_VALUETYPE_NONE) const;
};

}  // namespace Dicom::DicomSR
