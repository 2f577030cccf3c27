// CDcmSR_tid1021: writing and reading the item of a device participant.
#include "dicom/sr/templates/CDcmSR_tid1021.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

namespace Dicom::DicomSR {

namespace {

// Gives "Unknown" for an empty text and returns a non-empty one as it is.
CString OrUnknown(const CString& text)
{
    return text.IsEmpty() ? CString("Unknown") : text;
}

}  // namespace

CDcmSR_tid1021::CDcmSR_tid1021() = default;

CDcmSR_tid1021::~CDcmSR_tid1021() = default;

void CDcmSR_tid1021::Reset()
{
    m_deviceRole = DCMR_DEVICE_ROLE_RECORDING;
    m_deviceName.Empty();
    m_deviceManufacturer.Empty();
    m_deviceModelName.Empty();
    m_deviceSerialNumber.Empty();
    m_deviceObserverUid = CString();
}

HRESULT CDcmSR_tid1021::WriteContent(CDcmSR_modSRContentItem& parent) const
{
    // The device is one CONTAINS item holding its role code; its properties become children of
    // that item with HAS PROPERTIES.
    CDcmSR_modSRContentItem* device = AddCodeItem(
        parent, DCMSR_RELATIONSHIP_CONTAINS, DCMR_CONCEPT_DEVICE_ROLE_IN_PROCEDURE, DCMR_DEVICE_ROLES, m_deviceRole);
    constexpr DCMSR_RELATIONSHIP properties = DCMSR_RELATIONSHIP_HAS_PROPERTIES;
    // Only the name is left out when empty; the UID item is written even when the UID is empty.
    if (!m_deviceName.IsEmpty())
        AddTextItem(*device, properties, DCMR_CONCEPT_DEVICE_NAME, DCMSR_VALUETYPE_TEXT, m_deviceName);
    AddTextItem(*device, properties, DCMR_CONCEPT_DEVICE_MANUFACTURER, DCMSR_VALUETYPE_TEXT,
                OrUnknown(m_deviceManufacturer));
    AddTextItem(*device, properties, DCMR_CONCEPT_DEVICE_MODEL_NAME, DCMSR_VALUETYPE_TEXT,
                OrUnknown(m_deviceModelName));
    AddTextItem(*device, properties, DCMR_CONCEPT_DEVICE_SERIAL_NUMBER, DCMSR_VALUETYPE_TEXT,
                OrUnknown(m_deviceSerialNumber));
    AddTextItem(*device, properties, DCMR_CONCEPT_DEVICE_OBSERVER_UID, DCMSR_VALUETYPE_UIDREF, m_deviceObserverUid);
    return S_OK;
}

// Reads one property child into its member; the four text concepts are taken as consecutive rows
// in the order of fields, e.g. DCMR_CONCEPT_DEVICE_NAME + 2 fills m_deviceModelName. Other
// concepts are ignored with S_OK.
HRESULT CDcmSR_tid1021::ReadProperty(const CDcmSR_modSRContentItem& item)
{
    const int conceptIndex = ReadConceptIndex(item);
    CString* fields[] = {&m_deviceName, &m_deviceManufacturer, &m_deviceModelName, &m_deviceSerialNumber};
    if (conceptIndex >= DCMR_CONCEPT_DEVICE_NAME && conceptIndex <= DCMR_CONCEPT_DEVICE_SERIAL_NUMBER)
        return item.GetTextValue(*fields[conceptIndex - DCMR_CONCEPT_DEVICE_NAME]);
    if (conceptIndex != DCMR_CONCEPT_DEVICE_OBSERVER_UID)
        return S_OK;
    CString uid;
    if (FAILED(item.GetTextValue(uid)))
        return E_FAIL;
    m_deviceObserverUid = uid;
    return S_OK;
}

HRESULT CDcmSR_tid1021::ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor)
{
    // NextChildOfConcept moves the cursor past the child whether or not it matches, so on E_FAIL
    // the cursor has still advanced by one.
    const CDcmSR_modSRContentItem* device = NextChildOfConcept(parent, cursor, DCMR_CONCEPT_DEVICE_ROLE_IN_PROCEDURE);
    if (!device || FAILED(ReadCodeRow(*device, DCMR_DEVICE_ROLES, m_deviceRole)))
        return E_FAIL;
    // Each call takes exactly one child of the device and moves position past it; the first
    // failing property ends the read with E_FAIL.
    return ReadChildren(*device, [&](POSITION& position) { return ReadProperty(*device->GetNextChild(position)); });
}

}  // namespace Dicom::DicomSR
