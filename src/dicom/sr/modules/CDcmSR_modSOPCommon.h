// CDcmSR_modSOPCommon: the SOP Common module of a structured report, its SOP class and instance (PS3.3 C.12.1).
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_UID.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_modSOPCommon {
public:
    CDcmSR_modSOPCommon();
    virtual ~CDcmSR_modSOPCommon();

    // Both UIDs empty.
    void Reset();
    // Both UIDs are required and not empty: E_FAIL otherwise, the UID read before the failure kept.
    // With bExtract 1 every element read leaves the list. E_INVALIDARG for a null list.
    HRESULT ReadDataset(DicomObjects::CDcmObj_ItemList* list, int bExtract);
    // E_FAIL, before the element is set, for an empty UID. E_INVALIDARG for a null list.
    HRESULT WriteDataset(DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    HRESULT GetText(CString& text) const;

    DicomObjects::CDcmObj_UID sopClassUID;     // (0008,0016) UI
    DicomObjects::CDcmObj_UID sopInstanceUID;  // (0008,0018) UI
};

}  // namespace Dicom::DicomSR
