// CDcmSR_DocumentRelationshipMacro: how a content item relates to its parent, its children and references.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/sr/content/DcmSRContentTerms.h"
#include "platform/CList.h"
#include "platform/COleDateTime.h"
#include "platform/CTypedPtrList.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_modSRContentItem;

class CDcmSR_DocumentRelationshipMacro {
public:
    // Content Sequences nested deeper than this below the item read first are refused.
    static constexpr int kMaxContentDepth = 64;

    CDcmSR_DocumentRelationshipMacro();
    virtual ~CDcmSR_DocumentRelationshipMacro();
    CDcmSR_DocumentRelationshipMacro(const CDcmSR_DocumentRelationshipMacro&) = delete;
    CDcmSR_DocumentRelationshipMacro& operator=(const CDcmSR_DocumentRelationshipMacro&) = delete;

    // True when the data set holds a Referenced Content Item Identifier with at least one value.
    static bool HoldsReferencedContentItem(const Dicom::DicomObjects::CDcmObj_ItemList& dataset);

    // No relationship, a null observation date time, no identifiers, every child deleted.
    void Reset();
    // Relationship type, observation date time, the children of the Content Sequence (each read as a
    // whole content item) and the referenced identifiers; extract takes every attribute used out of
    // the data set. depth is the nesting of this item below the first item read. E_FAIL for an unknown
    // relationship term, a failing child or nesting beyond kMaxContentDepth; E_INVALIDARG for a null
    // data set.
    HRESULT ReadDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int extract, int depth = 0);
    // Appends relationship type (0..6 only), observation date time (when present), the Content Sequence
    // (with children) and the identifiers (with any); without append the data set is emptied first.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int append) const;

    DCMSR_RELATIONSHIP m_relationshipType = DCMSR_RELATIONSHIP_NONE;
    COleDateTime m_observationDateTime;
    CTypedPtrList<CDcmSR_modSRContentItem> m_children;
    CList<UINT> m_referencedContentItems;

private:
    HRESULT ReadRelationshipType(Dicom::DicomObjects::CDcmObj_ItemList& dataset, int extract, POSITION& position);
    void ReadObservationDateTime(Dicom::DicomObjects::CDcmObj_ItemList& dataset, int extract, POSITION& position);
    HRESULT ReadChildren(Dicom::DicomObjects::CDcmObj_ItemList& dataset, int extract, POSITION& position, int depth);
    void ReadReferencedContentItems(Dicom::DicomObjects::CDcmObj_ItemList& dataset, int extract,
                                    POSITION& position);
    HRESULT WriteChildren(Dicom::DicomObjects::CDcmObj_ItemList& dataset) const;
    void WriteReferencedContentItems(Dicom::DicomObjects::CDcmObj_ItemList& dataset) const;
};

}  // namespace Dicom::DicomSR
