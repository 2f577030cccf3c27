// CDcmSR_tid10002: the accumulated X-ray dose data: plane, calibrations, totals, device (PS3.16 TID 10002).
#pragma once

#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "dicom/sr/templates/CDcmSR_CalibrationMc.h"
#include "dicom/sr/templates/CDcmSR_tid10004.h"
#include "dicom/sr/templates/CDcmSR_tid1021.h"
#include "platform/CTypedPtrList.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_tid10002 {
public:
    using CalibrationList = CTypedPtrList<CDcmSR_CalibrationMc>;

    CDcmSR_tid10002();
    virtual ~CDcmSR_tid10002();

    // Single Plane, no calibrations, the totals as constructed, the participant reset as the irradiating device.
    void Reset();
    CalibrationList& GetCalibrationList() { return m_calibrations; }
    // Appends a calibration in its default state.
    CDcmSR_CalibrationMc* AddCalibration();
    // E_INVALIDARG for an index outside the list.
    HRESULT RemoveCalibration(int index);

    // Appends the Accumulated X-Ray Dose Data container with its items.
    HRESULT WriteContent(CDcmSR_modSRContentItem& parent) const;
    // Consumes the container at the cursor. E_FAIL for another concept or an unreadable item.
    HRESULT ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor);

    int m_acquisitionPlane = 2;
    CDcmSR_tid10004 m_projectionDose;
    CDcmSR_tid1021 m_deviceParticipant;
    CalibrationList m_calibrations;

private:
    HRESULT ReadChild(const CDcmSR_modSRContentItem& container, POSITION& position);
    HRESULT ReadCalibration(const CDcmSR_modSRContentItem& container, POSITION& position);
};

}  // namespace Dicom::DicomSR
