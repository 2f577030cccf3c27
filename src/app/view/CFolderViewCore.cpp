// CFolderViewCore: builds the tree entries from the folder manager and posts the user's file selections.
#include "app/view/CFolderViewCore.h"

#include "app/command/CCmdSelectFile.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/FileId.h"
#include "app/utility/ResultCodes.h"
#include "app/view/ICommandTarget.h"
#include "app/view/IFolderViewWindow.h"

#include <typeinfo>

namespace ViewManagement {

CFolderViewCore::~CFolderViewCore()
{
    // Detaches first, so the window never calls back into a destroyed core.
    if (window_)
        window_->DetachCore();
}

HRESULT CFolderViewCore::Update(CViewUpdater* updater)
{
    CViewUpdater* source = ResolveUpdater(updater);
    if (!source)
        return Utility::E_NO_UPDATER;
    // Exact type match: a class derived from CDicomFolderMgr is refused too.
    if (typeid(*source) != typeid(FolderManagement::CDicomFolderMgr))
        return Utility::E_UNSUPPORTED_UPDATER;
    const auto& folder = static_cast<const FolderManagement::CDicomFolderMgr&>(*source);

    const char* name = folder.GetFolderName();
    // A null folder name is kept as an empty string.
    folderName_ = name ? name : "";
    files_.clear();
    const HRESULT listed = folder.GetFiles(files_);
    // On failure the tree is left as it was, but folderName_ already holds the new name.
    if (FAILED(listed))
        return listed;

    // The folder's own node uses kNoFileId, which sets it apart from every file node.
    const CFolderFileEntry root{folderName_, FolderManagement::kNoFileId};
    std::vector<CFolderFileEntry> entries;
    entries.reserve(files_.size());
    for (const FolderManagement::CDicomFileBase* file : files_)
        entries.push_back({file->GetName(), file->GetId()});
    // Without a window the name and file list are still kept, and the call succeeds.
    return window_ ? window_->FillTree(root, entries) : S_OK;
}

HRESULT CFolderViewCore::Activate()
{
    if (!window_)
        return E_FAIL;
    window_->TakeFocus();
    return S_OK;
}

HRESULT CFolderViewCore::Clear(bool redraw)
{
    folderName_.clear();
    files_.clear();
    if (window_) {
        window_->ClearTree();
        if (redraw)
            window_->Redraw();
    }
    return S_OK;
}

HRESULT CFolderViewCore::SelectFile(int id)
{
    Command::CCmdSelectFile command;
    command.fileId = id;
    if (commandTarget_)
        commandTarget_->PostCommand(&command);
    // The id is recorded even when no command target is set.
    selectedFileId_ = id;
    return S_OK;
}

void CFolderViewCore::ShowCurrentFile(int id)
{
    // For example, 0 or -3 becomes kNoFileId, while 5 stays 5.
    selectedFileId_ = id > 0 ? id : FolderManagement::kNoFileId;
    if (window_)
        window_->MarkItem(selectedFileId_);
}

}  // namespace ViewManagement
