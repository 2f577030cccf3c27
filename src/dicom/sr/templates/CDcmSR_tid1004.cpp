// CDcmSR_tid1004: writing and reading the items of a device observer.
#include "dicom/sr/templates/CDcmSR_tid1004.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

namespace Dicom::DicomSR {

CDcmSR_tid1004::CDcmSR_tid1004() = default;

CDcmSR_tid1004::~CDcmSR_tid1004() = default;

void CDcmSR_tid1004::Reset()
{
    // m_deviceObserverUid is a CDcmObj_UID, so it is emptied by assigning an empty CString rather
    // than with Empty().
    m_deviceObserverUid = CString();
    m_deviceObserverName.Empty();
    m_deviceObserverManufacturer.Empty();
    m_deviceObserverModelName.Empty();
    m_deviceObserverSerialNumber.Empty();
    m_deviceObserverPhysicalLocation.Empty();
    m_deviceRole = DCMR_DEVICE_ROLE_RECORDING;
}

HRESULT CDcmSR_tid1004::WriteContent(CDcmSR_modSRContentItem& parent) const
{
    constexpr DCMSR_RELATIONSHIP context = DCMSR_RELATIONSHIP_HAS_OBS_CONTEXT;
    // The UID item is written even when the UID is empty, as a present, empty UIDREF value.
    AddTextItem(parent, context, DCMR_CONCEPT_DEVICE_OBSERVER_UID, DCMSR_VALUETYPE_UIDREF, m_deviceObserverUid);
    const CString* texts[] = {&m_deviceObserverName, &m_deviceObserverManufacturer, &m_deviceObserverModelName,
                              &m_deviceObserverSerialNumber, &m_deviceObserverPhysicalLocation};
    // conceptIndex moves in step with texts, which relies on the five text concepts being
    // consecutive rows in this order; it also advances past a skipped text, so with an empty
    // manufacturer the model name is still written under DCMR_CONCEPT_DEVICE_OBSERVER_NAME + 2.
    int conceptIndex = DCMR_CONCEPT_DEVICE_OBSERVER_NAME;
    for (const CString* text : texts) {
        if (!text->IsEmpty())
            AddTextItem(parent, context, conceptIndex, DCMSR_VALUETYPE_TEXT, *text);
        ++conceptIndex;
    }
    // A role outside DCMR_DEVICE_ROLES gives a Device Role item without a code value.
    AddCodeItem(parent, context, DCMR_CONCEPT_DEVICE_ROLE_IN_PROCEDURE, DCMR_DEVICE_ROLES, m_deviceRole);
    return S_OK;
}

// Reading maps each text concept through this switch, so it does not depend on the row order that
// WriteContent relies on.
CString* CDcmSR_tid1004::FindTextField(int conceptIndex)
{
    switch (conceptIndex) {
    case DCMR_CONCEPT_DEVICE_OBSERVER_NAME:
        return &m_deviceObserverName;
    case DCMR_CONCEPT_DEVICE_OBSERVER_MANUFACTURER:
        return &m_deviceObserverManufacturer;
    case DCMR_CONCEPT_DEVICE_OBSERVER_MODEL_NAME:
        return &m_deviceObserverModelName;
    case DCMR_CONCEPT_DEVICE_OBSERVER_SERIAL_NUMBER:
        return &m_deviceObserverSerialNumber;
    case DCMR_CONCEPT_DEVICE_OBSERVER_LOCATION:
        return &m_deviceObserverPhysicalLocation;
    default:
        return nullptr;
    }
}

HRESULT CDcmSR_tid1004::ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor)
{
    while (cursor) {
        const POSITION saved = cursor;
        const CDcmSR_modSRContentItem* child = parent.GetNextChild(cursor);
        if (!child)
            return E_FAIL;
        const int conceptIndex = ReadConceptIndex(*child);
        if (conceptIndex == DCMR_CONCEPT_DEVICE_OBSERVER_UID) {
            // Read into a CString first because the UID member is not a CString; on failure the
            // member keeps its value.
            CString uid;
            if (FAILED(child->GetTextValue(uid)))
                return E_FAIL;
            m_deviceObserverUid = uid;
        } else if (CString* field = FindTextField(conceptIndex)) {
            if (FAILED(child->GetTextValue(*field)))
                return E_FAIL;
        } else if (conceptIndex == DCMR_CONCEPT_DEVICE_ROLE_IN_PROCEDURE) {
            if (FAILED(ReadCodeRow(*child, DCMR_DEVICE_ROLES, m_deviceRole)))
                return E_FAIL;
        } else {
            // Rewound so that the first non-device child stays at the cursor for the caller.
            cursor = saved;
            return S_OK;
        }
    }
    return S_OK;
}

}  // namespace Dicom::DicomSR
