// CReportFile: the file object of every file that is neither an image nor a DICOMDIR.
#pragma once

#include "app/folder/CDicomFileBase.h"
#include "dicom/sr/report/CDcmSR_DoseReport.h"

namespace FolderManagement {

class CReportFile : public CDicomFileBase {
public:
    static constexpr const char* kXRayRadiationDoseSR = "1.2.840.10008.5.1.4.1.1.88.67";

    // Why the dose report read at the last load cannot be shown as a projection dose report.
    enum class ReportProblem {
        None,
        UnreadableDocument,     // the SR document's modules cannot be read
        OtherTemplate,          // the root container names another template than TID 10001
        UnreadableContentTree,  // the content tree cannot be read as TID 10001
    };

    CReportFile() = default;
    ~CReportFile() override;

    BOOL IsDoseReport() const { return doseReport_ ? TRUE : FALSE; }
    Dicom::DicomSR::CDcmSR_DoseReport* GetReport() { return &report_; }
    // S_OK, or the first failure of reading the dose report at the last load.
    HRESULT GetReportResult() const { return reportResult_; }
    ReportProblem GetReportProblem() const { return reportProblem_; }
    // The template identifier that the report's root container names; -1 when it names none.
    int GetReportTemplateId() const;
    // A dose report that was read whole as TID 10001: what the dose report dialog can show.
    bool CanShowReport() const { return doseReport_ && reportProblem_ == ReportProblem::None; }

protected:
    // Loading, for an X-Ray Radiation Dose SR: reads its report from a data set of its own, parsed from the
    // header bytes, then the file's data set, which stays whole for the header dump. A report that cannot be
    // read whole keeps what was read; its result is GetReportResult, why it fails GetReportProblem, and the
    // header load still succeeds.
    HRESULT ParseHeaderBytes(BYTE* buffer, UINT length) override;

private:
    ReportProblem ReadReport(Dicom::DicomObjects::CDcmObj_ItemList& dataset);

    Dicom::DicomSR::CDcmSR_DoseReport report_;
    bool doseReport_ = false;
    HRESULT reportResult_ = S_OK;
    ReportProblem reportProblem_ = ReportProblem::None;
};

}  // namespace FolderManagement
