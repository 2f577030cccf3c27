// DoseReportFixture: small projection dose report files written with the project's own writer, their
// content tree changed after it is built, so that each shows one way a report cannot be shown.
#pragma once

#include "dicom/sr/content/CDcmSR_ContainerMc.h"
#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "dicom/sr/report/CDcmSR_DoseReport.h"

#include <filesystem>
#include <functional>
#include <utility>

namespace TestSupport {

using ContentTreeChange = std::function<void(Dicom::DicomSR::CDcmSR_modSRContentItem& root)>;

// The root names the CT Radiation Dose template (PS3.16 TID 10011) over a tree that reads as TID 10001.
inline void NameTheCtTemplate(Dicom::DicomSR::CDcmSR_modSRContentItem& root)
{
    root.SetContainerTemplate(Dicom::DicomSR::CDcmSR_ContainerMc::kSeparate, 10011);
}

// The first child, "Procedure reported", holds a code that no projection procedure has.
inline void ReportAnUnknownProcedure(Dicom::DicomSR::CDcmSR_modSRContentItem& root)
{
    root.GetChildAt(0)->SetCodeValue("X-99999", "Unknown procedure", "99VELTRASCOPE", nullptr);
}

class AlteredDoseReport : public Dicom::DicomSR::CDcmSR_DoseReport {
public:
    explicit AlteredDoseReport(ContentTreeChange change) : change_(std::move(change)) {}
    HRESULT BuildContentTree() override
    {
        const HRESULT built = CDcmSR_DoseReport::BuildContentTree();
        if (change_)
            change_(m_rootContentItem);
        return built;
    }

private:
    ContentTreeChange change_;
};

// Writes a dose report of one event; true when the file was written.
inline bool WriteDoseReport(const std::filesystem::path& path, ContentTreeChange change = {})
{
    AlteredDoseReport report(std::move(change));
    report.m_sopCommon.sopInstanceUID = CString("1.2.826.0.1.3680043.2.1143.20.5");
    report.AddEvent();
    return SUCCEEDED(report.SaveFile(true, true, path.string().c_str()));
}

}  // namespace TestSupport
