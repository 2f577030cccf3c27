// CReportFile: the file object of every file that is neither an image nor a DICOMDIR.
#pragma once

#include "app/folder/CDicomFileBase.h"
#include "dicom/sr/report/CDcmSR_DoseReport.h"

namespace FolderManagement {

class CReportFile : public CDicomFileBase {
public:
    static constexpr const char* kXRayRadiationDoseSR = "1.2.840.10008.5.1.4.1.1.88.67";
    // Pixel data longer than this, or of undefined length, ends a copy.
    static constexpr UINT kMaxCopiedPixelData = 0x80000;

    CReportFile() = default;
    ~CReportFile() override;

    BOOL IsDoseReport() const { return doseReport_ ? TRUE : FALSE; }
    Dicom::DicomSR::CDcmSR_DoseReport* GetReport() { return &report_; }
    // S_OK, or the first failure of reading the dose report at the last load.
    HRESULT GetReportResult() const { return reportResult_; }

    // Copies source into target element by element, sequence items included.
    static HRESULT CopyItems(const Dicom::DicomObjects::CDcmObj_ItemList& source,
                             Dicom::DicomObjects::CDcmObj_ItemList& target);

protected:
    // Loading, for an X-Ray Radiation Dose SR: reads its report from a data set of its own, parsed from the
    // header bytes, then the file's data set, which stays whole for the header dump. A report that cannot be
    // read whole keeps what was read; its result is GetReportResult, and the header load still succeeds.
    HRESULT ParseHeaderBytes(BYTE* buffer, UINT length) override;

private:
    HRESULT ReadReport(Dicom::DicomObjects::CDcmObj_ItemList& dataset);

    Dicom::DicomSR::CDcmSR_DoseReport report_;
    bool doseReport_ = false;
    HRESULT reportResult_ = S_OK;
};

}  // namespace FolderManagement
