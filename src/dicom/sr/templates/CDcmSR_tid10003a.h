// CDcmSR_tid10003a: the detector data of one irradiation event: exposure indices, acquired image (PS3.16 TID 10003A).
#pragma once

#include "dicom/objects/CDcmObj_UID.h"
#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_tid10003a {
public:
    CDcmSR_tid10003a();
    virtual ~CDcmSR_tid10003a();

    // The three indices 0.0 and both UIDs emptied.
    void Reset();
    // True when an index is not 0.0 or both UIDs are set.
    bool HasData() const;
    // Appends the indices that are set and the acquired image when both its UIDs are set.
    HRESULT WriteContent(CDcmSR_modSRContentItem& parent) const;
    // Consumes the run of detector items from the cursor and leaves the cursor on the first other child.
    HRESULT ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor);

    double m_exposureIndex = 0.0;
    double m_targetExposureIndex = 0.0;
    double m_deviationIndex = 0.0;
    Dicom::DicomObjects::CDcmObj_UID m_acquiredImageSopClassUid;
    Dicom::DicomObjects::CDcmObj_UID m_acquiredImageSopInstanceUid;

private:
    HRESULT ReadAcquiredImage(const CDcmSR_modSRContentItem& item);
};

}  // namespace Dicom::DicomSR
