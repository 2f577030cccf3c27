// CDcmSR_tid1021: writing and reading the item of a device participant.
#include "dicom/sr/CDcmSR_tid1021.h"

#include "dicom/sr/DcmSRTemplateItems.h"

namespace Dicom::DicomSR {

namespace {

// Rows of DCMR_CONCEPT_NAMES used by this item. The four rows from kNameConcept to
// kSerialNumberConcept must stay consecutive and in the order name, manufacturer, model name,
// serial number, because ReadProperty picks a field by conceptIndex - kNameConcept.
constexpr int kRoleConcept = 105;
constexpr int kUidConcept = 99;
constexpr int kNameConcept = 112;
constexpr int kManufacturerConcept = 113;
constexpr int kModelNameConcept = 114;
constexpr int kSerialNumberConcept = 115;
// The row of DCMR_DEVICE_ROLES that Reset restores.
constexpr int kRecordingRole = 1;

// Replaces an empty text with "Unknown", so manufacturer, model name and serial number are written
// with a text even when unset. Reading them back gives "Unknown", not an empty field.
CString OrUnknown(const CString& text)
{
    return text.IsEmpty() ? CString("Unknown") : text;
}

}  // namespace

CDcmSR_tid1021::CDcmSR_tid1021() = default;

CDcmSR_tid1021::~CDcmSR_tid1021() = default;

void CDcmSR_tid1021::Reset()
{
    m_deviceRole = kRecordingRole;
    m_deviceName.Empty();
    m_deviceManufacturer.Empty();
    m_deviceModelName.Empty();
    m_deviceSerialNumber.Empty();
    m_deviceObserverUid = CString();
}

HRESULT CDcmSR_tid1021::WriteContent(CDcmSR_modSRContentItem& parent) const
{
    // The role item is added to parent, and every property item is added as its child. A role
    // outside DCMR_DEVICE_ROLES gives a code item without a code value.
    CDcmSR_modSRContentItem* device =
        AddCodeItem(parent, DCMSR_RELATIONSHIP_CONTAINS, kRoleConcept, DCMR_DEVICE_ROLES, m_deviceRole);
    constexpr DCMSR_RELATIONSHIP properties = DCMSR_RELATIONSHIP_HAS_PROPERTIES;
    // The name is written only when set. The UID item is written even when the UID is empty.
    if (!m_deviceName.IsEmpty())
        AddTextItem(*device, properties, kNameConcept, DCMSR_VALUETYPE_TEXT, m_deviceName);
    AddTextItem(*device, properties, kManufacturerConcept, DCMSR_VALUETYPE_TEXT, OrUnknown(m_deviceManufacturer));
    AddTextItem(*device, properties, kModelNameConcept, DCMSR_VALUETYPE_TEXT, OrUnknown(m_deviceModelName));
    AddTextItem(*device, properties, kSerialNumberConcept, DCMSR_VALUETYPE_TEXT, OrUnknown(m_deviceSerialNumber));
    AddTextItem(*device, properties, kUidConcept, DCMSR_VALUETYPE_UIDREF, m_deviceObserverUid);
    return S_OK;
}

// Maps concepts 112 to 115 onto the four text fields; for example, 114 gives fields[2], the model
// name. The UID goes through a local so that a failed read leaves m_deviceObserverUid unchanged.
// Any other concept is skipped with S_OK.
HRESULT CDcmSR_tid1021::ReadProperty(const CDcmSR_modSRContentItem& item)
{
    const int conceptIndex = ReadConceptIndex(item);
    CString* fields[] = {&m_deviceName, &m_deviceManufacturer, &m_deviceModelName, &m_deviceSerialNumber};
    if (conceptIndex >= kNameConcept && conceptIndex <= kSerialNumberConcept)
        return item.GetTextValue(*fields[conceptIndex - kNameConcept]);
    if (conceptIndex != kUidConcept)
        return S_OK;
    CString uid;
    if (FAILED(item.GetTextValue(uid)))
        return E_FAIL;
    m_deviceObserverUid = uid;
    return S_OK;
}

HRESULT CDcmSR_tid1021::ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor)
{
    // Takes the next child at cursor, which advances even when the check fails. That child must be
    // the role item.
    const CDcmSR_modSRContentItem* device = parent.GetNextChild(cursor);
    if (!device || ReadConceptIndex(*device) != kRoleConcept)
        return E_FAIL;
    // ReadCodeRow leaves m_deviceRole unchanged when it fails.
    if (FAILED(ReadCodeRow(*device, DCMR_DEVICE_ROLES, m_deviceRole)))
        return E_FAIL;
    // Stops at the first property that fails. Fields read before it keep their new values.
    for (POSITION position = device->GetFirstChildPosition(); position;) {
        if (FAILED(ReadProperty(*device->GetNextChild(position))))
            return E_FAIL;
    }
    return S_OK;
}

}  // namespace Dicom::DicomSR
