// CDcmSR_tid10003: one irradiation event with its detector, source and mechanical data (PS3.16 TID 10003).
#pragma once

#include "dicom/objects/CDcmObj_UID.h"
#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "dicom/sr/templates/CDcmSR_tid10003a.h"
#include "dicom/sr/templates/CDcmSR_tid10003b.h"
#include "dicom/sr/templates/CDcmSR_tid10003c.h"
#include "platform/COleDateTime.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_tid10003 {
public:
    CDcmSR_tid10003();
    virtual ~CDcmSR_tid10003();

    // The defaults of the event's own fields, the detector and source data reset.
    void Reset();
    // Appends the Irradiation Event X-Ray Data container with its items.
    HRESULT WriteContent(CDcmSR_modSRContentItem& parent) const;
    // Consumes the event container at the cursor. E_FAIL for another concept or an unreadable item.
    HRESULT ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor);

    int m_acquisitionPlane = 2;
    Dicom::DicomObjects::CDcmObj_UID m_irradiationEventUid;
    COleDateTime m_dateTimeStarted;
    int m_irradiationEventType = 1;
    int m_targetRegion = 21;
    double m_doseAreaProduct = 0.0;
    CDcmSR_tid10003a m_detectorData;
    CDcmSR_tid10003b m_sourceData;
    CDcmSR_tid10003c m_mechanicalData;

private:
    HRESULT ReadChild(const CDcmSR_modSRContentItem& container, POSITION& position);
    HRESULT ReadOwnItem(const CDcmSR_modSRContentItem& item, int conceptIndex);
    HRESULT ReadTargetRegion(const CDcmSR_modSRContentItem& item);
    HRESULT ReadEventType(const CDcmSR_modSRContentItem& item);
};

}  // namespace Dicom::DicomSR
