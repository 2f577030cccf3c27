// CDcmObj_SOPInstanceRefMc: a reference to a SOP instance by class and instance UID (PS3.3 10.8).
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomObjects {

class CDcmObj_SOPInstanceRefMc {
public:
    CDcmObj_SOPInstanceRefMc() = default;
    CDcmObj_SOPInstanceRefMc(const CDcmObj_SOPInstanceRefMc&) = default;
    CDcmObj_SOPInstanceRefMc& operator=(const CDcmObj_SOPInstanceRefMc&) = default;
    virtual ~CDcmObj_SOPInstanceRefMc();

    void Reset();
    // Reads (0008,1150) and (0008,1155) with one search position, trimmed. E_INVALIDARG for a null list.
    HRESULT ReadDataset(const CDcmObj_ItemList* list);
    // Writes both UIDs, also when empty. E_INVALIDARG for a null list.
    HRESULT WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const;
    // "SOP.Cl.UID: %s SOP.In.UID: %s".
    HRESULT GetText(CString& text) const;

    CString referencedSOPClassUID;     // (0008,1150) UI
    CString referencedSOPInstanceUID;  // (0008,1155) UI
};

}  // namespace Dicom::DicomObjects
