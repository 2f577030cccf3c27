// CDcmSR_tid10003: writing and reading the Irradiation Event X-Ray Data container.
#include "dicom/sr/templates/CDcmSR_tid10003.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/content/DcmSRContentFields.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

namespace Dicom::DicomSR {

namespace {

constexpr DCMSR_RELATIONSHIP kContains = DCMSR_RELATIONSHIP_CONTAINS;
constexpr int kTemplateId = 10003;

// Every concept of the detector data, wherever it stands in the event.
bool IsDetectorConcept(int conceptIndex)
{
    return conceptIndex >= DCMR_CONCEPT_EXPOSURE_INDEX && conceptIndex <= DCMR_CONCEPT_ACQUIRED_IMAGE;
}

// Every concept of the source data, wherever it stands in the event: the reference point, the doses,
// the technique, the filters, the field, the grids and the device participant.
bool IsSourceConcept(int conceptIndex)
{
    return conceptIndex == DCMR_CONCEPT_REFERENCE_POINT_DEFINITION || conceptIndex == DCMR_CONCEPT_DOSE_RP ||
           (conceptIndex >= DCMR_CONCEPT_AVERAGE_GLANDULAR_DOSE && conceptIndex <= DCMR_CONCEPT_XRAY_FILTERS) ||
           conceptIndex == DCMR_CONCEPT_COLLIMATED_FIELD_AREA || conceptIndex == DCMR_CONCEPT_XRAY_GRID ||
           conceptIndex == DCMR_CONCEPT_DEVICE_ROLE_IN_PROCEDURE ||
           conceptIndex == DCMR_CONCEPT_COLLIMATED_FIELD_HEIGHT || conceptIndex == DCMR_CONCEPT_COLLIMATED_FIELD_WIDTH;
}

}  // namespace

CDcmSR_tid10003::CDcmSR_tid10003()
{
    Reset();
}

CDcmSR_tid10003::~CDcmSR_tid10003() = default;

void CDcmSR_tid10003::Reset()
{
    m_acquisitionPlane = 2;
    m_irradiationEventUid = CString();
    m_dateTimeStarted = NullDateTime();
    m_irradiationEventType = 1;
    m_targetRegion = 21;
    m_doseAreaProduct = 0.0;
    m_detectorData.Reset();
    m_sourceData.Reset();
    m_mechanicalData.Reset();
}

HRESULT CDcmSR_tid10003::WriteContent(CDcmSR_modSRContentItem& parent) const
{
    CDcmSR_modSRContentItem* event =
        AddConceptItem(parent, kContains, DCMR_CONCEPT_IRRADIATION_EVENT_XRAY_DATA, DCMSR_VALUETYPE_CONTAINER);
    event->SetContainerTemplate(CDcmSR_ContainerMc::kSeparate, kTemplateId);
    AddCodeItem(*event, DCMSR_RELATIONSHIP_HAS_CONCEPT_MOD, DCMR_CONCEPT_ACQUISITION_PLANE, DCMR_PLANES,
                m_acquisitionPlane);
    AddTextItem(*event, kContains, DCMR_CONCEPT_IRRADIATION_EVENT_UID, DCMSR_VALUETYPE_UIDREF, m_irradiationEventUid);
    if (IsPresentDateTime(m_dateTimeStarted)) {
        AddConceptItem(*event, kContains, DCMR_CONCEPT_DATE_TIME_STARTED, DCMSR_VALUETYPE_DATETIME)
            ->SetDateTimeValue(DCMSR_VALUETYPE_DATETIME, m_dateTimeStarted);
    }
    AddCodeItem(*event, kContains, DCMR_CONCEPT_IRRADIATION_EVENT_TYPE, DCMR_EVENT_TYPES, m_irradiationEventType);
    if (m_targetRegion != DCMR_ANATOMIC_REGION_UNDEFINED)
        AddCodeItem(*event, kContains, DCMR_CONCEPT_TARGET_REGION, DCMR_ANATOMIC_REGIONS, m_targetRegion);
    AddNumericItem(*event, kContains, DCMR_CONCEPT_DOSE_AREA_PRODUCT, m_doseAreaProduct, DCMR_UNIT_GY_M2);
    m_detectorData.WriteContent(*event);
    m_sourceData.WriteContent(*event);
    return m_mechanicalData.WriteContent(*event);
}

HRESULT CDcmSR_tid10003::ReadEventType(const CDcmSR_modSRContentItem& item)
{
    if (FAILED(ReadCodeRow(item, DCMR_EVENT_TYPES, m_irradiationEventType)))
        return E_FAIL;
    m_sourceData.m_fluoroscopy = m_irradiationEventType == DCMR_EVENT_TYPE_FLUOROSCOPY;
    return S_OK;
}

HRESULT CDcmSR_tid10003::ReadTargetRegion(const CDcmSR_modSRContentItem& item)
{
    CDcmSR_modSRContentItem::CodeList codes;
    if (FAILED(item.GetCodeValue(codes)))
        return E_FAIL;
    if (FAILED(ReadCodeRow(item, DCMR_ANATOMIC_REGIONS, m_targetRegion)))
        m_targetRegion = DCMR_ANATOMIC_REGION_UNDEFINED;
    return S_OK;
}

HRESULT CDcmSR_tid10003::ReadOwnItem(const CDcmSR_modSRContentItem& item, int conceptIndex)
{
    switch (conceptIndex) {
    case DCMR_CONCEPT_ACQUISITION_PLANE:
        return ReadCodeRow(item, DCMR_PLANES, m_acquisitionPlane);
    case DCMR_CONCEPT_IRRADIATION_EVENT_UID: {
        CString uid;
        if (FAILED(item.GetTextValue(uid)))
            return E_FAIL;
        m_irradiationEventUid = uid;
        return S_OK;
    }
    case DCMR_CONCEPT_DATE_TIME_STARTED:
        return item.GetDateTimeValue(m_dateTimeStarted);
    case DCMR_CONCEPT_IRRADIATION_EVENT_TYPE:
        return ReadEventType(item);
    case DCMR_CONCEPT_TARGET_REGION:
        return ReadTargetRegion(item);
    case DCMR_CONCEPT_DOSE_AREA_PRODUCT:
        return ReadNumber(item, DCMR_UNIT_GY_M2, m_doseAreaProduct);
    default:
        return S_OK;
    }
}

HRESULT CDcmSR_tid10003::ReadChild(const CDcmSR_modSRContentItem& container, POSITION& position)
{
    const POSITION saved = position;
    const CDcmSR_modSRContentItem* child = container.GetNextChild(position);
    if (!child)
        return E_FAIL;
    const int conceptIndex = ReadConceptIndex(*child);
    if (IsDetectorConcept(conceptIndex)) {
        position = saved;
        return m_detectorData.ReadContent(container, position);
    }
    if (IsSourceConcept(conceptIndex)) {
        position = saved;
        return m_sourceData.ReadContent(container, position);
    }
    return ReadOwnItem(*child, conceptIndex);
}

HRESULT CDcmSR_tid10003::ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor)
{
    const CDcmSR_modSRContentItem* event = NextChildOfConcept(parent, cursor, DCMR_CONCEPT_IRRADIATION_EVENT_XRAY_DATA);
    if (!event)
        return E_FAIL;
    // The template requires a target region; an event without one names none rather than the whole body.
    m_targetRegion = DCMR_ANATOMIC_REGION_UNDEFINED;
    return ReadChildren(*event, [&](POSITION& position) { return ReadChild(*event, position); });
}

}  // namespace Dicom::DicomSR
