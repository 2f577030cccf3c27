// CQtDoseReportDialogRunner: runs the "SR Dose Report" dialog without a parent window.
#pragma once

#include "app/view/IDoseReportDialogRunner.h"

namespace UI {

class CQtDoseReportDialogRunner : public ViewManagement::IDoseReportDialogRunner {
public:
    int RunDoseReportDialog(Dicom::DicomSR::CDcmSR_DoseReport* report, bool editable, bool* modified) override;
};

}  // namespace UI
