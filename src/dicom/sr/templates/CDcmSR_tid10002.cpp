// CDcmSR_tid10002: writing and reading the Accumulated X-Ray Dose Data container.
#include "dicom/sr/templates/CDcmSR_tid10002.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

#include <memory>

namespace Dicom::DicomSR {

namespace {

constexpr int kFirstTotalConcept = DCMR_CONCEPT_DOSE_AREA_PRODUCT_TOTAL;
constexpr int kTemplateId = 10002;
constexpr int kSinglePlane = 2;

// Every concept of the accumulated projection dose, wherever it stands in the container: the totals,
// the frame count and the reference point.
bool IsProjectionDoseConcept(int conceptIndex)
{
    constexpr int kLastTotalConcept = DCMR_CONCEPT_TOTAL_NUMBER_OF_RADIOGRAPHIC_FRAMES;
    return (conceptIndex >= kFirstTotalConcept && conceptIndex <= kLastTotalConcept) ||
           conceptIndex == DCMR_CONCEPT_REFERENCE_POINT_DEFINITION;
}

}  // namespace

CDcmSR_tid10002::CDcmSR_tid10002()
{
    Reset();
}

CDcmSR_tid10002::~CDcmSR_tid10002() = default;

void CDcmSR_tid10002::Reset()
{
    m_acquisitionPlane = kSinglePlane;
    m_calibrations.DeleteAll();
    m_deviceParticipant.Reset();
    m_deviceParticipant.m_deviceRole = DCMR_DEVICE_ROLE_IRRADIATING_DEVICE;
    m_projectionDose = CDcmSR_tid10004();
}

CDcmSR_CalibrationMc* CDcmSR_tid10002::AddCalibration()
{
    auto calibration = std::make_unique<CDcmSR_CalibrationMc>();
    CDcmSR_CalibrationMc* added = calibration.get();
    m_calibrations.AddTail(std::move(calibration));
    return added;
}

HRESULT CDcmSR_tid10002::RemoveCalibration(int index)
{
    if (index < 0 || index >= m_calibrations.GetCount())
        return E_INVALIDARG;
    m_calibrations.RemoveAt(m_calibrations.FindIndex(index));
    return S_OK;
}

HRESULT CDcmSR_tid10002::WriteContent(CDcmSR_modSRContentItem& parent) const
{
    CDcmSR_modSRContentItem* container = AddConceptItem(
        parent, DCMSR_RELATIONSHIP_CONTAINS, DCMR_CONCEPT_ACCUMULATED_XRAY_DOSE_DATA, DCMSR_VALUETYPE_CONTAINER);
    container->SetContainerTemplate(CDcmSR_ContainerMc::kSeparate, kTemplateId);
    AddCodeItem(*container, DCMSR_RELATIONSHIP_HAS_CONCEPT_MOD, DCMR_CONCEPT_ACQUISITION_PLANE, DCMR_PLANES,
                m_acquisitionPlane);
    for (POSITION position = m_calibrations.GetHeadPosition(); position;)
        m_calibrations.GetNext(position)->WriteContent(*container);
    m_projectionDose.WriteContent(*container);
    return m_deviceParticipant.WriteContent(*container);
}

HRESULT CDcmSR_tid10002::ReadCalibration(const CDcmSR_modSRContentItem& container, POSITION& position)
{
    auto calibration = std::make_unique<CDcmSR_CalibrationMc>();
    if (FAILED(calibration->ReadContent(container, position)))
        return E_FAIL;
    m_calibrations.AddTail(std::move(calibration));
    return S_OK;
}

HRESULT CDcmSR_tid10002::ReadChild(const CDcmSR_modSRContentItem& container, POSITION& position)
{
    const POSITION saved = position;
    const CDcmSR_modSRContentItem* child = container.GetNextChild(position);
    if (!child)
        return E_FAIL;
    const int conceptIndex = ReadConceptIndex(*child);
    if (IsProjectionDoseConcept(conceptIndex)) {
        position = saved;
        return m_projectionDose.ReadContent(container, position);
    }
    switch (conceptIndex) {
    case DCMR_CONCEPT_ACQUISITION_PLANE:
        return ReadCodeRow(*child, DCMR_PLANES, m_acquisitionPlane);
    case DCMR_CONCEPT_CALIBRATION:
        position = saved;
        return ReadCalibration(container, position);
    case DCMR_CONCEPT_DEVICE_ROLE_IN_PROCEDURE:
        position = saved;
        return m_deviceParticipant.ReadContent(container, position);
    default:
        return S_OK;
    }
}

HRESULT CDcmSR_tid10002::ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor)
{
    const CDcmSR_modSRContentItem* container =
        NextChildOfConcept(parent, cursor, DCMR_CONCEPT_ACCUMULATED_XRAY_DOSE_DATA);
    if (!container)
        return E_FAIL;
    return ReadChildren(*container, [&](POSITION& position) { return ReadChild(*container, position); });
}

}  // namespace Dicom::DicomSR
