// CDcmSR_modEquipment: the General Equipment module of a structured report (PS3.3 C.7.5.1).
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_modEquipment {
public:
    // Written in place of an empty manufacturer, model name, device serial number and software versions.
    static constexpr const char* kUnknown = "UNKNOWN";

    CDcmSR_modEquipment();
    virtual ~CDcmSR_modEquipment();

    // Texts empty, numbers 0, the last calibration absent.
    void Reset();
    // Reads the attributes with one search position; never fails but for a null list (E_INVALIDARG).
    HRESULT ReadDataset(DicomObjects::CDcmObj_ItemList* list, int bExtract);
    // Four identifying texts always ("UNKNOWN" when empty), the rest when set; the pixel padding
    // value never. E_INVALIDARG for a null list.
    HRESULT WriteDataset(DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    HRESULT GetText(CString& text) const;

    CString manufacturer;                 // (0008,0070) LO
    CString institutionName;              // (0008,0080) LO
    CString institutionAddress;           // (0008,0081) ST
    CString stationName;                  // (0008,1010) SH
    CString institutionalDepartmentName;  // (0008,1040) LO
    CString modelName;                    // (0008,1090) LO
    CString deviceSerialNumber;           // (0018,1000) LO
    CString gantryID;                     // (0018,1008) LO
    CString softwareVersions;             // (0018,1020) LO
    double spatialResolution = 0.0;       // (0018,1050) DS
    COleDateTime lastCalibration;         // (0018,1200) DA and (0018,1201) TM
    int pixelPaddingValue = 0;            // (0028,0120) US
};

}  // namespace Dicom::DicomSR
