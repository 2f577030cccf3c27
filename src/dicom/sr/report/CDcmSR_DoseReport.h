// CDcmSR_DoseReport: the X-ray radiation dose report, whose content tree is its root template (PS3.3 A.35.8).
#pragma once

#include "dicom/sr/report/CDcmSR_Report.h"
#include "dicom/sr/templates/CDcmSR_tid10001.h"
#include "dicom/sr/templates/CDcmSR_tid10003.h"
#include "dicom/sr/templates/CDcmSR_tid1002.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_DoseReport : public CDcmSR_Report {
public:
    static constexpr const char* kDoseReportClass = "1.2.840.10008.5.1.4.1.1.88.67";

    CDcmSR_DoseReport();
    ~CDcmSR_DoseReport() override;

    // The empty report of the dose report class with a reset template.
    void Reset() override;
    // E_FAIL for every failure of the document's reading or writing.
    HRESULT ReadDataset(DicomObjects::CDcmObj_ItemList* list) override;
    HRESULT WriteDataset(bool fileMeta, bool privateElements, DicomObjects::CDcmObj_ItemList* list) override;
    // The template into the tree under the root, and back; the template's result.
    HRESULT BuildContentTree() override;
    HRESULT ParseContentTree() override;

    CDcmSR_tid1002* AddObserver();
    CDcmSR_tid10003* AddEvent();
    int GetEventCount() const;
    // Adds the event's dose area product and dose at the reference point to the accumulated totals,
    // and takes over its reference point where the accumulated one is undefined. S_OK, also for null.
    HRESULT AccumulateEvent(const CDcmSR_tid10003* event);

    CDcmSR_tid10001 m_tid10001;
};

}  // namespace Dicom::DicomSR
