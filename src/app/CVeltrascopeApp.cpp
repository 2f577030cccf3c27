// CVeltrascopeApp: start-up through thread messages, ribbon command handlers and the command enablers.
#include "app/CVeltrascopeApp.h"

#include "app/CAboutDlg.h"
#include "app/CCmdLineOptions.h"
#include "app/CCommandEnabler.h"
#include "app/CMainFrame.h"
#include "app/CMainSplitterWnd.h"
#include "app/CSplitterPane.h"
#include "app/command/CCmdCine.h"
#include "app/command/CCmdLut.h"
#include "app/command/CCmdOpenFolder.h"
#include "app/command/CCmdShow.h"
#include "app/command/CCmdZoom.h"
#include "app/command/CommandIds.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/CFolderDialog.h"
#include "app/ui/CBarMgr.h"
#include "app/ui/CFramedPlacement.h"
#include "app/ui/CQtPoolThreads.h"
#include "app/ui/CQtDoseReportDialogRunner.h"
#include "app/ui/CQtFolderPicker.h"
#include "app/ui/CQtThreadMessageQueue.h"
#include "app/ui/CRibbonBar.h"
#include "app/view/CWindowPlacement.h"
#include "app/view/CFrameViewCore.h"
#include "app/view/CHeaderViewCore.h"
#include "app/view/CViewMgr.h"
#include "app/view/CineLoopMessages.h"
#include "platform/PlatformSinks.h"
#include "platform/ThreadMessageQueues.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include <cmath>

namespace {

// The ribbon commands and their operations.
struct CommandOperation {
    UINT id;
    // The operation code, handed to the command as it stands.
    int operation;
};

// Ribbon ids mapped to CCmdZoom operation codes.
constexpr CommandOperation kZoomCommands[] = {
    {ID_ZOOM_FILL, 0}, {ID_ZOOM_1TO1, 1}, {ID_ZOOM_MORE, 2}, {ID_ZOOM_LESS, 3}};
// Ribbon ids mapped to CCmdCine operation codes; ID_CINE_SPEED is absent, as OnCineSpeed turns the
// slider's position into a period.
constexpr CommandOperation kCineCommands[] = {
    {ID_CINE_PREV, 0},   {ID_CINE_NEXT, 1},   {ID_CINE_FIRST, 2},   {ID_CINE_LAST, 3},  {ID_CINE_PLAY, 4},
    {ID_CINE_STOP, 5},   {ID_CINE_LRANGE, 8}, {ID_CINE_RRANGE, 9},  {ID_CINE_FRANGE, 10}};

// A linear search; the pointer refers into the constant table and is null when id is absent.
const int* FindOperation(const CommandOperation* begin, const CommandOperation* end, UINT id)
{
    for (const CommandOperation* entry = begin; entry != end; ++entry) {
        if (entry->id == id)
            return &entry->operation;
    }
    return nullptr;
}

QSettings Workspace()
{
    // Each call opens the same settings store, named by kRegistryKey and kProfileName, so
    // SaveWorkspace and RestoreWorkspace read and write the same keys.
    return QSettings(CVeltrascopeApp::kRegistryKey, CVeltrascopeApp::kProfileName);
}

}  // namespace

CVeltrascopeApp::CVeltrascopeApp()
    : folderManager_(std::make_unique<FolderManagement::CDicomFolderMgr>()),
      viewManager_(std::make_unique<CViewMgr>(folderManager_.get()))
{
    // Messages posted to this thread's id are queued as Qt events on this object and reach
    // OnThreadMessage through event().
    threadId_ = ThreadMessageQueues::CurrentThreadId();
    ThreadMessageQueues::Install(threadId_, std::make_shared<UI::CQtThreadMessageQueue>(this));
    // Lets the view manager refresh the ribbon's enabled states; UpdateCommandUI does nothing
    // until frame_ is set.
    viewManager_->SetCommandObserver([this] { UpdateCommandUI(); });
}

CVeltrascopeApp::~CVeltrascopeApp()
{
    // The queue and the two static hooks are removed before the members they point to are
    // destroyed.
    ThreadMessageQueues::Remove(threadId_);
    FolderManagement::CFolderDialog::SetPicker(nullptr);
    ViewManagement::CHeaderViewCore::SetDoseReportDialogRunner(nullptr);
    folderManager_.reset();
    viewManager_.reset();
    frame_.reset();
    options_.reset();
}

bool CVeltrascopeApp::InitInstance(const std::string& commandLine)
{
    return InitWithOptions(std::make_unique<CCmdLineOptions>(commandLine.c_str()));
}

bool CVeltrascopeApp::InitInstance(const std::vector<std::string>& arguments)
{
    return InitWithOptions(std::make_unique<CCmdLineOptions>(arguments));
}

bool CVeltrascopeApp::InitWithOptions(std::unique_ptr<CCmdLineOptions> options)
{
    options_ = std::move(options);
    // The left pane is hidden only when LP=H was given; without LP it is shown.
    const bool leftPaneHidden = options_->IsLeftPaneGiven() && options_->GetLeftPaneHidden();
    // The callback runs inside CMainFrame's constructor, before make_unique returns, so frame_ is
    // still null while it runs; PostStartup only posts a message, and OnStartup runs later from
    // the queue.
    frame_ = std::make_unique<CMainFrame>(leftPaneHidden, [this](CSplitterPane* left, CSplitterPane* right) {
        viewManager_->CreateFilePane(left);
        viewManager_->CreateImagePane(right);
        PostStartup();
    });
    folderPicker_ = std::make_unique<UI::CQtFolderPicker>(frame_.get());
    FolderManagement::CFolderDialog::SetPicker(folderPicker_.get());
    doseReportRunner_ = std::make_unique<UI::CQtDoseReportDialogRunner>();
    ViewManagement::CHeaderViewCore::SetDoseReportDialogRunner(doseReportRunner_.get());
    // Ribbon clicks and the frame's accelerators both go through OnCommand.
    connect(frame_->GetRibbonBar(), &UI::CRibbonBar::commandTriggered, this, [this](UINT id) { OnCommand(id); });
    connect(frame_.get(), &CMainFrame::commandTriggered, this, [this](UINT id) { OnCommand(id); });
    frame_->SetCloseHandler([this] { SaveWorkspace(); });
    // Restores the saved geometry and ribbon state; ApplyRibbonOption runs after it, so RB on the
    // command line overrides the saved ribbon state.
    RestoreWorkspace();
    // The ribbon takes its state before the window is placed, which aligns the window at the size it takes.
    ApplyRibbonOption();
    // Before the first paint, while descriptors are still to be had, and after the windows are made: they start
    // the threads that Qt needs for them (its D-Bus connection's, for accessibility), which the pool's threads
    // must leave room for under a limit on threads.
    UI::CQtPoolThreads::StartAll();
    // Placed before it is first shown, so that the window maps at its place and size. A size asked for once
    // it is mapped can reach the window manager before the window manager has taken the window, and be lost:
    // the window then stayed at its default size.
    PlaceMainWindow();
    frame_->show();
    // Sets the enabled states now that frame_ is set, as calls made while the frame was built
    // returned early.
    UpdateCommandUI();
    return true;
}

void CVeltrascopeApp::PostStartup()
{
    // OnStartup handles it as WM_STARTUP_CONTINUE once the message queue delivers it.
    PostThreadMessage(threadId_, WM_STARTUP_CONTINUE, 0, 0);
}

void CVeltrascopeApp::PlaceMainWindow()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !options_)
        return;
    // PS, SZ and AL refer to the screen's full geometry, not its available area.
    const QSize area = screen->geometry().size();
    CRect rect;
    // Without PS or SZ the window keeps the geometry that RestoreWorkspace gave it.
    if (!options_->ComputeWindowPlacement(area.width(), area.height(), rect))
        return;
    const CCmdLineOptions* options = options_.get();
    // The placement is computed again with the smallest outer size that CFramedPlacement passes,
    // so AL aligns the size the window really takes. options points into options_, which lives as
    // long as the application.
    new UI::CFramedPlacement(frame_.get(), [options, area](CSize smallestOuter) {
        CRect outer;
        options->ComputeWindowPlacement(area.width(), area.height(), outer, smallestOuter);
        return outer;
    });
}

bool CVeltrascopeApp::event(QEvent* event)
{
    if (event->type() == UI::CThreadMessageEvent::EventType()) {
        OnThreadMessage(static_cast<UI::CThreadMessageEvent*>(event)->GetMessage());
        return true;
    }
    // Every other event goes to the base class.
    return QObject::event(event);
}

void CVeltrascopeApp::OnThreadMessage(const ThreadMessage& message)
{
    switch (message.message) {
    case WM_STARTUP_CONTINUE: OnStartup(); break;
    case WM_SELECT_FOLDER: OnSelectFolderMessage(); break;
    case WM_CINELOOP_TICK: OnCineTick(); break;
    // Unknown thread messages are ignored.
    default: break;
    }
}

void CVeltrascopeApp::OpenFolder(const CString& folder, const CString& file, DWORD notifyThread, UINT notifyMessage)
{
    // The command is built on the stack and handed to the view manager by pointer.
    Command::CCmdOpenFolder command;
    command.folder = folder;
    command.file = file;
    command.notifyThreadId = notifyThread;
    command.notifyMessage = notifyMessage;
    viewManager_->PostCommand(&command);
}

void CVeltrascopeApp::ApplyRibbonOption()
{
    UI::CRibbonBar* ribbon = frame_->GetRibbonBar();
    if (options_->IsRibbonGiven()) {
        const bool wantHidden = options_->GetRibbonHidden() != 0;
        // Toggles only when the ribbon's state differs from the one asked for, as the ribbon
        // offers only a toggle.
        if (wantHidden != ribbon->IsMinimized())
            ribbon->ToggleMinimizeState();
    }
}

void CVeltrascopeApp::OnStartup()
{
    UI::CBarMgr::RemoveDebugCategory();
    if (!options_->GetFolder().empty()) {
        // A file named DICOMDIR opens its folder with no file selected.
        const CString file = options_->GetFile() == "DICOMDIR" ? CString() : CString(options_->GetFile());
        // WM_SELECT_FOLDER goes with this thread's id as the message to notify with; when it
        // arrives, OnSelectFolderMessage opens the folder dialog.
        OpenFolder(CString(options_->GetFolder()), file, threadId_, WM_SELECT_FOLDER);
        return;
    }
    // The root of the file system that holds the program.
    startFolder_ = "/";
    OpenFolder(startFolder_, CString(), threadId_, WM_SELECT_FOLDER);
}

void CVeltrascopeApp::OnSelectFolderMessage()
{
    OnFileOpen();
}

void CVeltrascopeApp::OnFileOpen()
{
    CString folder;
    // A cancelled or failed dialog opens nothing.
    if (FAILED(FolderManagement::CDicomFolderMgr::BrowseForFolder(FolderManagement::kSelectFolderTitle, folder,
                                                                 startFolder_.GetString())))
        return;
    // No thread is notified for a folder picked in the dialog.
    OpenFolder(folder, CString(), 0, 0);
}

void CVeltrascopeApp::OnCineTick()
{
    Command::CCmdCine command;
    command.operation = Command::CCmdCine::kTick;
    viewManager_->PostCommand(&command);
}

void CVeltrascopeApp::OnCineSpeed()
{
    const int position = UI::CBarMgr::FindRibbonElement(ID_CINE_SPEED).GetPos();
    Command::CCmdCine command;
    command.operation = Command::CCmdCine::kSetPeriod;
    // The slider's position maps linearly onto the period: 0 gives 500, 50 gives 260 and 100 gives
    // 20; a negative position gives 200.
    command.value = position < 0 ? 200 : static_cast<int>(std::trunc(500.0 - position * 480.0 / 100.0));
    viewManager_->PostCommand(&command);
}

void CVeltrascopeApp::OnLutSlider()
{
    Command::CCmdLut command;
    command.operation = Command::CCmdLut::kSet;
    // Both sliders are read, whichever one moved, so level and width are always sent together.
    command.level = UI::CBarMgr::FindRibbonElement(ID_LUT_LEVSLIDER).GetPos();
    command.width = UI::CBarMgr::FindRibbonElement(ID_LUT_WINSLIDER).GetPos();
    viewManager_->PostCommand(&command);
}

void CVeltrascopeApp::OnCommand(UINT id)
{
    if (const int* operation = FindOperation(std::begin(kZoomCommands), std::end(kZoomCommands), id)) {
        Command::CCmdZoom command;
        command.operation = *operation;
        viewManager_->PostCommand(&command);
    } else if (const int* cine = FindOperation(std::begin(kCineCommands), std::end(kCineCommands), id)) {
        Command::CCmdCine command;
        command.operation = *cine;
        viewManager_->PostCommand(&command);
    } else if (id == ID_CINE_SPEED) {
        OnCineSpeed();
    } else if (id == ID_LUT_LEVSLIDER || id == ID_LUT_WINSLIDER) {
        OnLutSlider();
    } else if (id == ID_LUT_RESET) {
        Command::CCmdLut command;
        command.operation = Command::CCmdLut::kReset;
        viewManager_->PostCommand(&command);
    } else if (id == ID_SHOW_INFO) {
        Command::CCmdShow command;
        viewManager_->PostCommand(&command);
    } else if (id == ID_FILE_OPEN) {
        OnFileOpen();
    } else if (id == ID_APP_ABOUT) {
        CAboutDlg about(frame_.get());
        about.exec();
    } else if (id == ID_APP_EXIT) {
        // Closing runs the frame's close handler, which saves the workspace.
        frame_->close();
    } else if (id == ID_VIEW_STATUS_BAR) {
        // Flips the status bar; UpdateCommandUI below then sets the check box to match.
        frame_->statusBar()->setHidden(!frame_->statusBar()->isHidden());
    } else if (id == ID_DBG2) {
        ShowDebugInfo();
    }
    // ID_FILE_NEW and ID_DBG1 do nothing.
    UpdateCommandUI();
}

void CVeltrascopeApp::UpdateCommandUI()
{
    if (!frame_)
        return;
    const FolderManagement::CDicomFileBase* current = folderManager_->GetCurrentFile();
    const ViewManagement::CFrameViewCore* frames = viewManager_->GetFrameCore();
    // Without a frame view core, no frames count as shown.
    const unsigned framesShown = frames ? frames->GetFramesShown() : 0;
    UI::CRibbonBar* ribbon = frame_->GetRibbonBar();
    // Every command id on the ribbon is evaluated again against the current file.
    for (UINT id : ribbon->CommandIds())
        ribbon->SetElementEnabled(id, CCommandEnabler::IsEnabled(id, current, framesShown));
    // The box shows the status bar's state however it was toggled: a click on the box toggles the box by itself,
    // the key tip does not.
    ribbon->SetElementChecked(ID_VIEW_STATUS_BAR, !frame_->statusBar()->isHidden());
}

void CVeltrascopeApp::ShowDebugInfo()
{
    // winId() gives a widget a native window if it has none; a null widget shows as 0.
    const auto handle = [](const QWidget* widget) { return widget ? static_cast<unsigned>(widget->winId()) : 0u; };
    const auto tabs = [](const CSplitterPane* pane) -> const QWidget* { return pane ? pane->GetTabControl() : nullptr; };
    // Views are found by object name among the frame's descendants.
    const auto view = [this](const char* name) -> const QWidget* { return frame_->findChild<QWidget*>(name); };
    CString text;
    text.AppendFormat("main frame: 0x%x\n\r", handle(frame_.get()));
    text.AppendFormat("Splitter: 0x%x\n\r", handle(frame_->GetSplitter()));
    text.AppendFormat("Pane0: 0x%x\n\r", handle(frame_->GetLeftPane()));
    text.AppendFormat("Tab0: 0x%x\n\r", handle(tabs(frame_->GetLeftPane())));
    text.AppendFormat("Pane1: 0x%x\n\r", handle(frame_->GetRightPane()));
    text.AppendFormat("Tab1: 0x%x\n\r", handle(tabs(frame_->GetRightPane())));
    text.AppendFormat("FolderView: 0x%x\n\r", handle(view("FolderView")));
    text.AppendFormat("HeaderView: 0x%x\n\r", handle(view("HeaderView")));
    text.AppendFormat("FrameView: 0x%x\n\r\n\r", handle(view("FrameView")));
    text.AppendFormat("Active: 0x%x\n\r", handle(QApplication::activeWindow()));
    text.AppendFormat("Focus: 0x%x\n\r", handle(QApplication::focusWidget()));
    AfxMessageBox(text, MB_OK);
}

void CVeltrascopeApp::SaveWorkspace()
{
    QSettings settings = Workspace();
    // RestoreWorkspace reads both values back at the next start.
    settings.setValue("MainFrame/geometry", frame_->saveGeometry());
    settings.setValue("Ribbon/minimized", frame_->GetRibbonBar()->IsMinimized());
}

void CVeltrascopeApp::PlaceDefaultFrame()
{
    const CSize size{kDefaultFrameWidth, kDefaultFrameHeight};
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        // With no screen the frame is only resized and keeps its position.
        frame_->resize(size.cx, size.cy);
        return;
    }
    const QRect available = screen->availableGeometry();
    // QRect's right() and bottom() are inclusive, so 1 is added to get edges one past the last
    // pixel: an area at 0 with a width of 1920 has right() 1919 and a right edge of 1920.
    const CRect area{available.left(), available.top(), available.right() + 1, available.bottom() + 1};
    const CRect placed = ViewManagement::CWindowPlacement::Place(size, area, size);
    frame_->setGeometry(placed.left, placed.top, placed.Width(), placed.Height());
}

void CVeltrascopeApp::RestoreWorkspace()
{
    QSettings settings = Workspace();
    const QByteArray geometry = settings.value("MainFrame/geometry").toByteArray();
    // An empty value means no saved geometry; restoreGeometry can also refuse data it cannot read,
    // and in either case the default placement is used.
    if (geometry.isEmpty() || !frame_->restoreGeometry(geometry))
        PlaceDefaultFrame();
    // The ribbon is minimized only when it was saved so; with no saved value it ends expanded.
    if (settings.value("Ribbon/minimized", false).toBool() != frame_->GetRibbonBar()->IsMinimized())
        frame_->GetRibbonBar()->ToggleMinimizeState();
}
