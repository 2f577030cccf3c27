// CFolderViewCore: the "Files" tree's logic, the open folder and its files, and the file the user selects.
#pragma once

#include "app/view/CViewCoreBase.h"
#include "platform/WinTypes.h"

#include <string>
#include <vector>

namespace FolderManagement {
class CDicomFileBase;
}

namespace ViewManagement {

class ICommandTarget;
class IFolderViewWindow;

class CFolderViewCore : public CViewCoreBase {
public:
    CFolderViewCore() = default;
    // Tells the window, when there is one, to stop calling this core.
    ~CFolderViewCore() override;

    // Shows the folder of the updater (exactly a CDicomFolderMgr): the folder's node and one node per file.
    HRESULT Update(CViewUpdater* updater) override;
    // Gives the window the keyboard focus; E_FAIL without a window.
    HRESULT Activate() override;
    HRESULT Clear(bool redraw) override;

    // Posts a select-file command with the id to the command target; the command's result is not passed on.
    HRESULT SelectFile(int id);
    // The id last passed to SelectFile or ShowCurrentFile; 0 at start.
    int GetSelectedFileIndex() const { return selectedFileId_; }
    // The file with the id has become current, whatever chose it (an id below 1 or kNoFileId: no file is
    // current): its node, or the folder's node, becomes the tree's current item. Nothing is posted.
    void ShowCurrentFile(int id);

    // Neither is owned: the window belongs to its parent widget, the target to the application.
    void SetWindow(IFolderViewWindow* window) { window_ = window; }
    IFolderViewWindow* GetWindow() const { return window_; }
    void SetCommandTarget(ICommandTarget* target) { commandTarget_ = target; }

    const std::string& GetFolderName() const { return folderName_; }
    const std::vector<FolderManagement::CDicomFileBase*>& GetFiles() const { return files_; }

private:
    IFolderViewWindow* window_ = nullptr;
    ICommandTarget* commandTarget_ = nullptr;
    std::string folderName_;
    std::vector<FolderManagement::CDicomFileBase*> files_;
    int selectedFileId_ = 0;
};

}  // namespace ViewManagement
