// CDcmSR_CustodialOrganizationSqItem: the organisation responsible for the document, an item of the Custodial Organization Sequence.
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_CustodialOrganizationSqItem {
public:
    // The sequence that a list of these items is written as: (0040,A07C) Custodial Organization Sequence.
    static constexpr WORD kSequenceGroup = 0x0040;
    static constexpr WORD kSequenceElement = 0xA07C;

    CDcmSR_CustodialOrganizationSqItem();
    CDcmSR_CustodialOrganizationSqItem(const CDcmSR_CustodialOrganizationSqItem&) = delete;
    CDcmSR_CustodialOrganizationSqItem& operator=(const CDcmSR_CustodialOrganizationSqItem&) = delete;
    virtual ~CDcmSR_CustodialOrganizationSqItem();

    // The name emptied, the code list emptied and re-tagged (0008,0082).
    void Reset();
    // Reads the name and the codes with one search position; the name is trimmed. E_INVALIDARG for a null list.
    HRESULT ReadDataset(const Dicom::DicomObjects::CDcmObj_ItemList* list);
    // Appends the name and the code sequence, both always. E_INVALIDARG for a null list.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    // "Inst. Name: %s %s\n".
    HRESULT GetText(CString& text) const;

    CString institutionName;  // (0008,0080) LO
    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_CodeSequenceMc>
        institutionCodes;  // (0008,0082) SQ
};

}  // namespace Dicom::DicomSR
