// CViewMgr: the pages of the panes, and the handlers of the seven kinds of command.
#include "app/view/CViewMgr.h"

#include "app/command/CCmdCine.h"
#include "app/command/CCmdLut.h"
#include "app/command/CCmdOpenFolder.h"
#include "app/command/CCmdSelectDdirRecord.h"
#include "app/command/CCmdSelectFile.h"
#include "app/command/CCmdShow.h"
#include "app/command/CCmdZoom.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/CDicomImageFile.h"
#include "app/folder/CDicomdirFile.h"
#include "app/folder/CReportFile.h"
#include "app/folder/FileId.h"
#include "app/ui/CBarMgr.h"
#include "app/utility/ResultCodes.h"
#include "app/view/CDicomdirViewCore.h"
#include "app/view/CFolderViewCore.h"
#include "app/view/CFrameViewCore.h"
#include "app/view/CHeaderViewCore.h"
#include "app/view/IHeaderViewWindow.h"
#include "app/view/IPaneHost.h"
#include "app/view/StatusTexts.h"
#include "platform/CString.h"
#include "platform/PlatformSinks.h"
#include "platform/ThreadMessageQueues.h"

#include <typeinfo>
#include <vector>

using namespace ViewManagement;

// The folder manager is not owned, and the handlers use it without a null check, so it must be
// valid for this object's whole life.
CViewMgr::CViewMgr(FolderManagement::CDicomFolderMgr* folderManager) : folderManager_(folderManager) {}

CViewMgr::~CViewMgr()
{
    // The header and image cores leave the file they show before they go: a folder manager that outlives
    // this view manager clears the views of its files when it is deleted.
    for (CViewCoreBase* core : {static_cast<CViewCoreBase*>(headerCore_.get()),
                                static_cast<CViewCoreBase*>(frameCore_.get())}) {
        // A core that was never attached, or that its file already detached, has no updater and is
        // skipped.
        if (core && core->GetUpdater())
            core->GetUpdater()->DetachView(core);
    }
    // reset() on a core that ReleaseViews already deleted does nothing.
    folderCore_.reset();
    dicomdirCore_.reset();
    headerCore_.reset();
    frameCore_.reset();
}

HRESULT CViewMgr::Report(HRESULT code)
{
    // The code is shown in hex, so E_INVALIDARG appears as 0x80070057, followed by its text.
    CString text;
    text.Format("Err 0x%x\n %s", static_cast<unsigned>(code), Utility::ResultCodeToText(code));
    AfxMessageBox(text, MB_OK);
    // Returning the code lets callers write return Report(...) and still pass the failure up.
    return code;
}

HRESULT CViewMgr::CreateFilePane(IPaneHost* pane)
{
    if (!pane)
        return Report(E_INVALIDARG);
    // The pane is stored before any step can fail, so OpenFolder can still switch its tabs when a
    // page was not added.
    leftPane_ = pane;
    if (!pane->CreateTabControl())
        return Report(Utility::E_CREATING_VIEW);
    // The tree core's command target is this manager, whose PostCommand is the ICommandTarget
    // entry point.
    folderCore_ = std::make_unique<CFolderViewCore>();
    folderCore_->SetCommandTarget(this);
    // From here on, the folder manager's UpdateViews and ClearViews reach this core.
    folderManager_->AttachView(folderCore_.get());
    if (!pane->AddPage(ViewPage::Files, "Files", 32100, folderCore_.get()))
        return Report(Utility::E_CREATING_VIEW);
    dicomdirCore_ = std::make_unique<CDicomdirViewCore>();
    dicomdirCore_->SetCommandTarget(this);
    folderManager_->AttachView(dicomdirCore_.get());
    if (!pane->AddPage(ViewPage::Dicomdir, "Dicomdir", 32104, dicomdirCore_.get()))
        return Report(Utility::E_CREATING_VIEW);
    // The Files tab is shown first; OpenFolder switches to the Dicomdir tab when the folder holds
    // a DICOMDIR.
    pane->SetActiveTab(kFilesTab);
    return S_OK;
}

HRESULT CViewMgr::CreateImagePane(IPaneHost* pane)
{
    if (!pane)
        return Report(E_INVALIDARG);
    rightPane_ = pane;
    if (!pane->CreateTabControl())
        return Report(Utility::E_CREATING_VIEW);
    // The header and image cores are not attached here; SelectFile attaches them to each file it
    // selects.
    headerCore_ = std::make_unique<CHeaderViewCore>();
    if (!pane->AddPage(ViewPage::Header, "Header", 32101, headerCore_.get()))
        return Report(Utility::E_CREATING_VIEW);
    frameCore_ = std::make_unique<CFrameViewCore>();
    if (!pane->AddPage(ViewPage::Image, "Image", 32103, frameCore_.get()))
        return Report(Utility::E_CREATING_VIEW);
    pane->SetActiveTab(kImageTab);
    // The image core is activated after its tab is shown, and its result is ignored.
    frameCore_->Activate();
    return S_OK;
}

HRESULT CViewMgr::PostCommand(const Command::CCmdBase* command)
{
    if (!command)
        return S_OK;
    // The clone is what runs, and it is destroyed on return, so the caller's command is never
    // changed and may be a temporary.
    std::unique_ptr<Command::CCmdBase> clone = command->Clone();
    ExecuteCommand(clone.get());
    // The observer runs even when the command failed.
    if (commandObserver_)
        commandObserver_();
    return S_OK;
}

HRESULT CViewMgr::ExecuteCommand(Command::CCmdBase* command)
{
    if (!command)
        return E_INVALIDARG;
    // Dispatch goes by GetType, and each static_cast relies on a command's kType matching its
    // class.
    switch (command->GetType()) {
    case Command::CCmdOpenFolder::kType: return OnOpenFolder(static_cast<Command::CCmdOpenFolder*>(command));
    case Command::CCmdSelectFile::kType: return OnSelectFile(static_cast<Command::CCmdSelectFile*>(command));
    case Command::CCmdZoom::kType: return OnZoom(static_cast<Command::CCmdZoom*>(command));
    case Command::CCmdCine::kType: return OnCine(static_cast<Command::CCmdCine*>(command));
    case Command::CCmdLut::kType: return OnLut(static_cast<Command::CCmdLut*>(command));
    case Command::CCmdShow::kType: return OnShow(static_cast<Command::CCmdShow*>(command));
    case Command::CCmdSelectDdirRecord::kType:
        return OnSelectDdirRecord(static_cast<Command::CCmdSelectDdirRecord*>(command));
    default: return Utility::E_UNKNOWN_COMMAND;
    }
}

HRESULT CViewMgr::OpenFolder(const Command::CCmdOpenFolder& command)
{
    // The old folder is closed and the views updated before anything else, so a failed close or
    // open leaves no stale tree.
    HRESULT result = folderManager_->CloseFolder();
    folderManager_->UpdateViews();
    if (FAILED(result))
        return result;
    result = folderManager_->OpenFolder(command.folder);
    if (FAILED(result)) {
        // The trees show no folder at all, not the root of the folder that failed.
        folderManager_->ClearViews(true);
        return result;
    }
    folderManager_->UpdateViews();

    // One pass over the files finds whether any is a DICOMDIR and the id of the file named in
    // command.file.
    std::vector<FolderManagement::CDicomFileBase*> files;
    result = folderManager_->GetFiles(files);
    if (FAILED(result))
        return result;
    bool hasDicomdir = false;
    int fileId = FolderManagement::kNoFileId;
    for (FolderManagement::CDicomFileBase* file : files) {
        // typeid matches CDicomdirFile exactly, not classes derived from it.
        if (typeid(*file) == typeid(FolderManagement::CDicomdirFile))
            hasDicomdir = true;
        // If several files have the same name, the last match wins.
        if (!command.file.IsEmpty() && file->GetName() == command.file.str())
            fileId = file->GetId();
    }
    if (leftPane_)
        leftPane_->SetActiveTab(hasDicomdir ? kDicomdirTab : kFilesTab);
    // Trace: no file named and a DICOMDIR present selects the first root record; a named file that
    // was found is selected; a named file not found selects nothing and leaves the focus alone.
    const bool selectsRecord = command.file.IsEmpty() && hasDicomdir;
    const bool selectsFile = !command.file.IsEmpty() && fileId != FolderManagement::kNoFileId;
    if (selectsRecord || selectsFile)
        FocusShownTree(hasDicomdir);
    if (selectsRecord) {
        Command::CCmdSelectDdirRecord first;
        first.operation = Command::CCmdSelectDdirRecord::kFirstRoot;
        // The nested command is executed directly, not through PostCommand, so the observer runs
        // once, for the outer command.
        ExecuteCommand(&first);
    } else if (selectsFile) {
        Command::CCmdSelectFile select;
        select.fileId = fileId;
        ExecuteCommand(&select);
    }
    // The nested results are ignored: the open counts as done once the folder was read.
    return S_OK;
}

HRESULT CViewMgr::OnOpenFolder(Command::CCmdOpenFolder* command)
{
    if (!command)
        return E_INVALIDARG;
    const HRESULT result = OpenFolder(*command);
    if (SUCCEEDED(result))
        return result;
    // A caller that set notifyMessage gets the failure as a thread message, with wParam and lParam
    // 0, instead of a message box.
    if (command->notifyMessage != 0) {
        PostThreadMessage(command->notifyThreadId, command->notifyMessage, 0, 0);
        return result;
    }
    return Report(result);
}

void CViewMgr::FocusShownTree(bool dicomdirShown)
{
    // The core is activated only when it exists; before CreateFilePane has run, nothing happens.
    CViewCoreBase* tree = dicomdirShown ? static_cast<CViewCoreBase*>(dicomdirCore_.get()) : folderCore_.get();
    if (tree)
        tree->Activate();
}

void CViewMgr::ShowCurrentFileInTree()
{
    // The current file id is read again here, so the mark follows the folder manager even after a
    // failed select.
    if (folderCore_)
        folderCore_->ShowCurrentFile(folderManager_->GetCurrentFileId());
}

HRESULT CViewMgr::SelectFile(int id)
{
    FolderManagement::CDicomFileBase* current = folderManager_->GetCurrentFile();
    // An image file that changed on disk since it was loaded is selected again as a new file: loaded afresh.
    if (current && id == folderManager_->GetCurrentFileId() &&
        !FolderManagement::CDicomImageFile::IsChangedImage(*current)) {
        // The exact typeid check keeps classes derived from CReportFile out of this path; choosing
        // the same dose report again opens its dialog again.
        if (auto* report = dynamic_cast<FolderManagement::CReportFile*>(current);
            report && typeid(*current) == typeid(FolderManagement::CReportFile) && report->IsDoseReport())
            ShowDoseReport(report);
        return S_OK;
    }
    // The old file clears and loses its views, and the folder manager is left with no current
    // file, so a failed select below leaves nothing selected.
    if (current) {
        current->ClearViews(true);
        current->DetachAllViews();
        folderManager_->SelectFile(FolderManagement::kNoFileId);
        UI::CBarMgr::SetStatusInformation(nullptr);
    }
    // kNoFileId only deselects: the tree mark is updated and nothing more.
    if (id == FolderManagement::kNoFileId) {
        ShowCurrentFileInTree();
        return S_OK;
    }
    // The tree follows the folder manager's current file even when this select fails.
    const HRESULT selected = folderManager_->SelectFile(id);
    ShowCurrentFileInTree();
    if (FAILED(selected))
        return selected;
    FolderManagement::CDicomFileBase* file = folderManager_->GetCurrentFile();
    if (!file)
        return S_OK;
    // The header core loads the file; the image core reads its frames after it.
    file->AttachView(headerCore_.get());
    file->AttachView(frameCore_.get());
    CString name;
    name.Format("%s", file->GetName().c_str());
    UI::CBarMgr::SetStatusInformation(name);
    // A single UpdateViews makes both cores read the file in attach order: header, then image.
    file->UpdateViews();
    // This runs after UpdateViews because it reads the header core's load result, and it can
    // overwrite the file name in the status bar.
    ShowWhyFileIsNotShown(*file);
    // dynamic_cast also accepts classes derived from CDicomImageFile, which get the Image tab;
    // every other file shows the Header tab.
    const bool image = dynamic_cast<FolderManagement::CDicomImageFile*>(file) != nullptr;
    if (rightPane_)
        rightPane_->SetActiveTab(image ? kImageTab : kHeaderTab);
    if (image && frameCore_)
        frameCore_->Activate();
    if (auto* report = dynamic_cast<FolderManagement::CReportFile*>(file); report && report->IsDoseReport())
        ShowDoseReport(report);
    return S_OK;
}

void CViewMgr::ShowWhyFileIsNotShown(const FolderManagement::CDicomFileBase& file)
{
    // Without a header core there is nothing to check, and the load counts as a success.
    const HRESULT loaded = headerCore_ ? headerCore_->GetLoadResult() : S_OK;
    if (SUCCEEDED(loaded))
        return;
    UI::CBarMgr::SetStatusInformation(StatusTexts::FileNotShown(file.GetName(), loaded));
}

void CViewMgr::ShowDoseReport(FolderManagement::CReportFile* file)
{
    // Nothing is shown when the header core is missing or when EditReport succeeds.
    if (!headerCore_ || SUCCEEDED(headerCore_->EditReport(file)))
        return;
    UI::CBarMgr::SetStatusInformation(DoseReportNotShownText(*file));
}

CString CViewMgr::DoseReportNotShownText(const FolderManagement::CReportFile& file)
{
    using Problem = FolderManagement::CReportFile::ReportProblem;
    CString reason;
    // None gets the content-tree text as well, so a failure with no recorded problem still gives a
    // reason.
    switch (file.GetReportProblem()) {
    case Problem::UnreadableDocument: reason = StatusTexts::kUnreadableReportDocument; break;
    case Problem::OtherTemplate: reason.Format(StatusTexts::kOtherReportTemplate, file.GetReportTemplateId()); break;
    case Problem::UnreadableContentTree:
    case Problem::None: reason = StatusTexts::kUnreadableContentTree; break;
    }
    CString text;
    text.Format(StatusTexts::kDoseReportNotShown, file.GetName().c_str(), reason.GetString());
    return text;
}

HRESULT CViewMgr::OnSelectFile(Command::CCmdSelectFile* command)
{
    if (!command)
        return E_INVALIDARG;
    const HRESULT result = SelectFile(command->fileId);
    // Only failures go to the message box; a success code passes through unchanged.
    return FAILED(result) ? Report(result) : result;
}

HRESULT CViewMgr::OnZoom(Command::CCmdZoom* command)
{
    // Zoom, cine and LUT all go to the image core, and they answer E_FAIL before CreateImagePane
    // has made it.
    return frameCore_ ? frameCore_->OnZoom(command) : E_FAIL;
}

HRESULT CViewMgr::OnCine(Command::CCmdCine* command)
{
    return frameCore_ ? frameCore_->OnCine(command) : E_FAIL;
}

HRESULT CViewMgr::OnLut(Command::CCmdLut* command)
{
    return frameCore_ ? frameCore_->OnLut(command) : E_FAIL;
}

HRESULT CViewMgr::OnShow(Command::CCmdShow*)
{
    // The fallback text stays when no file is current or the file cannot describe itself.
    CString text = "No file information";
    if (FolderManagement::CDicomFileBase* file = folderManager_->GetCurrentFile()) {
        CString information;
        if (SUCCEEDED(file->GetFileInformation(information)))
            text = information;
    }
    AfxMessageBox(text, MB_OK);
    return S_OK;
}

HRESULT CViewMgr::OnSelectDdirRecord(Command::CCmdSelectDdirRecord* command)
{
    return dicomdirCore_ ? dicomdirCore_->OnSelectDdirRecord(command) : E_FAIL;
}

HRESULT CViewMgr::ReleaseViews()
{
    // Every file of the folder detaches its cores first, so none keeps a pointer to a core deleted
    // below.
    folderManager_->DetachAllFileViews();
    // The folder tree core is attached to the folder manager for the whole run: it leaves the manager's
    // list before it goes, so that no later update reaches a deleted core.
    if (folderCore_)
        folderManager_->DetachView(folderCore_.get());
    folderCore_.reset();
    // The header window is cut from its core before the core is destroyed.
    if (headerCore_ && headerCore_->GetWindow())
        headerCore_->GetWindow()->DetachCore();
    // frameCore_ and dicomdirCore_ stay alive here; the destructor deletes them.
    headerCore_.reset();
    return S_OK;
}
