// CDcmSR_tid1002: writing and reading the run of items of one observer.
#include "dicom/sr/templates/CDcmSR_tid1002.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

namespace Dicom::DicomSR {

namespace {

// The person observer concepts are taken as one consecutive range of rows, from Person Observer
// Name to the observer's role in this procedure.
constexpr int kFirstPersonConcept = DCMR_CONCEPT_PERSON_OBSERVER_NAME;
constexpr int kLastPersonConcept = DCMR_CONCEPT_PERSON_OBSERVERS_ROLE_IN_THIS_PROCEDURE;
constexpr int kPersonType = 0;
constexpr int kDeviceType = 1;

}  // namespace

CDcmSR_tid1002::CDcmSR_tid1002() = default;

CDcmSR_tid1002::~CDcmSR_tid1002() = default;

void CDcmSR_tid1002::Reset()
{
    m_observerType = kDeviceType;
    m_deviceObserver.Reset();
}

HRESULT CDcmSR_tid1002::WriteContent(CDcmSR_modSRContentItem& parent) const
{
    // The device observer's items follow the Observer Type whatever its row, so m_deviceObserver
    // is written for a person observer too.
    AddCodeItem(parent, DCMSR_RELATIONSHIP_HAS_OBS_CONTEXT, DCMR_CONCEPT_OBSERVER_TYPE, DCMR_OBSERVER_TYPES,
                m_observerType);
    return m_deviceObserver.WriteContent(parent);
}

HRESULT CDcmSR_tid1002::ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor)
{
    // Only the first Observer Type of the run is read; a second one falls to the last case and is
    // left at the cursor for the next observer.
    bool typeRead = false;
    while (cursor) {
        const POSITION saved = cursor;
        const CDcmSR_modSRContentItem* child = parent.GetNextChild(cursor);
        if (!child)
            return E_FAIL;
        const int conceptIndex = ReadConceptIndex(*child);
        if (conceptIndex == DCMR_CONCEPT_OBSERVER_TYPE && !typeRead) {
            if (FAILED(ReadCodeRow(*child, DCMR_OBSERVER_TYPES, m_observerType)))
                return E_FAIL;
            typeRead = true;
        } else if (conceptIndex >= kFirstPersonConcept && conceptIndex <= kLastPersonConcept &&
                   m_observerType == kPersonType) {
            // Person items are skipped only once a person type is set; the cursor is already past
            // them.
            continue;
        } else if (conceptIndex >= DCMR_CONCEPT_DEVICE_OBSERVER_UID &&
                   conceptIndex <= DCMR_CONCEPT_DEVICE_OBSERVER_LOCATION) {
            // Rewound so that m_deviceObserver reads its run from this child; it leaves the cursor
            // on the first child it does not own, and the loop goes on from there.
            cursor = saved;
            if (FAILED(m_deviceObserver.ReadContent(parent, cursor)))
                return E_FAIL;
        } else {
            cursor = saved;
            return S_OK;
        }
    }
    return S_OK;
}

}  // namespace Dicom::DicomSR
