// CVeltrascopeApp: the application: folder and view managers, options, main window, start-up and commands.
#pragma once

#include "platform/CString.h"
#include "platform/ThreadMessage.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

class CCmdLineOptions;
class CMainFrame;
class CViewMgr;

namespace FolderManagement {
class CDicomFolderMgr;
}

namespace UI {
class CQtFolderPicker;
class CQtDoseReportDialogRunner;
}

// Thread messages of the application's thread.
inline constexpr UINT WM_STARTUP_CONTINUE = WM_USER + 100;
inline constexpr UINT WM_SELECT_FOLDER = WM_USER + 101;

class CVeltrascopeApp : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";
    static constexpr const char* kProfileName = "Quoralt Veltrascope";
    // The main window's size when no workspace state was saved, cut to the screen's free area.
    static constexpr int kDefaultFrameWidth = 1280;
    static constexpr int kDefaultFrameHeight = 860;

    CVeltrascopeApp();
    ~CVeltrascopeApp() override;

    // Parses the command line, creates, restores, shows and places the main window, and queues the
    // rest of the start-up. False ends the program.
    bool InitInstance(const std::string& commandLine);
    // The same with the program's arguments, each of which is one option (or part of a bare path) as given.
    bool InitInstance(const std::vector<std::string>& arguments);

    CMainFrame* GetMainFrame() const { return frame_.get(); }
    FolderManagement::CDicomFolderMgr* GetFolderManager() const { return folderManager_.get(); }
    CViewMgr* GetViewManager() const { return viewManager_.get(); }
    const CCmdLineOptions* GetOptions() const { return options_.get(); }
    DWORD GetThreadId() const { return threadId_; }

    void PostStartup();
    void PlaceMainWindow();

    // A ribbon command; afterwards the enablers are run again.
    void OnCommand(UINT id);
    void OnStartup();
    void OnSelectFolderMessage();
    void OnFileOpen();
    void OnCineTick();
    // Enables or disables every ribbon command by the current file.
    void UpdateCommandUI();

protected:
    bool event(QEvent* event) override;

private:
    bool InitWithOptions(std::unique_ptr<CCmdLineOptions> options);
    void OnThreadMessage(const ThreadMessage& message);
    void OpenFolder(const CString& folder, const CString& file, DWORD notifyThread, UINT notifyMessage);
    void OnCineSpeed();
    void OnLutSlider();
    void ShowDebugInfo();
    void SaveWorkspace();
    void RestoreWorkspace();
    // RB changes the ribbon only when it differs from the state that the workspace restored.
    void ApplyRibbonOption();
    void PlaceDefaultFrame();

    std::unique_ptr<FolderManagement::CDicomFolderMgr> folderManager_;
    std::unique_ptr<CViewMgr> viewManager_;
    std::unique_ptr<CCmdLineOptions> options_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<UI::CQtFolderPicker> folderPicker_;
    std::unique_ptr<UI::CQtDoseReportDialogRunner> doseReportRunner_;
    CString startFolder_;
    DWORD threadId_ = 0;
};
