// CQtFolderPicker: QFileDialog::getExistingDirectory, cancelled when it gives no folder.
#include "app/ui/CQtFolderPicker.h"

#include "platform/PlatformSinks.h"

#include <QFileDialog>

namespace UI {

int CQtFolderPicker::PickFolder(const std::string& title, const std::string& initialFolder, std::string& folderPath)
{
    const QString chosen = QFileDialog::getExistingDirectory(parent_, QString::fromUtf8(title.c_str()),
                                                             QString::fromUtf8(initialFolder.c_str()));
    if (chosen.isEmpty())
        return IDCANCEL;
    folderPath = chosen.toUtf8().toStdString();
    return IDOK;
}

}  // namespace UI
