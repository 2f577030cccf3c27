// CFolderDialog: runs the installed folder picker and keeps the folder it gives.
#include "app/folder/CFolderDialog.h"

#include "platform/PlatformSinks.h"

namespace FolderManagement {

namespace {

// The one picker that every dialog runs, not owned. It stays null until SetPicker installs one,
// and while it is null every DoModal returns IDCANCEL.
IFolderPicker* g_picker = nullptr;

}  // namespace

IFolderPicker* CFolderDialog::SetPicker(IFolderPicker* picker)
{
    // The previous picker is handed back so that a caller can put it back in place after running
    // its own.
    IFolderPicker* previous = g_picker;
    g_picker = picker;
    return previous;
}

CFolderDialog::CFolderDialog(const char* title, const char* initialFolder) : title_(title ? title : "")
{
    SetInitialFolder(initialFolder);
}

void CFolderDialog::SetInitialFolder(const char* path)
{
    initialFolder_ = path ? path : "";
}

int CFolderDialog::DoModal()
{
    // Cleared first, so that a cancelled or failed run leaves GetFolderPath empty instead of
    // showing the folder of an earlier run.
    folderPath_.clear();
    if (!g_picker)
        return IDCANCEL;
    std::string chosen;
    const int result = g_picker->PickFolder(title_, initialFolder_, chosen);
    if (result == IDOK)
        folderPath_ = chosen;
    // Results other than IDOK and -1 become IDCANCEL; a picker that returns 0, for example, reads
    // as a cancel. Only IDOK has filled folderPath_.
    return result == IDOK || result == -1 ? result : IDCANCEL;
}

}  // namespace FolderManagement
