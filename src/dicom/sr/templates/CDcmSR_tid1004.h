// CDcmSR_tid1004: the identifying attributes of a device observer (PS3.16 TID 1004).
#pragma once

#include "dicom/objects/CDcmObj_UID.h"
#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "platform/CString.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_tid1004 {
public:
    CDcmSR_tid1004();
    virtual ~CDcmSR_tid1004();

    // The UID and the five texts emptied, device role 1 ("Recording").
    void Reset();
    // Appends the observer's items to parent; the UID item always, the texts only when not empty.
    HRESULT WriteContent(CDcmSR_modSRContentItem& parent) const;
    // Consumes the run of device observer items from the cursor, in any order, the last one winning,
    // and leaves the cursor on the first other child (null at the end). E_FAIL for an item without a
    // text value where one is needed or a device role outside its table.
    HRESULT ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor);

    Dicom::DicomObjects::CDcmObj_UID m_deviceObserverUid;
    CString m_deviceObserverName;
    CString m_deviceObserverManufacturer;
    CString m_deviceObserverModelName;
    CString m_deviceObserverSerialNumber;
    CString m_deviceObserverPhysicalLocation;
    int m_deviceRole = 1;

private:
    CString* FindTextField(int conceptIndex);
};

}  // namespace Dicom::DicomSR
