// CDcmSR_HrchSOPInstanceRefMc: one study with the series referenced in it (Hierarchical SOP Instance Reference macro).
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "dicom/sr/items/CDcmSR_HrchSeriesRefMc.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_HrchSOPInstanceRefMc {
public:
    CDcmSR_HrchSOPInstanceRefMc();
    CDcmSR_HrchSOPInstanceRefMc(const CDcmSR_HrchSOPInstanceRefMc&) = delete;
    CDcmSR_HrchSOPInstanceRefMc& operator=(const CDcmSR_HrchSOPInstanceRefMc&) = delete;
    virtual ~CDcmSR_HrchSOPInstanceRefMc();

    // The series list emptied and re-tagged (0008,1115), the study UID emptied.
    void Reset();
    // Reads the series, depth first, and the study UID with one search position; the UID is
    // trimmed. E_INVALIDARG for a null list.
    HRESULT ReadDataset(const Dicom::DicomObjects::CDcmObj_ItemList* list);
    // Appends the series sequence and the study UID, both always. E_INVALIDARG for a null list.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    // "Ref Serie %s\n" with the series' texts, then "Study Inst. UID: %s\n".
    HRESULT GetText(CString& text) const;

    Dicom::DicomObjects::CDcmObj_MacroList<CDcmSR_HrchSeriesRefMc> referencedSeries;  // (0008,1115) SQ
    CString studyInstanceUID;                                                        // (0020,000D) UI
};

}  // namespace Dicom::DicomSR
