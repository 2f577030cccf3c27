// CReportFile: the file object of every file that is neither an image nor a DICOMDIR.
#pragma once

#include "app/folder/CDicomFileBase.h"

namespace FolderManagement {

class CReportFile : public CDicomFileBase {
public:
    static constexpr const char* kXRayRadiationDoseSR = "1.2.840.10008.5.1.4.1.1.88.67";
    // Pixel data longer than this, or of undefined length, ends a copy.
    static constexpr UINT kMaxCopiedPixelData = 0x80000;

    CReportFile() = default;
    ~CReportFile() override;

    // Loads the header; notes whether the file is an X-Ray Radiation Dose SR.
    HRESULT Load() override;
    BOOL IsDoseReport() const { return doseReport_ ? TRUE : FALSE; }

    // Copies source into target element by element, sequence items included.
    static HRESULT CopyItems(const Dicom::DicomObjects::CDcmObj_ItemList& source,
                             Dicom::DicomObjects::CDcmObj_ItemList& target);

private:
    bool doseReport_ = false;
};

}  // namespace FolderManagement
