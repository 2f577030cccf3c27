// CDcmSR_tid10004: writing and reading the accumulated dose totals.
#include "dicom/sr/templates/CDcmSR_tid10004.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

namespace Dicom::DicomSR {

namespace {

// FindTotal and ReadContent rely on the eight total concepts being consecutive rows of
// DCMR_CONCEPT_NAMES, in the order of the totals arrays and kTotalUnits, so that conceptIndex -
// kFirstTotalConcept runs from 0 to 7.
constexpr int kFirstTotalConcept = DCMR_CONCEPT_DOSE_AREA_PRODUCT_TOTAL;
constexpr int kLastTotalConcept = DCMR_CONCEPT_TOTAL_ACQUISITION_TIME;

// The unit row of each total, in concept order; the doses at the reference point are in Gy.
constexpr int kTotalUnits[] = {DCMR_UNIT_GY_M2,   DCMR_UNIT_GY,    DCMR_UNIT_GY_M2, DCMR_UNIT_GY,
                               DCMR_UNIT_SECONDS, DCMR_UNIT_GY_M2, DCMR_UNIT_GY,    DCMR_UNIT_SECONDS};

}  // namespace

CDcmSR_tid10004::CDcmSR_tid10004() = default;

CDcmSR_tid10004::~CDcmSR_tid10004() = default;

// Maps a concept row to the member it fills, e.g. kFirstTotalConcept + 4 to m_totalFluoroTime;
// rows outside the range give null, so ReadContent goes on to its other cases.
double* CDcmSR_tid10004::FindTotal(int conceptIndex)
{
    double* totals[] = {&m_doseAreaProductTotal, &m_doseRpTotal, &m_fluoroDoseAreaProductTotal,
                        &m_fluoroDoseRpTotal, &m_totalFluoroTime, &m_acquisitionDoseAreaProductTotal,
                        &m_acquisitionDoseRpTotal, &m_totalAcquisitionTime};
    if (conceptIndex < kFirstTotalConcept || conceptIndex > kLastTotalConcept)
        return nullptr;
    return totals[conceptIndex - kFirstTotalConcept];
}

HRESULT CDcmSR_tid10004::WriteContent(CDcmSR_modSRContentItem& parent) const
{
    constexpr DCMSR_RELATIONSHIP contains = DCMSR_RELATIONSHIP_CONTAINS;
    const double totals[] = {m_doseAreaProductTotal, m_doseRpTotal, m_fluoroDoseAreaProductTotal,
                             m_fluoroDoseRpTotal, m_totalFluoroTime, m_acquisitionDoseAreaProductTotal,
                             m_acquisitionDoseRpTotal, m_totalAcquisitionTime};
    for (int i = 0; i < 8; ++i) {
        const int conceptRow = kFirstTotalConcept + i;
        // The Gy rows are the doses at the reference point, so 0 or less is written with the
        // "Value unknown" qualifier; a zero area product or time is written as 0 in its unit.
        if (kTotalUnits[i] == DCMR_UNIT_GY)
            AddNumberOrUnknownItem(parent, contains, conceptRow, totals[i], kTotalUnits[i]);
        else
            AddNumericItem(parent, contains, conceptRow, totals[i], kTotalUnits[i]);
    }
    AddReferencePointItem(parent, m_referencePoint, m_referencePointText);
    return S_OK;
}

HRESULT CDcmSR_tid10004::ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor)
{
    while (cursor) {
        // Saved so that a child of another concept can be left at the cursor for the caller.
        const POSITION saved = cursor;
        const CDcmSR_modSRContentItem* child = parent.GetNextChild(cursor);
        if (!child)
            return E_FAIL;
        const int conceptIndex = ReadConceptIndex(*child);
        if (double* total = FindTotal(conceptIndex)) {
            // S_FALSE from a unit of another quantity is not FAILED, so that child is passed over
            // and the total keeps its value.
            if (FAILED(ReadNumber(*child, kTotalUnits[conceptIndex - kFirstTotalConcept], *total)))
                return E_FAIL;
        } else if (conceptIndex == DCMR_CONCEPT_REFERENCE_POINT_DEFINITION) {
            if (FAILED(ReadReferencePointItem(*child, m_referencePoint, m_referencePointText)))
                return E_FAIL;
        } else if (conceptIndex != DCMR_CONCEPT_TOTAL_NUMBER_OF_RADIOGRAPHIC_FRAMES) {
            cursor = saved;
            return S_OK;
        }
    }
    return S_OK;
}

}  // namespace Dicom::DicomSR
