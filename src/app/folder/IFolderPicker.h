// IFolderPicker: the folder chooser that the folder dialog runs; the GUI provides one, tests their own.
#pragma once

#include <string>

namespace FolderManagement {

class IFolderPicker {
public:
    virtual ~IFolderPicker() = default;
    // Lets the user choose a folder, starting at initialFolder (empty for none). IDOK with folderPath set,
    // IDCANCEL when the user cancelled, -1 when the choice has no file-system path.
    virtual int PickFolder(const std::string& title, const std::string& initialFolder, std::string& folderPath) = 0;
};

}  // namespace FolderManagement
