// CDcmSR_tid10003b: the X-ray source data of one irradiation event, with filters and grids (PS3.16 TID 10003B).
#pragma once

#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/templates/CDcmSR_tid1021.h"
#include "platform/CList.h"
#include "platform/CString.h"
#include "platform/CTypedPtrList.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_tid10003b {
public:
    // One X-ray filter; 0 in a field means none.
    struct CDcmSR_XRayFilter {
        int m_filterType = 0;
        int m_filterMaterial = 0;
        double m_thicknessMinimum = 0.0;
        double m_thicknessMaximum = 0.0;
    };
    using FilterList = CTypedPtrList<CDcmSR_XRayFilter>;

    CDcmSR_tid10003b();
    virtual ~CDcmSR_tid10003b();

    // The defaults of every single-valued field and a reset participant; grids and filters are kept.
    void Reset();
    // False when every number is 0.0, both lists are empty and the participant has no UID.
    bool HasData() const;
    // E_FAIL, nothing added, for a filter with no type, no material and no thickness (0 or less counts as none;
    // NaN and the infinities count, as they are written).
    HRESULT AddFilter(int type, int material, double minimum, double maximum);
    HRESULT RemoveAllFilters();
    // Reads one X-Ray Filters container into a new filter; a container without children adds none.
    HRESULT ReadFilters(const CDcmSR_modSRContentItem& filterContainer);

    // Appends the source data items to the event container.
    HRESULT WriteContent(CDcmSR_modSRContentItem& parent) const;
    // Consumes the run of source data items from the cursor and leaves the cursor on the first other child.
    HRESULT ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor);

    double m_doseRp = 0.0;
    CString m_referencePointText = "Undefined";
    int m_referencePoint = 0;
    bool m_fluoroscopy = false;
    int m_fluoroMode = 0;
    double m_pulseRate = 0.0;
    double m_numberOfPulses = 0.0;
    double m_irradiationDuration = 0.0;
    double m_kvp = 0.0;
    double m_xrayTubeCurrent = 0.0;
    double m_averageXrayTubeCurrent = 0.0;
    double m_exposureTime = 0.0;
    double m_exposure = 0.0;
    double m_collimatedFieldArea = 0.0;
    double m_collimatedFieldHeight = 0.0;
    double m_collimatedFieldWidth = 0.0;
    CList<DCMR_CID10017_DEFCODE> m_grids;
    FilterList m_filters;
    CDcmSR_tid1021 m_deviceParticipant;

private:
    double* FindNumber(int conceptIndex);
    HRESULT ReadChild(const CDcmSR_modSRContentItem& item, int conceptIndex);
    HRESULT ReadGrid(const CDcmSR_modSRContentItem& item);
    void WriteTechnique(CDcmSR_modSRContentItem& parent) const;
    void WriteFilters(CDcmSR_modSRContentItem& parent) const;
    void WriteField(CDcmSR_modSRContentItem& parent) const;
};

}  // namespace Dicom::DicomSR
