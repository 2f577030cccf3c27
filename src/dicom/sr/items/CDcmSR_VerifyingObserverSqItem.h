// CDcmSR_VerifyingObserverSqItem: a person who verified the document, an item of the Verifying Observer Sequence.
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_VerifyingObserverSqItem {
public:
    // The sequence that a list of these items is written as: (0040,A073) Verifying Observer Sequence.
    static constexpr WORD kSequenceGroup = 0x0040;
    static constexpr WORD kSequenceElement = 0xA073;

    CDcmSR_VerifyingObserverSqItem();
    CDcmSR_VerifyingObserverSqItem(const CDcmSR_VerifyingObserverSqItem&) = delete;
    CDcmSR_VerifyingObserverSqItem& operator=(const CDcmSR_VerifyingObserverSqItem&) = delete;
    virtual ~CDcmSR_VerifyingObserverSqItem();

    // Organization and name emptied, date-time 0 and null, the code list emptied and re-tagged (0040,A088).
    void Reset();
    // Reads organization, date-time, name and codes with one search position; organization and
    // name are trimmed. E_INVALIDARG for a null list.
    HRESULT ReadDataset(const Dicom::DicomObjects::CDcmObj_ItemList* list);
    // Appends the four attributes, all always. E_INVALIDARG for a null list.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    // "Name: %s %s\n", the date line, then "Verifying Organization: %s".
    HRESULT GetText(CString& text) const;

    CString verifyingOrganization;      // (0040,A027) LO
    COleDateTime verificationDateTime;  // (0040,A030) DT
    CString verifyingObserverName;      // (0040,A075) PN
    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_CodeSequenceMc>
        verifyingObserverIdentificationCodes;  // (0040,A088) SQ
};

}  // namespace Dicom::DicomSR
