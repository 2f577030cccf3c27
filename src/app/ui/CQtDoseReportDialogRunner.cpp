// CQtDoseReportDialogRunner: one dialog per run, destroyed when it returns.
#include "app/ui/CQtDoseReportDialogRunner.h"

#include "app/ui/CDcmSRUI_DoseReportEditDlg.h"

#include <QApplication>
#include <QWidget>

namespace UI {

int CQtDoseReportDialogRunner::RunDoseReportDialog(Dicom::DicomSR::CDcmSR_DoseReport* report, bool editable,
                                                   bool* modified)
{
    CDcmSRUI_DoseReportEditDlg dialog(nullptr);
    dialog.SetReport(report);
    dialog.SetEditable(editable);
    // The dialog opens on the screen of the viewer's window.
    if (QWidget* active = QApplication::activeWindow())
        dialog.setScreen(active->screen());
    const int result = dialog.exec();
    if (modified)
        *modified = dialog.IsModified();
    return result;
}

}  // namespace UI
