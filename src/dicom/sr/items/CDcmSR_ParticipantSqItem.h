// CDcmSR_ParticipantSqItem: a person or device that took part in the document, an item of the Participant Sequence.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/sr/items/CDcmSR_IdentifiedPersonDeviceMc.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_ParticipantSqItem {
public:
    // The sequence that a list of these items is written as: (0040,A07A) Participant Sequence.
    static constexpr WORD kSequenceGroup = 0x0040;
    static constexpr WORD kSequenceElement = 0xA07A;

    // Participation types: (0040,A080) "SOURCE", "ENT" and "ATTEST"; not set is written as an empty value.
    static constexpr int kParticipationNotSet = -1;
    static constexpr int kParticipationSource = 0;
    static constexpr int kParticipationEnterer = 1;
    static constexpr int kParticipationAttestor = 2;

    CDcmSR_ParticipantSqItem();
    CDcmSR_ParticipantSqItem(const CDcmSR_ParticipantSqItem&) = delete;
    CDcmSR_ParticipantSqItem& operator=(const CDcmSR_ParticipantSqItem&) = delete;
    virtual ~CDcmSR_ParticipantSqItem();

    // Type not set, date-time 0 and null, the person or device reset.
    void Reset();
    // Reads the type and the date-time with one search position, then the person or device from
    // the same list with its own. E_INVALIDARG for a null list.
    HRESULT ReadDataset(const Dicom::DicomObjects::CDcmObj_ItemList* list);
    // Appends the type and the date-time, both always, then the person or device.
    // E_INVALIDARG for a null list.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    // "Type: %s\n", the date line, then the person or device's text.
    HRESULT GetText(CString& text) const;

    // "SOURCE", "ENT" or "ATTEST" for a type, else null.
    static const char* GetParticipationTypeTerm(int type);
    // "Source", "Data Enterer" or "Attestor" for a type, else "Unknown".
    static const char* GetParticipationTypeName(int type);

    int participationType = kParticipationNotSet;  // (0040,A080) CS
    COleDateTime participationDateTime;            // (0040,A082) DT
    CDcmSR_IdentifiedPersonDeviceMc personOrDevice;
};

}  // namespace Dicom::DicomSR
