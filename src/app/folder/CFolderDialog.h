// CFolderDialog: a modal folder browser run once through the installed folder picker.
#pragma once

#include "app/folder/IFolderPicker.h"

#include <string>

namespace FolderManagement {

// The title of the browser that the open-folder command and the start-up retry show.
inline constexpr const char* kSelectFolderTitle = "Select Folder";

class CFolderDialog {
public:
    // Installs the picker that every DoModal runs, not owned; null removes it. Returns the previous one.
    static IFolderPicker* SetPicker(IFolderPicker* picker);

    explicit CFolderDialog(const char* title, const char* initialFolder = nullptr);

    // IDOK with the folder path filled, IDCANCEL when the user cancelled or no picker is installed, -1 when
    // the chosen folder has no file-system path.
    int DoModal();
    const char* GetFolderPath() const { return folderPath_.c_str(); }
    void SetInitialFolder(const char* path);

private:
    std::string title_;
    std::string initialFolder_;
    std::string folderPath_;
};

}  // namespace FolderManagement
