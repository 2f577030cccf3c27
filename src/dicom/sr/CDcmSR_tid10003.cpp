// CDcmSR_tid10003: writing and reading the Irradiation Event X-Ray Data container.
#include "dicom/sr/CDcmSR_tid10003.h"

#include "dicom/sr/DcmSRContentFields.h"
#include "dicom/sr/DcmSRTemplateItems.h"

namespace Dicom::DicomSR {

namespace {

constexpr DCMSR_RELATIONSHIP kContains = DCMSR_RELATIONSHIP_CONTAINS;
constexpr int kEventConcept = 24;
constexpr int kPlaneConcept = 16;
constexpr int kUidConcept = 25;
constexpr int kStartedConcept = 28;
constexpr int kEventTypeConcept = 29;
constexpr int kTargetRegionConcept = 39;
constexpr int kDoseAreaProductConcept = 40;
// The template id written on the event container.
constexpr int kTemplateId = 10003;
constexpr int kGyM2 = 2;
// The row of DCMR_EVENT_TYPES that ReadEventType treats as fluoroscopy.
constexpr int kFluoroscopyType = 0;

// A child with one of these concepts begins the detector data block; ReadChild hands it, unread,
// to m_detectorData.
bool StartsDetectorRun(int conceptIndex)
{
    return conceptIndex >= 45 && conceptIndex <= 48;
}

// Dose (RP), Fluoro Mode, Pulse Rate, Number of Pulses and Irradiation Duration to Exposure.
bool StartsSourceRun(int conceptIndex)
{
    return conceptIndex == 50 || conceptIndex == 53 || conceptIndex == 54 || conceptIndex == 55 ||
           (conceptIndex >= 58 && conceptIndex <= 63);
}

}  // namespace

CDcmSR_tid10003::CDcmSR_tid10003()
{
    // Calling Reset here gives a new object the same defaults as a reset one.
    Reset();
}

CDcmSR_tid10003::~CDcmSR_tid10003() = default;

void CDcmSR_tid10003::Reset()
{
    m_acquisitionPlane = 2;
    m_irradiationEventUid = CString();
    // A null start time is left out by WriteContent.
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
    // The event container is added as a child of parent. Its children are written in a fixed
    // order: the plane modifier, UID, optional start time, event type, region and dose area
    // product, then the detector, source and mechanical data. Only the mechanical data's HRESULT
    // is returned.
    CDcmSR_modSRContentItem* event = AddConceptItem(parent, kContains, kEventConcept, DCMSR_VALUETYPE_CONTAINER);
    event->SetContainerTemplate(CDcmSR_ContainerMc::kSeparate, kTemplateId);
    AddCodeItem(*event, DCMSR_RELATIONSHIP_HAS_CONCEPT_MOD, kPlaneConcept, DCMR_PLANES, m_acquisitionPlane);
    AddTextItem(*event, kContains, kUidConcept, DCMSR_VALUETYPE_UIDREF, m_irradiationEventUid);
    if (IsPresentDateTime(m_dateTimeStarted)) {
        AddConceptItem(*event, kContains, kStartedConcept, DCMSR_VALUETYPE_DATETIME)
            ->SetDateTimeValue(DCMSR_VALUETYPE_DATETIME, m_dateTimeStarted);
    }
    AddCodeItem(*event, kContains, kEventTypeConcept, DCMR_EVENT_TYPES, m_irradiationEventType);
    AddCodeItem(*event, kContains, kTargetRegionConcept, DCMR_ANATOMIC_REGIONS, m_targetRegion);
    AddNumericItem(*event, kContains, kDoseAreaProductConcept, m_doseAreaProduct, kGyM2);
    m_detectorData.WriteContent(*event);
    m_sourceData.WriteContent(*event);
    return m_mechanicalData.WriteContent(*event);
}

HRESULT CDcmSR_tid10003::ReadEventType(const CDcmSR_modSRContentItem& item)
{
    if (FAILED(ReadCodeRow(item, DCMR_EVENT_TYPES, m_irradiationEventType)))
        return E_FAIL;
    // The source data's fluoroscopy flag follows the event type just read. A failed read leaves
    // both the type and the flag unchanged.
    m_sourceData.m_fluoroscopy = m_irradiationEventType == kFluoroscopyType;
    return S_OK;
}

HRESULT CDcmSR_tid10003::ReadOwnItem(const CDcmSR_modSRContentItem& item, int conceptIndex)
{
    switch (conceptIndex) {
    case kPlaneConcept:
        return ReadCodeRow(item, DCMR_PLANES, m_acquisitionPlane);
    case kUidConcept: {
        CString uid;
        // The UID is read into a local, so a failed read leaves the member unchanged.
        if (FAILED(item.GetTextValue(uid)))
            return E_FAIL;
        m_irradiationEventUid = uid;
        return S_OK;
    }
    case kStartedConcept:
        return item.GetDateTimeValue(m_dateTimeStarted);
    case kEventTypeConcept:
        return ReadEventType(item);
    case kTargetRegionConcept:
        return ReadCodeRow(item, DCMR_ANATOMIC_REGIONS, m_targetRegion);
    case kDoseAreaProductConcept:
        return ReadNumber(item, m_doseAreaProduct);
    default:
        // Children with other concepts are accepted and skipped.
        return S_OK;
    }
}

HRESULT CDcmSR_tid10003::ReadChild(const CDcmSR_modSRContentItem& container, POSITION& position)
{
    const POSITION saved = position;
    const CDcmSR_modSRContentItem* child = container.GetNextChild(position);
    int conceptIndex = DCMR_CONCEPT_NOT_FOUND;
    if (!child || FAILED(child->GetConceptIndex(conceptIndex)))
        return E_FAIL;
    if (StartsDetectorRun(conceptIndex)) {
        // Position is rewound so the sub-reader sees the first child of its run itself; it then
        // advances position past the whole run.
        position = saved;
        return m_detectorData.ReadContent(container, position);
    }
    if (StartsSourceRun(conceptIndex)) {
        position = saved;
        return m_sourceData.ReadContent(container, position);
    }
    // Otherwise exactly one child has been consumed. A null child, or one without a concept index,
    // fails the whole read.
    return ReadOwnItem(*child, conceptIndex);
}

HRESULT CDcmSR_tid10003::ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor)
{
    const CDcmSR_modSRContentItem* event = parent.GetNextChild(cursor);
    int conceptIndex = DCMR_CONCEPT_NOT_FOUND;
    // The next child of parent must be the event container, and cursor moves past it even when the
    // check fails.
    if (!event || FAILED(event->GetConceptIndex(conceptIndex)) || conceptIndex != kEventConcept)
        return E_FAIL;
    for (POSITION position = event->GetFirstChildPosition(); position;) {
        // The first failing child aborts the read with the members partly updated. Reset is never
        // called, so values absent from the content keep their earlier values.
        if (FAILED(ReadChild(*event, position)))
            return E_FAIL;
    }
    return S_OK;
}

}  // namespace Dicom::DicomSR
