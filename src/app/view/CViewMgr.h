// CViewMgr: owns the four view cores, fills the two panes with their pages and executes every command.
#pragma once

#include "app/view/ICommandTarget.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>

namespace Command {
class CCmdOpenFolder;
class CCmdSelectFile;
class CCmdZoom;
class CCmdCine;
class CCmdLut;
class CCmdShow;
class CCmdSelectDdirRecord;
}

namespace FolderManagement {
class CDicomFileBase;
class CDicomFolderMgr;
class CReportFile;
}

namespace ViewManagement {
class CFolderViewCore;
class CDicomdirViewCore;
class CHeaderViewCore;
class CFrameViewCore;
class IPaneHost;
}

class CViewMgr : public ViewManagement::ICommandTarget {
public:
    // Tab indexes of the two panes.
    static constexpr int kFilesTab = 0;
    static constexpr int kDicomdirTab = 1;
    static constexpr int kHeaderTab = 0;
    static constexpr int kImageTab = 1;

    explicit CViewMgr(FolderManagement::CDicomFolderMgr* folderManager);
    ~CViewMgr() override;
    CViewMgr(const CViewMgr&) = delete;
    CViewMgr& operator=(const CViewMgr&) = delete;

    HRESULT CreateFilePane(ViewManagement::IPaneHost* pane);
    HRESULT CreateImagePane(ViewManagement::IPaneHost* pane);

    // Executes a copy of the command; always S_OK: the handlers report their own failures.
    HRESULT PostCommand(const Command::CCmdBase* command) override;
    HRESULT ExecuteCommand(Command::CCmdBase* command);

    HRESULT OnOpenFolder(Command::CCmdOpenFolder* command);
    HRESULT OnSelectFile(Command::CCmdSelectFile* command);
    HRESULT OnZoom(Command::CCmdZoom* command);
    HRESULT OnCine(Command::CCmdCine* command);
    HRESULT OnLut(Command::CCmdLut* command);
    HRESULT OnShow(Command::CCmdShow* command);
    HRESULT OnSelectDdirRecord(Command::CCmdSelectDdirRecord* command);

    // Detaches the header and image cores from every file, then deletes the folder tree core (after it
    // has left the folder manager) and the header core. S_OK.
    HRESULT ReleaseViews();

    // Called after every command that PostCommand executed (the ribbon's enablers run again there).
    void SetCommandObserver(std::function<void()> observer) { commandObserver_ = std::move(observer); }

    ViewManagement::CFolderViewCore* GetFolderCore() const { return folderCore_.get(); }
    ViewManagement::CDicomdirViewCore* GetDicomdirCore() const { return dicomdirCore_.get(); }
    ViewManagement::CHeaderViewCore* GetHeaderCore() const { return headerCore_.get(); }
    ViewManagement::CFrameViewCore* GetFrameCore() const { return frameCore_.get(); }

private:
    // Shows "Err 0x%x\n %s" with the code and its text, and returns the code.
    static HRESULT Report(HRESULT code);
    HRESULT OpenFolder(const Command::CCmdOpenFolder& command);
    HRESULT SelectFile(int id);
    // A file that opening a folder selects is selected as if the user chose it in the tree in front ("Dicomdir"
    // when shown, else "Files"): that tree has the keyboard focus, which an image then takes on and which is
    // back there when a dose report's dialog closes.
    void FocusShownTree(bool dicomdirShown);
    // The "Files" tree marks the current file, however it was chosen, without choosing it again.
    void ShowCurrentFileInTree();
    // Runs the dose report dialog on the file's report, or says in the status bar why it cannot.
    void ShowDoseReport(FolderManagement::CReportFile* file);
    static CString DoseReportNotShownText(const FolderManagement::CReportFile& file);
    // When the header core could not load the selected file's header, the status bar says so and why.
    void ShowWhyFileIsNotShown(const FolderManagement::CDicomFileBase& file);

    FolderManagement::CDicomFolderMgr* folderManager_;
    std::unique_ptr<ViewManagement::CFolderViewCore> folderCore_;
    std::unique_ptr<ViewManagement::CDicomdirViewCore> dicomdirCore_;
    std::unique_ptr<ViewManagement::CHeaderViewCore> headerCore_;
    std::unique_ptr<ViewManagement::CFrameViewCore> frameCore_;
    ViewManagement::IPaneHost* leftPane_ = nullptr;
    ViewManagement::IPaneHost* rightPane_ = nullptr;
    std::function<void()> commandObserver_;
};
