// IDoseReportDialogRunner: runs the dose report dialog modally on a report; the GUI installs one.
#pragma once

namespace Dicom::DicomSR {
class CDcmSR_DoseReport;
}

namespace ViewManagement {

class IDoseReportDialogRunner {
public:
    virtual ~IDoseReportDialogRunner() = default;
    // Presents the report, read-only unless editable; the dialog's result (always IDOK) and whether it
    // ended with the report marked as modified.
    virtual int RunDoseReportDialog(Dicom::DicomSR::CDcmSR_DoseReport* report, bool editable, bool* modified) = 0;
};

}  // namespace ViewManagement
