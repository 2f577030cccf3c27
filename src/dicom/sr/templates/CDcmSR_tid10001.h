// CDcmSR_tid10001: the root template of the X-ray radiation dose report (PS3.16 TID 10001).
#pragma once

#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "dicom/sr/templates/CDcmSR_tid10002.h"
#include "dicom/sr/templates/CDcmSR_tid10003.h"
#include "dicom/sr/templates/CDcmSR_tid1002.h"
#include "platform/CList.h"
#include "platform/CString.h"
#include "platform/CTypedPtrList.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_tid10001 {
public:
    using ObserverList = CTypedPtrList<CDcmSR_tid1002>;
    using EventList = CTypedPtrList<CDcmSR_tid10003>;
    using SourceOfDoseList = CList<DCMR_CID10020_DEFCODE>;

    // The template identifier that the root container names (PS3.16 TID 10001).
    static constexpr int kTemplateId = 10001;

    CDcmSR_tid10001();
    virtual ~CDcmSR_tid10001();

    // Projection X-Ray, diagnostic intent, study scope without UID, flags false, accumulated dose reset,
    // every observer, event and source of dose removed.
    void Reset();

    ObserverList& GetObserverList() { return m_observers; }
    EventList& GetEventList() { return m_events; }
    SourceOfDoseList& GetSourceOfDoseList() { return m_sourcesOfDose; }
    CDcmSR_tid1002* AddObserver();
    CDcmSR_tid10003* AddEvent();
    HRESULT AddSourceOfDose(DCMR_CID10020_DEFCODE value);
    // E_INVALIDARG, nothing changed, for an index outside the list.
    HRESULT RemoveObserver(int index);
    HRESULT RemoveEvent(int index);
    HRESULT RemoveSourceOfDose(int index);

    // The three flags from the events' detector, source and mechanical data.
    void UpdateDataAvailableFlags();
    // Builds the report's tree under root, which the caller has cleared; the flags are recomputed first.
    HRESULT WriteContent(CDcmSR_modSRContentItem& root);
    // Reads the tree under root into a freshly reset object. E_FAIL for another root concept or an
    // unreadable item; what was read before stays.
    HRESULT ReadContent(const CDcmSR_modSRContentItem& root);

    int m_procedureReported = 11;
    int m_hasIntent = 0;
    int m_scope = 0;
    CString m_scopeUid;
    bool m_detectorDataAvailable = false;
    bool m_sourceDataAvailable = false;
    bool m_mechanicalDataAvailable = false;
    CDcmSR_tid10002 m_accumulatedDose;
    ObserverList m_observers;
    EventList m_events;
    SourceOfDoseList m_sourcesOfDose;

private:
    void WriteProcedure(CDcmSR_modSRContentItem& root) const;
    void WriteScope(CDcmSR_modSRContentItem& root) const;
    void WriteDataAvailable(CDcmSR_modSRContentItem& root) const;
    HRESULT ReadChild(const CDcmSR_modSRContentItem& root, POSITION& cursor);
    HRESULT ReadItem(const CDcmSR_modSRContentItem& item, int conceptIndex);
    HRESULT ReadProcedure(const CDcmSR_modSRContentItem& item);
    HRESULT ReadScope(const CDcmSR_modSRContentItem& item);
    HRESULT ReadScopeUid(const CDcmSR_modSRContentItem& item);
    HRESULT ReadDataAvailable(const CDcmSR_modSRContentItem& item, bool& flag);
    HRESULT ReadSourceOfDose(const CDcmSR_modSRContentItem& item);
    HRESULT ReadEvent(const CDcmSR_modSRContentItem& root, POSITION& cursor);
    HRESULT ReadObserver(const CDcmSR_modSRContentItem& root, POSITION& cursor);
};

}  // namespace Dicom::DicomSR
