// CDcmSR_tid10004: the accumulated dose totals of a procedure and its reference point (PS3.16 TID 10004).
#pragma once

#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "platform/CString.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_tid10004 {
public:
    CDcmSR_tid10004();
    virtual ~CDcmSR_tid10004();

    // Appends the eight totals and the reference point definition to parent.
    HRESULT WriteContent(CDcmSR_modSRContentItem& parent) const;
    // Consumes the run of totals from the cursor and leaves the cursor on the first other child (null at
    // the end). E_FAIL for a total that is not a number or an unreadable reference point definition.
    HRESULT ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor);

    double m_doseAreaProductTotal = 0.0;
    double m_doseRpTotal = 0.0;
    double m_fluoroDoseAreaProductTotal = 0.0;
    double m_fluoroDoseRpTotal = 0.0;
    double m_totalFluoroTime = 0.0;
    double m_acquisitionDoseAreaProductTotal = 0.0;
    double m_acquisitionDoseRpTotal = 0.0;
    double m_totalAcquisitionTime = 0.0;
    int m_referencePoint = 0;
    CString m_referencePointText = "Undefined";

private:
    double* FindTotal(int conceptIndex);
};

}  // namespace Dicom::DicomSR
