// CReportFile: loading a report file and reading its dose report.
#include "app/folder/CReportFile.h"

#include "dicom/sr/content/CDcmSR_ContainerMc.h"
#include "dicom/sr/templates/CDcmSR_tid10001.h"

namespace FolderManagement {

using Dicom::DicomObjects::CDcmObj_ItemList;

CReportFile::~CReportFile() = default;

HRESULT CReportFile::ParseHeaderBytes(BYTE* buffer, UINT length)
{
    if (GetSopClassUid() == kXRayRadiationDoseSR) {
        // The report reader takes the elements it uses out of the list it is given, so it gets a data set of
        // its own, read from the same bytes before the file's data set: a long procedure's report has
        // millions of elements, and the two data sets are never held at once.
        CDcmObj_ItemList reportDataset;
        if (SUCCEEDED(ParseHeader(buffer, length, reportDataset))) {
            doseReport_ = true;
            reportProblem_ = ReadReport(reportDataset);
        }
    }
    // When the bytes cannot be parsed, the file's data set fails the same way, and the load with it.
    return CDicomFileBase::ParseHeaderBytes(buffer, length);
}

int CReportFile::GetReportTemplateId() const
{
    return report_.m_rootContentItem.m_content.m_container.m_templateId;
}

CReportFile::ReportProblem CReportFile::ReadReport(CDcmObj_ItemList& dataset)
{
    reportResult_ = report_.ReadDataset(&dataset);
    if (FAILED(reportResult_))
        return ReportProblem::UnreadableDocument;
    reportResult_ = report_.ParseContentTree();
    // The X-Ray Radiation Dose SR class carries other templates too (TID 10011 CT Radiation Dose):
    // their tree is no projection dose report even where its items happen to read.
    const int templateId = GetReportTemplateId();
    if (templateId != Dicom::DicomSR::CDcmSR_ContainerMc::kNoTemplate &&
        templateId != Dicom::DicomSR::CDcmSR_tid10001::kTemplateId)
        return ReportProblem::OtherTemplate;
    return FAILED(reportResult_) ? ReportProblem::UnreadableContentTree : ReportProblem::None;
}

}  // namespace FolderManagement
