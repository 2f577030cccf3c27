// CDcmSR_modSRDocumentSeries: the SR Document Series module; refuses data sets that are not SR (PS3.3 C.17.1).
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "dicom/objects/CDcmObj_SOPInstanceRefMc.h"
#include "dicom/objects/CDcmObj_UID.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_modSRDocumentSeries {
public:
    using CodeList = DicomObjects::CDcmObj_MacroList<DicomObjects::CDcmObj_CodeSequenceMc>;
    using ReferenceList = DicomObjects::CDcmObj_MacroList<DicomObjects::CDcmObj_SOPInstanceRefMc>;

    // The only modality read, and the one always written.
    static constexpr const char* kModality = "SR";

    CDcmSR_modSRDocumentSeries();
    virtual ~CDcmSR_modSRDocumentSeries();

    // Date-time absent, texts empty, series number 0, both lists empty under their tags.
    void Reset();
    // E_FAIL for a Modality that is absent, empty or not "SR" (a wrong one is stored first), and for
    // a Series Number that is not a number of the int range. E_INVALIDARG for a null list.
    HRESULT ReadDataset(DicomObjects::CDcmObj_ItemList* list, int bExtract);
    // Never fails but for a null list (E_INVALIDARG).
    HRESULT WriteDataset(DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    HRESULT GetText(CString& text) const;

    COleDateTime seriesDateTime;                        // (0008,0021) DA and (0008,0031) TM
    CString modality;                                   // (0008,0060) CS
    CString seriesDescription;                          // (0008,103E) LO
    CodeList seriesDescriptionCodes;                    // (0008,103F) SQ
    ReferenceList referencedPerformedProcedureSteps;    // (0008,1111) SQ
    DicomObjects::CDcmObj_UID seriesInstanceUID;        // (0020,000E) UI
    int seriesNumber = 0;                               // (0020,0011) IS
};

}  // namespace Dicom::DicomSR
