// CDcmSR_modPatient: the Patient module of a structured report (PS3.3 C.7.1.1).
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_modPatient {
public:
    CDcmSR_modPatient();
    virtual ~CDcmSR_modPatient();

    // Every text empty, the birth date absent.
    void Reset();
    // Reads the seven attributes with one search position; never fails but for a null list (E_INVALIDARG).
    HRESULT ReadDataset(DicomObjects::CDcmObj_ItemList* list, int bExtract);
    // Name, ID, birth date and sex always; the other three only when not empty. E_INVALIDARG for a null list.
    HRESULT WriteDataset(DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    HRESULT GetText(CString& text) const;

    CString patientsName;       // (0010,0010) PN
    CString patientID;          // (0010,0020) LO
    COleDateTime birthDate;     // (0010,0030) DA
    CString patientsSex;        // (0010,0040) CS
    CString otherPatientIDs;    // (0010,1000) LO
    CString otherPatientNames;  // (0010,1001) PN
    CString ethnicGroup;        // (0010,2160) SH
};

}  // namespace Dicom::DicomSR
