// CDcmSR_tid1002: one observer of the dose report, its observer type and device observer (PS3.16 TID 1002).
#pragma once

#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "dicom/sr/templates/CDcmSR_tid1004.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_tid1002 {
public:
    CDcmSR_tid1002();
    virtual ~CDcmSR_tid1002();

    // Observer type 1 ("Device") and the device observer reset.
    void Reset();
    // Appends the Observer Type item and the device observer's items to parent.
    HRESULT WriteContent(CDcmSR_modSRContentItem& parent) const;
    // Entered on an Observer Type item; consumes this observer's run and leaves the cursor on the first
    // child it does not own (the next Observer Type, or null at the end). E_FAIL for an unreadable item.
    HRESULT ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor);

    int m_observerType = 1;
    CDcmSR_tid1004 m_deviceObserver;
};

}  // namespace Dicom::DicomSR
