// CDcmSR_tid1021: a device that took part in the procedure, with its identifying properties (PS3.16 TID 1021).
#pragma once

#include "dicom/objects/CDcmObj_UID.h"
#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "platform/CString.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_tid1021 {
public:
    CDcmSR_tid1021();
    virtual ~CDcmSR_tid1021();

    // Role 1 ("Recording"), the four texts and the UID emptied.
    void Reset();
    // Appends the device item with its properties; an empty manufacturer, model or serial number is
    // written as "Unknown".
    HRESULT WriteContent(CDcmSR_modSRContentItem& parent) const;
    // Consumes the device item at the cursor. E_FAIL for another concept, a role outside its table or an
    // unreadable property.
    HRESULT ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor);

    int m_deviceRole = 1;
    CString m_deviceName;
    CString m_deviceManufacturer;
    CString m_deviceModelName;
    CString m_deviceSerialNumber;
    Dicom::DicomObjects::CDcmObj_UID m_deviceObserverUid;

private:
    HRESULT ReadProperty(const CDcmSR_modSRContentItem& item);
};

}  // namespace Dicom::DicomSR
