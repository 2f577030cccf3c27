// CDcmSR_DoseReport: the dose report document connected with its root template.
#include "dicom/sr/report/CDcmSR_DoseReport.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"

namespace Dicom::DicomSR {

CDcmSR_DoseReport::CDcmSR_DoseReport()
{
    // The base constructor reset the report with the Basic Text class; the dose report's class
    // replaces it here.
    m_sopCommon.sopClassUID = CString(kDoseReportClass);
}

CDcmSR_DoseReport::~CDcmSR_DoseReport() = default;

void CDcmSR_DoseReport::Reset()
{
    // The base Reset sets the Basic Text class again, so the dose class must be set after it.
    CDcmSR_Report::Reset();
    m_sopCommon.sopClassUID = CString(kDoseReportClass);
    m_tid10001.Reset();
}

HRESULT CDcmSR_DoseReport::ReadDataset(DicomObjects::CDcmObj_ItemList* list)
{
    // Every failure code of the base, E_INVALIDARG for a null list included, becomes E_FAIL.
    return FAILED(CDcmSR_Report::ReadDataset(list)) ? E_FAIL : S_OK;
}

HRESULT CDcmSR_DoseReport::WriteDataset(bool fileMeta, bool privateElements, DicomObjects::CDcmObj_ItemList* list)
{
    return FAILED(CDcmSR_Report::WriteDataset(fileMeta, privateElements, list)) ? E_FAIL : S_OK;
}

HRESULT CDcmSR_DoseReport::BuildContentTree()
{
    // SaveFile clears the root before this call, so the template is written into an empty tree.
    return m_tid10001.WriteContent(m_rootContentItem);
}

HRESULT CDcmSR_DoseReport::ParseContentTree()
{
    return m_tid10001.ReadContent(m_rootContentItem);
}

CDcmSR_tid1002* CDcmSR_DoseReport::AddObserver()
{
    return m_tid10001.AddObserver();
}

CDcmSR_tid10003* CDcmSR_DoseReport::AddEvent()
{
    return m_tid10001.AddEvent();
}

int CDcmSR_DoseReport::GetEventCount() const
{
    // The count of events held by the template, whether they were added or read.
    return m_tid10001.m_events.GetCount();
}

HRESULT CDcmSR_DoseReport::AccumulateEvent(const CDcmSR_tid10003* event)
{
    if (event == nullptr)
        return S_OK;
    // The totals live in the projection dose of the template's accumulated dose and are changed in
    // place.
    CDcmSR_tid10004& totals = m_tid10001.m_accumulatedDose.m_projectionDose;
    const double doseAreaProduct = event->m_doseAreaProduct;
    const double doseRp = event->m_sourceData.m_doseRp;
    // Fluoroscopy events go into the fluoroscopy totals and every other type into the acquisition
    // ones; both go into the overall totals, so an event with DAP 2.0 adds 2.0 to one of the two
    // and 2.0 to the overall total.
    if (event->m_irradiationEventType == DCMR_EVENT_TYPE_FLUOROSCOPY) {
        totals.m_fluoroDoseAreaProductTotal += doseAreaProduct;
        totals.m_fluoroDoseRpTotal += doseRp;
    } else {
        totals.m_acquisitionDoseAreaProductTotal += doseAreaProduct;
        totals.m_acquisitionDoseRpTotal += doseRp;
    }
    totals.m_doseAreaProductTotal += doseAreaProduct;
    totals.m_doseRpTotal += doseRp;
    // Only the first nonzero reference point is taken. The text is considered only in calls where
    // the number is not taken over, and also only while the accumulated text is empty.
    if (totals.m_referencePoint == 0 && event->m_sourceData.m_referencePoint != 0)
        totals.m_referencePoint = event->m_sourceData.m_referencePoint;
    else if (totals.m_referencePointText.IsEmpty() && !event->m_sourceData.m_referencePointText.IsEmpty())
        totals.m_referencePointText = event->m_sourceData.m_referencePointText;
    return S_OK;
}

}  // namespace Dicom::DicomSR
