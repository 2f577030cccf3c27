// CDcmSR_HrchSeriesRefMc: one series with the SOP instances referenced in it and where to retrieve them.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "dicom/objects/CDcmObj_SOPInstanceRefMc.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_HrchSeriesRefMc {
public:
    CDcmSR_HrchSeriesRefMc();
    CDcmSR_HrchSeriesRefMc(const CDcmSR_HrchSeriesRefMc&) = delete;
    CDcmSR_HrchSeriesRefMc& operator=(const CDcmSR_HrchSeriesRefMc&) = delete;
    virtual ~CDcmSR_HrchSeriesRefMc();

    // The five strings emptied, the SOP instance list emptied and re-tagged (0008,1199).
    void Reset();
    // Reads the six attributes in ascending tag order with one search position; the strings are
    // trimmed. E_INVALIDARG for a null list.
    HRESULT ReadDataset(const Dicom::DicomObjects::CDcmObj_ItemList* list);
    // Appends the SOP instances and the series UID always, the other strings when not empty.
    // E_INVALIDARG for a null list.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    // The SOP instances, then series UID, retrieve AE title, retrieve location and the file-set.
    HRESULT GetText(CString& text) const;

    CString retrieveAETitle;  // (0008,0054) AE
    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_SOPInstanceRefMc>
        referencedSOPInstances;          // (0008,1199) SQ
    CString seriesInstanceUID;           // (0020,000E) UI
    CString retrieveLocationUID;         // (0040,E011) UI
    CString storageMediaFileSetID;       // (0088,0130) SH
    CString storageMediaFileSetUID;      // (0088,0140) UI
};

}  // namespace Dicom::DicomSR
