// CDcmSR_modGeneralStudy: the General Study module of a structured report (PS3.3 C.7.2.1).
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "dicom/objects/CDcmObj_PersonIdentificationMc.h"
#include "dicom/objects/CDcmObj_SOPInstanceRefMc.h"
#include "dicom/objects/CDcmObj_UID.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_modGeneralStudy {
public:
    using CodeList = DicomObjects::CDcmObj_MacroList<DicomObjects::CDcmObj_CodeSequenceMc>;
    using PersonList = DicomObjects::CDcmObj_MacroList<DicomObjects::CDcmObj_PersonIdentificationMc>;
    using ReferenceList = DicomObjects::CDcmObj_MacroList<DicomObjects::CDcmObj_SOPInstanceRefMc>;

    CDcmSR_modGeneralStudy();
    virtual ~CDcmSR_modGeneralStudy();

    // Date-time absent, texts empty, every list empty under its tag.
    void Reset();
    // Reads the sixteen attributes with one search position; never fails but for a null list (E_INVALIDARG).
    HRESULT ReadDataset(DicomObjects::CDcmObj_ItemList* list, int bExtract);
    // Date, time, accession number, referring physician, study UID and ID always; the rest when set.
    // E_INVALIDARG for a null list.
    HRESULT WriteDataset(DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    HRESULT GetText(CString& text) const;

    COleDateTime studyDateTime;                     // (0008,0020) DA and (0008,0030) TM
    CString accessionNumber;                        // (0008,0050) SH
    CString referringPhysiciansName;                // (0008,0090) PN
    PersonList referringPhysicianIdentification;    // (0008,0096) SQ
    CString studyDescription;                       // (0008,1030) LO
    CodeList procedureCodes;                        // (0008,1032) SQ
    CString physiciansOfRecord;                     // (0008,1048) PN
    PersonList physiciansOfRecordIdentification;    // (0008,1049) SQ
    CString physiciansReadingStudy;                 // (0008,1060) PN
    PersonList physiciansReadingStudyIdentification;  // (0008,1062) SQ
    ReferenceList referencedStudies;                // (0008,1110) SQ
    DicomObjects::CDcmObj_UID studyInstanceUID;     // (0020,000D) UI
    CString studyID;                                // (0020,0010) SH
    CodeList requestingServiceCodes;                // (0032,1034) SQ
    CodeList reasonsForPerformedProcedure;          // (0040,1012) SQ
};

}  // namespace Dicom::DicomSR
