// CQtFolderPicker: the "Select Folder" browser as a Qt folder dialog.
#pragma once

#include "app/folder/IFolderPicker.h"

class QWidget;

namespace UI {

class CQtFolderPicker : public FolderManagement::IFolderPicker {
public:
    // What a message box says instead of the browser while the process has too few descriptors to spare.
    static constexpr const char* kNoDescriptorsText = "The folder browser cannot be opened: too many open files.";

    explicit CQtFolderPicker(QWidget* parent) : parent_(parent) {}
    // IDCANCEL, after the message above, while the process has too few descriptors to spare for the browser.
    int PickFolder(const std::string& title, const std::string& initialFolder, std::string& folderPath) override;

private:
    QWidget* parent_;
};

}  // namespace UI
