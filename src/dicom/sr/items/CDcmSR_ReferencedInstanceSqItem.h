// CDcmSR_ReferencedInstanceSqItem: a SOP instance that the document refers to, an item of the Referenced Instance Sequence.
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "dicom/objects/CDcmObj_SOPInstanceRefMc.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_ReferencedInstanceSqItem {
public:
    // The sequence that a list of these items is written as: (0008,114A) Referenced Instance Sequence.
    static constexpr WORD kSequenceGroup = 0x0008;
    static constexpr WORD kSequenceElement = 0x114A;

    CDcmSR_ReferencedInstanceSqItem();
    CDcmSR_ReferencedInstanceSqItem(const CDcmSR_ReferencedInstanceSqItem&) = delete;
    CDcmSR_ReferencedInstanceSqItem& operator=(const CDcmSR_ReferencedInstanceSqItem&) = delete;
    virtual ~CDcmSR_ReferencedInstanceSqItem();

    // Both UIDs emptied, the code list emptied and re-tagged (0040,A170).
    void Reset();
    // Reads the SOP instance reference, then the purpose codes looked up from the head of the list.
    // E_INVALIDARG for a null list.
    HRESULT ReadDataset(const Dicom::DicomObjects::CDcmObj_ItemList* list);
    // Appends both UIDs and the purpose code sequence, all always. E_INVALIDARG for a null list.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    // "%s\nPourpose of Ref %s": the reference's text and the purpose codes' text.
    HRESULT GetText(CString& text) const;

    Dicom::DicomObjects::CDcmObj_SOPInstanceRefMc sopInstanceReference;  // (0008,1150), (0008,1155)
    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_CodeSequenceMc>
        purposeOfReferenceCodes;  // (0040,A170) SQ
};

}  // namespace Dicom::DicomSR
