// CQtDoseReportDialogRunner: one dialog per run, destroyed when it returns.
#include "app/ui/CQtDoseReportDialogRunner.h"

#include "app/ui/CDcmSRUI_DoseReportEditDlg.h"

namespace UI {

int CQtDoseReportDialogRunner::RunDoseReportDialog(Dicom::DicomSR::CDcmSR_DoseReport* report, bool editable,
                                                   bool* modified)
{
    CDcmSRUI_DoseReportEditDlg dialog(nullptr);
    dialog.SetReport(report);
    dialog.SetEditable(editable);
    const int result = dialog.exec();
    if (modified)
        *modified = dialog.IsModified();
    return result;
}

}  // namespace UI
