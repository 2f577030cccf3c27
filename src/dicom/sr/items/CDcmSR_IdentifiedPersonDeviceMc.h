// CDcmSR_IdentifiedPersonDeviceMc: an observer, a person or a device, with its institution (Identified Person or Device macro).
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_IdentifiedPersonDeviceMc {
public:
    // Observer types: (0040,A084) "PSN" and "DEV"; not set is written as an empty value.
    static constexpr int kObserverNotSet = -1;
    static constexpr int kObserverPerson = 0;
    static constexpr int kObserverDevice = 1;

    CDcmSR_IdentifiedPersonDeviceMc();
    CDcmSR_IdentifiedPersonDeviceMc(const CDcmSR_IdentifiedPersonDeviceMc&) = delete;
    CDcmSR_IdentifiedPersonDeviceMc& operator=(const CDcmSR_IdentifiedPersonDeviceMc&) = delete;
    virtual ~CDcmSR_IdentifiedPersonDeviceMc();

    // The six strings emptied, observer type not set, both code lists emptied and re-tagged.
    void Reset();
    // Reads the nine attributes in ascending tag order with one search position; the observer
    // type term is matched exactly as stored. E_INVALIDARG for a null list.
    HRESULT ReadDataset(const Dicom::DicomObjects::CDcmObj_ItemList* list);
    // Appends the institution and the observer type always, the device attributes when set or for
    // a device, the person attributes when set or for a person. E_INVALIDARG for a null list.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    // The person form for a person, the device form otherwise.
    HRESULT GetText(CString& text) const;

    // "PSN" or "DEV" for a type, else null.
    static const char* GetObserverTypeTerm(int type);

    CString manufacturer;     // (0008,0070) LO
    CString institutionName;  // (0008,0080) LO
    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_CodeSequenceMc>
        institutionCodes;             // (0008,0082) SQ
    CString stationName;              // (0008,1010) SH
    CString manufacturersModelName;   // (0008,1090) LO
    CString deviceUID;                // (0018,1002) UI
    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_CodeSequenceMc>
        personIdentificationCodes;    // (0040,1101) SQ
    int observerType = kObserverNotSet;  // (0040,A084) CS
    CString personName;               // (0040,A123) PN
};

}  // namespace Dicom::DicomSR
