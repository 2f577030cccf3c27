// CDcmSR_tid10001: building and reading the content tree of the dose report.
#include "dicom/sr/templates/CDcmSR_tid10001.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

#include <memory>

namespace Dicom::DicomSR {

namespace {

// These are row indices into DCMR_YES_NO and serve both directions: WriteDataAvailable picks kYes
// or kNo, and ReadDataAvailable sets the flag only for kYes, so any other valid row reads as
// false.
constexpr int kYes = 0;
constexpr int kNo = 1;

// Device Observer UID, Name, Manufacturer, Model Name, Serial Number and Physical Location.
bool IsDeviceObserverConcept(int conceptIndex)
{
    // The range test relies on the six device observer concepts sitting in consecutive rows of the
    // concept table, from the UID to the location. Reordering the table changes which items are
    // routed to the last observer.
    return conceptIndex >= DCMR_CONCEPT_DEVICE_OBSERVER_UID && conceptIndex <= DCMR_CONCEPT_DEVICE_OBSERVER_LOCATION;
}

bool IsScopeUidConcept(int conceptIndex)
{
    // The irradiation event UID plus a consecutive block of rows from the study instance UID to
    // the performed procedure step SOP instance UID. Like the device observer range, this depends
    // on the table's row order.
    return conceptIndex == DCMR_CONCEPT_IRRADIATION_EVENT_UID ||
           (conceptIndex >= DCMR_CONCEPT_STUDY_INSTANCE_UID &&
            conceptIndex <= DCMR_CONCEPT_PERFORMED_PROCEDURE_STEP_SOP_INSTANCE_UID);
}

// A scope UID child named by a row of DCMR_SCOPE_UIDS; its concept need not be a concept name.
bool IsScopeUidCode(const CDcmSR_modSRContentItem& item)
{
    // Only the first entry of the concept name list is checked. An item with no concept name is
    // not a scope UID.
    const auto* name = item.m_content.m_conceptName.GetHead();
    if (!name)
        return false;
    CString value = name->codeValue;
    // Trimming lets a code value padded with spaces still match its table row.
    value.Trim();
    for (int row = 0; row < CountTableRows(DCMR_SCOPE_UIDS); ++row) {
        if (value == DCMR_SCOPE_UIDS[row].codeValue)
            return true;
    }
    return false;
}

template <class T>
HRESULT RemoveAtIndex(CTypedPtrList<T>& list, int index)
{
    // The index is checked before FindIndex, so an index outside the list returns E_INVALIDARG and
    // leaves the list unchanged.
    if (index < 0 || index >= list.GetCount())
        return E_INVALIDARG;
    list.RemoveAt(list.FindIndex(index));
    return S_OK;
}

}  // namespace

CDcmSR_tid10001::CDcmSR_tid10001()
{
    Reset();
}

CDcmSR_tid10001::~CDcmSR_tid10001() = default;

void CDcmSR_tid10001::Reset()
{
    m_procedureReported = DCMR_CONCEPT_PROJECTION_XRAY;
    m_hasIntent = 0;
    m_scope = 0;
    m_detectorDataAvailable = false;
    m_sourceDataAvailable = false;
    m_mechanicalDataAvailable = false;
    m_accumulatedDose.Reset();
    m_scopeUid.Empty();
    // Observers and events are held as owned objects and removed with DeleteAll. Sources of dose
    // are plain code values and are cleared with RemoveAll.
    m_observers.DeleteAll();
    m_events.DeleteAll();
    m_sourcesOfDose.RemoveAll();
}

CDcmSR_tid1002* CDcmSR_tid10001::AddObserver()
{
    // The list takes over the object, and the returned pointer lets the caller fill it in place.
    auto observer = std::make_unique<CDcmSR_tid1002>();
    CDcmSR_tid1002* added = observer.get();
    m_observers.AddTail(std::move(observer));
    return added;
}

CDcmSR_tid10003* CDcmSR_tid10001::AddEvent()
{
    auto event = std::make_unique<CDcmSR_tid10003>();
    CDcmSR_tid10003* added = event.get();
    m_events.AddTail(std::move(event));
    return added;
}

HRESULT CDcmSR_tid10001::AddSourceOfDose(DCMR_CID10020_DEFCODE value)
{
    // Duplicates are accepted, and each one is written as its own Source of Dose Information item.
    m_sourcesOfDose.AddTail(value);
    return S_OK;
}

HRESULT CDcmSR_tid10001::RemoveObserver(int index)
{
    return RemoveAtIndex(m_observers, index);
}

HRESULT CDcmSR_tid10001::RemoveEvent(int index)
{
    return RemoveAtIndex(m_events, index);
}

HRESULT CDcmSR_tid10001::RemoveSourceOfDose(int index)
{
    if (index < 0 || index >= m_sourcesOfDose.GetCount())
        return E_INVALIDARG;
    m_sourcesOfDose.RemoveAt(m_sourcesOfDose.FindIndex(index));
    return S_OK;
}

void CDcmSR_tid10001::UpdateDataAvailableFlags()
{
    m_detectorDataAvailable = false;
    m_sourceDataAvailable = false;
    m_mechanicalDataAvailable = false;
    // Each flag is true when at least one event has that kind of data; with no events all three
    // stay false. For example, if only the second of two events has detector data, only the
    // detector flag becomes true.
    for (POSITION position = m_events.GetHeadPosition(); position;) {
        const CDcmSR_tid10003& event = *m_events.GetNext(position);
        m_detectorDataAvailable = m_detectorDataAvailable || event.m_detectorData.HasData();
        m_sourceDataAvailable = m_sourceDataAvailable || event.m_sourceData.HasData();
        m_mechanicalDataAvailable = m_mechanicalDataAvailable || event.m_mechanicalData.HasData();
    }
}

void CDcmSR_tid10001::WriteProcedure(CDcmSR_modSRContentItem& root) const
{
    constexpr DCMSR_RELATIONSHIP modifier = DCMSR_RELATIONSHIP_HAS_CONCEPT_MOD;
    CDcmSR_modSRContentItem* procedure =
        AddCodeItem(root, modifier, DCMR_CONCEPT_PROCEDURE_REPORTED, DCMR_CONCEPT_NAMES, m_procedureReported);
    // Has Intent is written as a child of the procedure item, not of the root, and ReadProcedure
    // looks for it there.
    AddCodeItem(*procedure, modifier, DCMR_CONCEPT_HAS_INTENT, DCMR_INTENTS, m_hasIntent);
}

void CDcmSR_tid10001::WriteScope(CDcmSR_modSRContentItem& root) const
{
    CDcmSR_modSRContentItem* scope =
        AddCodeItem(root, DCMSR_RELATIONSHIP_HAS_OBS_CONTEXT, DCMR_CONCEPT_SCOPE_OF_ACCUMULATION, DCMR_SCOPES, m_scope);
    // The scope index also selects the UID concept in DCMR_SCOPE_UIDS, so a scope without a row in
    // that table gets no UID child.
    if (!IsTableRow(DCMR_SCOPE_UIDS, m_scope))
        return;
    CDcmSR_modSRContentItem* uid = scope->AddChild();
    uid->SetRelationshipType(DCMSR_RELATIONSHIP_HAS_PROPERTIES);
    uid->SetConceptName(&DCMR_SCOPE_UIDS[m_scope]);
    uid->SetTextValue(DCMSR_VALUETYPE_UIDREF, m_scopeUid.GetString());
    // The UID item is marked as carrying a value even when m_scopeUid is empty.
    uid->m_content.m_hasValue = true;
}

void CDcmSR_tid10001::WriteDataAvailable(CDcmSR_modSRContentItem& root) const
{
    // The array order must match the consecutive concept rows that start at detector data
    // available: detector, then source, then mechanical.
    const bool flags[] = {m_detectorDataAvailable, m_sourceDataAvailable, m_mechanicalDataAvailable};
    int conceptRow = DCMR_CONCEPT_XRAY_DETECTOR_DATA_AVAILABLE;
    for (const bool flag : flags) {
        AddCodeItem(root, DCMSR_RELATIONSHIP_CONTAINS, conceptRow, DCMR_YES_NO, flag ? kYes : kNo);
        ++conceptRow;
    }
}

HRESULT CDcmSR_tid10001::WriteContent(CDcmSR_modSRContentItem& root)
{
    // Flags set by the caller are overwritten here from the events, so the written tree always
    // agrees with the event data.
    UpdateDataAvailableFlags();
    root.SetConceptName(&DCMR_CONCEPT_NAMES[DCMR_CONCEPT_XRAY_RADIATION_DOSE_REPORT]);
    root.SetContainerTemplate(CDcmSR_ContainerMc::kSeparate, kTemplateId);
    WriteProcedure(root);
    for (POSITION position = m_observers.GetHeadPosition(); position;)
        m_observers.GetNext(position)->WriteContent(root);
    WriteScope(root);
    WriteDataAvailable(root);
    m_accumulatedDose.WriteContent(root);
    for (POSITION position = m_events.GetHeadPosition(); position;)
        m_events.GetNext(position)->WriteContent(root);
    for (POSITION position = m_sourcesOfDose.GetHeadPosition(); position;) {
        AddCodeItem(root, DCMSR_RELATIONSHIP_CONTAINS, DCMR_CONCEPT_SOURCE_OF_DOSE_INFORMATION, DCMR_DOSE_SOURCES,
                    m_sourcesOfDose.GetNext(position));
    }
    return S_OK;
}

HRESULT CDcmSR_tid10001::ReadProcedure(const CDcmSR_modSRContentItem& item)
{
    // The procedure tells a projection dose report from one of another template (a CT dose report
    // names P5-08000): a code of no row refuses the report, whatever else it holds.
    int procedure = -1;
    if (FAILED(ReadCodeRow(item, DCMR_CONCEPT_NAMES, procedure)))
        return E_FAIL;
    m_procedureReported = procedure;
    // Only Has Intent children are read; any other child of the procedure item is ignored.
    for (POSITION position = item.GetFirstChildPosition(); position;) {
        const CDcmSR_modSRContentItem& child = *item.GetNextChild(position);
        const int conceptIndex = ReadConceptIndex(child);
        if (conceptIndex == DCMR_CONCEPT_HAS_INTENT && FAILED(ReadCodeRow(child, DCMR_INTENTS, m_hasIntent)))
            return E_FAIL;
    }
    return S_OK;
}

HRESULT CDcmSR_tid10001::ReadScopeUid(const CDcmSR_modSRContentItem& item)
{
    CString uid;
    // A UID item whose text cannot be read fails the whole scope.
    if (FAILED(item.GetTextValue(uid)))
        return E_FAIL;
    uid.Trim();
    m_scopeUid = uid;
    return S_OK;
}

HRESULT CDcmSR_tid10001::ReadScope(const CDcmSR_modSRContentItem& item)
{
    if (FAILED(ReadCodeRow(item, DCMR_SCOPES, m_scope)))
        return E_FAIL;
    for (POSITION position = item.GetFirstChildPosition(); position;) {
        const CDcmSR_modSRContentItem& child = *item.GetNextChild(position);
        // A child counts as the scope UID when either its concept index or its code value
        // identifies it. If several children match, the last one read wins.
        if ((IsScopeUidConcept(ReadConceptIndex(child)) || IsScopeUidCode(child)) && FAILED(ReadScopeUid(child)))
            return E_FAIL;
    }
    return S_OK;
}

HRESULT CDcmSR_tid10001::ReadDataAvailable(const CDcmSR_modSRContentItem& item, bool& flag)
{
    int row = -1;
    if (FAILED(ReadCodeRow(item, DCMR_YES_NO, row)))
        return E_FAIL;
    flag = row == kYes;
    return S_OK;
}

HRESULT CDcmSR_tid10001::ReadSourceOfDose(const CDcmSR_modSRContentItem& item)
{
    int row = -1;
    if (FAILED(ReadCodeRow(item, DCMR_DOSE_SOURCES, row)))
        return E_FAIL;
    // The table row is stored as the enum value, the same mapping WriteContent uses when it passes
    // the value as a row of DCMR_DOSE_SOURCES.
    m_sourcesOfDose.AddTail(static_cast<DCMR_CID10020_DEFCODE>(row));
    return S_OK;
}

HRESULT CDcmSR_tid10001::ReadEvent(const CDcmSR_modSRContentItem& root, POSITION& cursor)
{
    auto event = std::make_unique<CDcmSR_tid10003>();
    // The event joins the list only after it has been read in full, so a failed event leaves no
    // partial entry.
    if (FAILED(event->ReadContent(root, cursor)))
        return E_FAIL;
    m_events.AddTail(std::move(event));
    return S_OK;
}

HRESULT CDcmSR_tid10001::ReadObserver(const CDcmSR_modSRContentItem& root, POSITION& cursor)
{
    auto observer = std::make_unique<CDcmSR_tid1002>();
    if (FAILED(observer->ReadContent(root, cursor)))
        return E_FAIL;
    m_observers.AddTail(std::move(observer));
    return S_OK;
}

HRESULT CDcmSR_tid10001::ReadItem(const CDcmSR_modSRContentItem& item, int conceptIndex)
{
    switch (conceptIndex) {
    case DCMR_CONCEPT_PROCEDURE_REPORTED:
        return ReadProcedure(item);
    case DCMR_CONCEPT_SCOPE_OF_ACCUMULATION:
        return ReadScope(item);
    case DCMR_CONCEPT_XRAY_DETECTOR_DATA_AVAILABLE:
        return ReadDataAvailable(item, m_detectorDataAvailable);
    case DCMR_CONCEPT_XRAY_SOURCE_DATA_AVAILABLE:
        return ReadDataAvailable(item, m_sourceDataAvailable);
    case DCMR_CONCEPT_XRAY_MECHANICAL_DATA_AVAILABLE:
        return ReadDataAvailable(item, m_mechanicalDataAvailable);
    case DCMR_CONCEPT_SOURCE_OF_DOSE_INFORMATION:
        return ReadSourceOfDose(item);
    default:
        return S_OK;
    }
}

HRESULT CDcmSR_tid10001::ReadChild(const CDcmSR_modSRContentItem& root, POSITION& cursor)
{
    // The cursor is saved before looking at the next child. Containers that read themselves
    // (accumulated dose, event, observer) are given back the saved cursor, so their own reader
    // starts at that same child and consumes it.
    const POSITION saved = cursor;
    const CDcmSR_modSRContentItem* child = root.GetNextChild(cursor);
    // Running out of children here gives E_FAIL.
    if (!child)
        return E_FAIL;
    const int conceptIndex = ReadConceptIndex(*child);
    switch (conceptIndex) {
    case DCMR_CONCEPT_ACCUMULATED_XRAY_DOSE_DATA:
        cursor = saved;
        return m_accumulatedDose.ReadContent(root, cursor);
    case DCMR_CONCEPT_IRRADIATION_EVENT_XRAY_DATA:
        cursor = saved;
        return ReadEvent(root, cursor);
    case DCMR_CONCEPT_OBSERVER_TYPE:
        cursor = saved;
        return ReadObserver(root, cursor);
    default:
        // A device observer's item that another item parted from its observer still belongs to it.
        if (IsDeviceObserverConcept(conceptIndex) && !m_observers.IsEmpty()) {
            cursor = saved;
            return m_observers.GetTail()->m_deviceObserver.ReadContent(root, cursor);
        }
        return ReadItem(*child, conceptIndex);
    }
}

HRESULT CDcmSR_tid10001::ReadContent(const CDcmSR_modSRContentItem& root)
{
    // Any other root concept is refused before any child is read, so nothing changes in that case.
    if (ReadConceptIndex(root) != DCMR_CONCEPT_XRAY_RADIATION_DOSE_REPORT)
        return E_FAIL;
    return ReadChildren(root, [&](POSITION& cursor) { return ReadChild(root, cursor); });
}

}  // namespace Dicom::DicomSR
