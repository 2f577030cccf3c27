// CQtFolderPicker: the "Select Folder" browser as a Qt folder dialog.
#pragma once

#include "app/folder/IFolderPicker.h"

class QWidget;

namespace UI {

class CQtFolderPicker : public FolderManagement::IFolderPicker {
public:
    explicit CQtFolderPicker(QWidget* parent) : parent_(parent) {}
    int PickFolder(const std::string& title, const std::string& initialFolder, std::string& folderPath) override;

private:
    QWidget* parent_;
};

}  // namespace UI
