// CDcmSR_tid10003b: writing and reading the X-ray source data items of an irradiation event.
#include "dicom/sr/templates/CDcmSR_tid10003b.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

#include <memory>

namespace Dicom::DicomSR {

namespace {

constexpr DCMSR_RELATIONSHIP kContains = DCMSR_RELATIONSHIP_CONTAINS;
constexpr int kPulsedMode = 1;

// A number of the source data: its concept, the unit written and the field it is read into.
struct NumberField {
    int conceptRow;
    int unitRow;
    double CDcmSR_tid10003b::*field;
};

// Written when not 0, in this order.
constexpr NumberField kTechniqueFields[] = {
    {DCMR_CONCEPT_NUMBER_OF_PULSES, DCMR_UNIT_NONE, &CDcmSR_tid10003b::m_numberOfPulses},
    {DCMR_CONCEPT_IRRADIATION_DURATION, DCMR_UNIT_SECONDS, &CDcmSR_tid10003b::m_irradiationDuration},
    {DCMR_CONCEPT_KVP, DCMR_UNIT_KV, &CDcmSR_tid10003b::m_kvp},
    {DCMR_CONCEPT_XRAY_TUBE_CURRENT, DCMR_UNIT_MA, &CDcmSR_tid10003b::m_xrayTubeCurrent},
    {DCMR_CONCEPT_AVERAGE_XRAY_TUBE_CURRENT, DCMR_UNIT_MA, &CDcmSR_tid10003b::m_averageXrayTubeCurrent},
    {DCMR_CONCEPT_EXPOSURE_TIME, DCMR_UNIT_MS, &CDcmSR_tid10003b::m_exposureTime},
    {DCMR_CONCEPT_EXPOSURE, DCMR_UNIT_UAS, &CDcmSR_tid10003b::m_exposure},
};

// Written when greater than 0 (or not finite), in this order.
constexpr NumberField kFieldFields[] = {
    {DCMR_CONCEPT_COLLIMATED_FIELD_AREA, DCMR_UNIT_M2, &CDcmSR_tid10003b::m_collimatedFieldArea},
    {DCMR_CONCEPT_COLLIMATED_FIELD_HEIGHT, DCMR_UNIT_MM, &CDcmSR_tid10003b::m_collimatedFieldHeight},
    {DCMR_CONCEPT_COLLIMATED_FIELD_WIDTH, DCMR_UNIT_MM, &CDcmSR_tid10003b::m_collimatedFieldWidth},
};

// The concepts of the run besides the device participant; Average Glandular Dose (52), Derivation (56),
// Pulse Width (57), Focal Spot Size (64) and Anode Target Material (65) are passed over.
bool IsSourceConcept(int conceptIndex)
{
    return conceptIndex == DCMR_CONCEPT_REFERENCE_POINT_DEFINITION || conceptIndex == DCMR_CONCEPT_DOSE_RP ||
           (conceptIndex >= DCMR_CONCEPT_AVERAGE_GLANDULAR_DOSE && conceptIndex <= DCMR_CONCEPT_XRAY_FILTERS) ||
           conceptIndex == DCMR_CONCEPT_COLLIMATED_FIELD_AREA || conceptIndex == DCMR_CONCEPT_XRAY_GRID ||
           conceptIndex == DCMR_CONCEPT_COLLIMATED_FIELD_HEIGHT || conceptIndex == DCMR_CONCEPT_COLLIMATED_FIELD_WIDTH;
}

// The row of the item's code in table, row 0 ("Undefined") for a code of no row; E_FAIL without a code.
HRESULT ReadCodeOrUndefined(const CDcmSR_modSRContentItem& item, const DCMR_CODEDEF* table, int& row)
{
    CDcmSR_modSRContentItem::CodeList codes;
    if (FAILED(item.GetCodeValue(codes)))
        return E_FAIL;
    if (FAILED(ReadCodeRow(item, table, row)))
        row = 0;
    return S_OK;
}

// The unit row a number of the source data is kept in.
int UnitOfNumber(int conceptIndex)
{
    if (conceptIndex == DCMR_CONCEPT_DOSE_RP)
        return DCMR_UNIT_GY;
    if (conceptIndex == DCMR_CONCEPT_PULSE_RATE)
        return DCMR_UNIT_PULSES_PER_SECOND;
    for (const NumberField& number : kTechniqueFields) {
        if (number.conceptRow == conceptIndex)
            return number.unitRow;
    }
    for (const NumberField& number : kFieldFields) {
        if (number.conceptRow == conceptIndex)
            return number.unitRow;
    }
    return 0;
}

}  // namespace

CDcmSR_tid10003b::CDcmSR_tid10003b() = default;

CDcmSR_tid10003b::~CDcmSR_tid10003b() = default;

void CDcmSR_tid10003b::Reset()
{
    m_doseRp = 0.0;
    m_referencePointText = "Undefined";
    m_referencePoint = 0;
    m_fluoroscopy = false;
    m_fluoroMode = 0;
    m_pulseRate = 0.0;
    for (const NumberField& number : kTechniqueFields)
        this->*number.field = 0.0;
    for (const NumberField& number : kFieldFields)
        this->*number.field = 0.0;
    m_deviceParticipant.Reset();
}

bool CDcmSR_tid10003b::HasData() const
{
    bool any = m_doseRp != 0.0 || m_pulseRate != 0.0 || !m_grids.IsEmpty() || !m_filters.IsEmpty() ||
               !m_deviceParticipant.m_deviceObserverUid.IsEmpty();
    for (const NumberField& number : kTechniqueFields)
        any = any || this->*number.field != 0.0;
    for (const NumberField& number : kFieldFields)
        any = any || this->*number.field != 0.0;
    return any;
}

HRESULT CDcmSR_tid10003b::AddFilter(int type, int material, double minimum, double maximum)
{
    if (type == 0 && material == 0 && !IsPositiveOrNotFinite(minimum) && !IsPositiveOrNotFinite(maximum))
        return E_FAIL;
    auto filter = std::make_unique<CDcmSR_XRayFilter>();
    filter->m_filterType = type;
    filter->m_filterMaterial = material;
    filter->m_thicknessMinimum = minimum;
    filter->m_thicknessMaximum = maximum;
    m_filters.AddTail(std::move(filter));
    return S_OK;
}

HRESULT CDcmSR_tid10003b::RemoveAllFilters()
{
    m_filters.DeleteAll();
    return S_OK;
}

void CDcmSR_tid10003b::WriteTechnique(CDcmSR_modSRContentItem& parent) const
{
    if (m_fluoroscopy) {
        AddCodeItem(parent, kContains, DCMR_CONCEPT_FLUORO_MODE, DCMR_FLUORO_MODES, m_fluoroMode);
        if (m_fluoroMode == kPulsedMode && m_pulseRate != 0.0)
            AddNumericItem(parent, kContains, DCMR_CONCEPT_PULSE_RATE, m_pulseRate, DCMR_UNIT_PULSES_PER_SECOND);
    }
    for (const NumberField& number : kTechniqueFields) {
        if (this->*number.field != 0.0)
            AddNumericItem(parent, kContains, number.conceptRow, this->*number.field, number.unitRow);
    }
}

void CDcmSR_tid10003b::WriteFilters(CDcmSR_modSRContentItem& parent) const
{
    for (POSITION position = m_filters.GetHeadPosition(); position;) {
        const CDcmSR_XRayFilter& filter = *m_filters.GetNext(position);
        CDcmSR_modSRContentItem* container =
            AddConceptItem(parent, kContains, DCMR_CONCEPT_XRAY_FILTERS, DCMSR_VALUETYPE_CONTAINER);
        container->SetContainerTemplate(CDcmSR_ContainerMc::kSeparate, CDcmSR_ContainerMc::kNoTemplate);
        if (filter.m_filterType != 0)
            AddCodeItem(*container, kContains, DCMR_CONCEPT_XRAY_FILTER_TYPE, DCMR_FILTER_TYPES, filter.m_filterType);
        if (filter.m_filterMaterial != 0)
            AddCodeItem(*container, kContains, DCMR_CONCEPT_XRAY_FILTER_MATERIAL, DCMR_FILTER_MATERIALS,
                        filter.m_filterMaterial);
        if (IsPositiveOrNotFinite(filter.m_thicknessMinimum))
            AddNumericItem(*container, kContains, DCMR_CONCEPT_XRAY_FILTER_THICKNESS_MINIMUM, filter.m_thicknessMinimum,
                           DCMR_UNIT_MM);
        if (IsPositiveOrNotFinite(filter.m_thicknessMaximum))
            AddNumericItem(*container, kContains, DCMR_CONCEPT_XRAY_FILTER_THICKNESS_MAXIMUM, filter.m_thicknessMaximum,
                           DCMR_UNIT_MM);
    }
}

void CDcmSR_tid10003b::WriteField(CDcmSR_modSRContentItem& parent) const
{
    for (const NumberField& number : kFieldFields) {
        if (IsPositiveOrNotFinite(this->*number.field))
            AddNumericItem(parent, kContains, number.conceptRow, this->*number.field, number.unitRow);
    }
}

HRESULT CDcmSR_tid10003b::WriteContent(CDcmSR_modSRContentItem& parent) const
{
    AddNumberOrUnknownItem(parent, kContains, DCMR_CONCEPT_DOSE_RP, m_doseRp, DCMR_UNIT_GY);
    AddReferencePointItem(parent, m_referencePoint, m_referencePointText);
    WriteTechnique(parent);
    WriteFilters(parent);
    WriteField(parent);
    for (POSITION position = m_grids.GetHeadPosition(); position;)
        AddCodeItem(parent, kContains, DCMR_CONCEPT_XRAY_GRID, DCMR_GRIDS, m_grids.GetNext(position));
    if (!m_deviceParticipant.m_deviceObserverUid.IsEmpty())
        return m_deviceParticipant.WriteContent(parent);
    return S_OK;
}

HRESULT CDcmSR_tid10003b::ReadFilters(const CDcmSR_modSRContentItem& filterContainer)
{
    if (filterContainer.GetChildCount() == 0)
        return S_OK;
    CDcmSR_XRayFilter filter;
    for (POSITION position = filterContainer.GetFirstChildPosition(); position;) {
        const CDcmSR_modSRContentItem& item = *filterContainer.GetNextChild(position);
        const int conceptIndex = ReadConceptIndex(item);
        HRESULT result = S_OK;
        if (conceptIndex == DCMR_CONCEPT_XRAY_FILTER_TYPE)
            result = ReadCodeOrUndefined(item, DCMR_FILTER_TYPES, filter.m_filterType);
        else if (conceptIndex == DCMR_CONCEPT_XRAY_FILTER_MATERIAL)
            result = ReadCodeOrUndefined(item, DCMR_FILTER_MATERIALS, filter.m_filterMaterial);
        else if (conceptIndex == DCMR_CONCEPT_XRAY_FILTER_THICKNESS_MINIMUM)
            result = ReadNumber(item, DCMR_UNIT_MM, filter.m_thicknessMinimum);
        else if (conceptIndex == DCMR_CONCEPT_XRAY_FILTER_THICKNESS_MAXIMUM)
            result = ReadNumber(item, DCMR_UNIT_MM, filter.m_thicknessMaximum);
        if (FAILED(result))
            return E_FAIL;
    }
    AddFilter(filter.m_filterType, filter.m_filterMaterial, filter.m_thicknessMinimum, filter.m_thicknessMaximum);
    return S_OK;
}

double* CDcmSR_tid10003b::FindNumber(int conceptIndex)
{
    if (conceptIndex == DCMR_CONCEPT_DOSE_RP)
        return &m_doseRp;
    if (conceptIndex == DCMR_CONCEPT_PULSE_RATE)
        return &m_pulseRate;
    for (const NumberField& number : kTechniqueFields) {
        if (number.conceptRow == conceptIndex)
            return &(this->*number.field);
    }
    for (const NumberField& number : kFieldFields) {
        if (number.conceptRow == conceptIndex)
            return &(this->*number.field);
    }
    return nullptr;
}

HRESULT CDcmSR_tid10003b::ReadGrid(const CDcmSR_modSRContentItem& item)
{
    CDcmSR_modSRContentItem::CodeList codes;
    if (FAILED(item.GetCodeValue(codes)))
        return E_FAIL;
    int row = -1;
    if (SUCCEEDED(ReadCodeRow(item, DCMR_GRIDS, row)))
        m_grids.AddTail(static_cast<DCMR_CID10017_DEFCODE>(row));
    return S_OK;
}

HRESULT CDcmSR_tid10003b::ReadChild(const CDcmSR_modSRContentItem& item, int conceptIndex)
{
    if (double* number = FindNumber(conceptIndex))
        return ReadNumber(item, UnitOfNumber(conceptIndex), *number);
    switch (conceptIndex) {
    case DCMR_CONCEPT_REFERENCE_POINT_DEFINITION:
        return ReadReferencePointItem(item, m_referencePoint, m_referencePointText);
    case DCMR_CONCEPT_FLUORO_MODE:
        return ReadCodeRow(item, DCMR_FLUORO_MODES, m_fluoroMode);
    case DCMR_CONCEPT_XRAY_FILTERS:
        return ReadFilters(item);
    case DCMR_CONCEPT_XRAY_GRID:
        return ReadGrid(item);
    default:
        return S_OK;
    }
}

HRESULT CDcmSR_tid10003b::ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor)
{
    while (cursor) {
        const POSITION saved = cursor;
        const CDcmSR_modSRContentItem* child = parent.GetNextChild(cursor);
        if (!child)
            return E_FAIL;
        const int conceptIndex = ReadConceptIndex(*child);
        if (conceptIndex == DCMR_CONCEPT_DEVICE_ROLE_IN_PROCEDURE) {
            cursor = saved;
            if (FAILED(m_deviceParticipant.ReadContent(parent, cursor)))
                return E_FAIL;
        } else if (IsSourceConcept(conceptIndex)) {
            if (FAILED(ReadChild(*child, conceptIndex)))
                return E_FAIL;
        } else {
            cursor = saved;
            return S_OK;
        }
    }
    return S_OK;
}

}  // namespace Dicom::DicomSR
