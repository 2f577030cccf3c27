// CDcmSR_tid10003a: writing and reading the detector data items of an irradiation event.
#include "dicom/sr/templates/CDcmSR_tid10003a.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

namespace Dicom::DicomSR {

namespace {

constexpr DCMSR_RELATIONSHIP kContains = DCMSR_RELATIONSHIP_CONTAINS;

}  // namespace

CDcmSR_tid10003a::CDcmSR_tid10003a() = default;

CDcmSR_tid10003a::~CDcmSR_tid10003a() = default;

void CDcmSR_tid10003a::Reset()
{
    m_exposureIndex = 0.0;
    m_targetExposureIndex = 0.0;
    m_deviationIndex = 0.0;
    m_acquiredImageSopClassUid = CString();
    m_acquiredImageSopInstanceUid = CString();
}

bool CDcmSR_tid10003a::HasData() const
{
    return m_exposureIndex != 0.0 || m_targetExposureIndex != 0.0 || m_deviationIndex != 0.0 ||
           (!m_acquiredImageSopClassUid.IsEmpty() && !m_acquiredImageSopInstanceUid.IsEmpty());
}

HRESULT CDcmSR_tid10003a::WriteContent(CDcmSR_modSRContentItem& parent) const
{
    const bool exposure = IsPositiveOrNotFinite(m_exposureIndex);
    const bool target = IsPositiveOrNotFinite(m_targetExposureIndex);
    if (exposure)
        AddNumericItem(parent, kContains, DCMR_CONCEPT_EXPOSURE_INDEX, m_exposureIndex, DCMR_UNIT_NONE);
    if (target)
        AddNumericItem(parent, kContains, DCMR_CONCEPT_TARGET_EXPOSURE_INDEX, m_targetExposureIndex, DCMR_UNIT_NONE);
    if (exposure && target)
        AddNumericItem(parent, kContains, DCMR_CONCEPT_DEVIATION_INDEX, m_deviationIndex, DCMR_UNIT_NONE);
    if (!m_acquiredImageSopClassUid.IsEmpty() && !m_acquiredImageSopInstanceUid.IsEmpty()) {
        AddConceptItem(parent, kContains, DCMR_CONCEPT_ACQUIRED_IMAGE, DCMSR_VALUETYPE_IMAGE)
            ->SetReferencedSOP(DCMSR_VALUETYPE_IMAGE, m_acquiredImageSopClassUid, m_acquiredImageSopInstanceUid);
    }
    return S_OK;
}

HRESULT CDcmSR_tid10003a::ReadAcquiredImage(const CDcmSR_modSRContentItem& item)
{
    CString classUid, instanceUid;
    if (FAILED(item.GetReferencedSOP(classUid, instanceUid)))
        return E_FAIL;
    m_acquiredImageSopClassUid = classUid;
    m_acquiredImageSopInstanceUid = instanceUid;
    return S_OK;
}

HRESULT CDcmSR_tid10003a::ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor)
{
    while (cursor) {
        const POSITION saved = cursor;
        const CDcmSR_modSRContentItem* child = parent.GetNextChild(cursor);
        if (!child)
            return E_FAIL;
        const int conceptIndex = ReadConceptIndex(*child);
        HRESULT result = S_OK;
        if (conceptIndex == DCMR_CONCEPT_EXPOSURE_INDEX)
            result = ReadNumber(*child, DCMR_UNIT_NONE, m_exposureIndex);
        else if (conceptIndex == DCMR_CONCEPT_TARGET_EXPOSURE_INDEX)
            result = ReadNumber(*child, DCMR_UNIT_NONE, m_targetExposureIndex);
        else if (conceptIndex == DCMR_CONCEPT_DEVIATION_INDEX)
            result = ReadNumber(*child, DCMR_UNIT_NONE, m_deviationIndex);
        else if (conceptIndex == DCMR_CONCEPT_ACQUIRED_IMAGE)
            result = ReadAcquiredImage(*child);
        else {
            cursor = saved;
            return S_OK;
        }
        if (FAILED(result))
            return E_FAIL;
    }
    return S_OK;
}

}  // namespace Dicom::DicomSR
