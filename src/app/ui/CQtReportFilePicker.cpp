// CQtReportFilePicker: a Qt file dialog for opening or saving, with the DICOM filter and suffix; the user
// is not asked before a file is replaced.
#include "app/ui/CQtReportFilePicker.h"

#include <QFileDialog>

namespace UI {

bool CQtReportFilePicker::PickReportFile(bool save, std::string& path)
{
    QFileDialog dialog(parent_, save ? "Save Dose Report" : "Load Dose Report", QString(), kFilter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(kDefaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().first().toUtf8().toStdString();
    return true;
}

}  // namespace UI
