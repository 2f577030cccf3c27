// CDcmSR_CalibrationMc: writing and reading the Calibration container.
#include "dicom/sr/templates/CDcmSR_CalibrationMc.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/content/DcmSRContentFields.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

namespace Dicom::DicomSR {

// The constructor runs Reset, so a new object starts with the same values that Reset gives.
CDcmSR_CalibrationMc::CDcmSR_CalibrationMc()
{
    Reset();
}

CDcmSR_CalibrationMc::~CDcmSR_CalibrationMc() = default;

void CDcmSR_CalibrationMc::Reset()
{
    m_doseMeasurementDevice = 0;
    // NullDateTime marks the date as absent, and WriteContent checks it with IsPresentDateTime, so
    // a reset object writes no date item.
    m_calibrationDate = NullDateTime();
    m_calibrationFactor = 0.0;
    m_calibrationUncertainty = 0.0;
    m_calibrationResponsibleParty.Empty();
}

// The device code is written as a concept modifier of the container, and the other items as
// CONTAINS children. ReadItem matches items by concept and not by position, so this order only
// shapes the written tree.
HRESULT CDcmSR_CalibrationMc::WriteContent(CDcmSR_modSRContentItem& parent) const
{
    constexpr DCMSR_RELATIONSHIP contains = DCMSR_RELATIONSHIP_CONTAINS;
    CDcmSR_modSRContentItem* container =
        AddConceptItem(parent, contains, DCMR_CONCEPT_CALIBRATION, DCMSR_VALUETYPE_CONTAINER);
    container->SetContainerTemplate(CDcmSR_ContainerMc::kSeparate, CDcmSR_ContainerMc::kNoTemplate);
    AddCodeItem(*container, DCMSR_RELATIONSHIP_HAS_CONCEPT_MOD, DCMR_CONCEPT_DOSE_MEASUREMENT_DEVICE, DCMR_DOSE_DEVICES,
                m_doseMeasurementDevice);
    if (IsPresentDateTime(m_calibrationDate)) {
        AddConceptItem(*container, contains, DCMR_CONCEPT_CALIBRATION_DATE, DCMSR_VALUETYPE_DATE)
            ->SetDateTimeValue(DCMSR_VALUETYPE_DATE, m_calibrationDate);
    }
    // Factor and uncertainty are always written, even at 0.0; only the date is optional.
    AddNumericItem(*container, contains, DCMR_CONCEPT_CALIBRATION_FACTOR, m_calibrationFactor, DCMR_UNIT_NONE);
    AddNumericItem(*container, contains, DCMR_CONCEPT_CALIBRATION_UNCERTAINTY, m_calibrationUncertainty,
                   DCMR_UNIT_PERCENT);
    AddTextItem(*container, contains, DCMR_CONCEPT_CALIBRATION_RESPONSIBLE_PARTY, DCMSR_VALUETYPE_TEXT,
                m_calibrationResponsibleParty);
    return S_OK;
}

// Concepts that no case names return S_OK and are skipped, so unknown items in the container do
// not fail the read. The code, number and text readers pass their failures up.
HRESULT CDcmSR_CalibrationMc::ReadItem(const CDcmSR_modSRContentItem& item)
{
    const int conceptIndex = ReadConceptIndex(item);
    switch (conceptIndex) {
    case DCMR_CONCEPT_DOSE_MEASUREMENT_DEVICE:
        return ReadCodeRow(item, DCMR_DOSE_DEVICES, m_doseMeasurementDevice);
    case DCMR_CONCEPT_CALIBRATION_DATE:
        // An empty date leaves the calibration date null.
        if (FAILED(item.GetDateTimeValue(m_calibrationDate)))
            m_calibrationDate = NullDateTime();
        return S_OK;
    case DCMR_CONCEPT_CALIBRATION_FACTOR:
        return ReadNumber(item, DCMR_UNIT_NONE, m_calibrationFactor);
    case DCMR_CONCEPT_CALIBRATION_UNCERTAINTY:
        return ReadNumber(item, DCMR_UNIT_PERCENT, m_calibrationUncertainty);
    case DCMR_CONCEPT_CALIBRATION_RESPONSIBLE_PARTY:
        return item.GetTextValue(m_calibrationResponsibleParty);
    default:
        return S_OK;
    }
}

HRESULT CDcmSR_CalibrationMc::ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor)
{
    // A null result, meaning the child at the cursor is not the Calibration container, gives
    // E_FAIL.
    const CDcmSR_modSRContentItem* container = NextChildOfConcept(parent, cursor, DCMR_CONCEPT_CALIBRATION);
    if (!container)
        return E_FAIL;
    // Each child of the container goes to ReadItem in turn.
    return ReadChildren(*container, [&](POSITION& position) { return ReadItem(*container->GetNextChild(position)); });
}

}  // namespace Dicom::DicomSR
