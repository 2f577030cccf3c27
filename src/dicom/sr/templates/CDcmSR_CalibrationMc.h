// CDcmSR_CalibrationMc: one calibration of the dose measurement, rows of the accumulated dose data (PS3.16 TID 10002).
#pragma once

#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_CalibrationMc {
public:
    CDcmSR_CalibrationMc();
    virtual ~CDcmSR_CalibrationMc();

    // Dosimeter, a null date, factor and uncertainty 0.0, no responsible party.
    void Reset();
    // Appends the Calibration container with its items; the date only when it is present.
    HRESULT WriteContent(CDcmSR_modSRContentItem& parent) const;
    // Consumes the Calibration container at the cursor. E_FAIL for another concept or an unreadable item.
    HRESULT ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor);

    int m_doseMeasurementDevice = 0;
    COleDateTime m_calibrationDate;
    double m_calibrationFactor = 0.0;
    double m_calibrationUncertainty = 0.0;
    CString m_calibrationResponsibleParty;

private:
    HRESULT ReadItem(const CDcmSR_modSRContentItem& item);
};

}  // namespace Dicom::DicomSR
