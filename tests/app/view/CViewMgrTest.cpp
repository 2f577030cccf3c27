// The view manager's command dispatch without windows: unknown commands, folder and file errors, Info.
#include "app/command/CCmdOpenFolder.h"
#include "app/command/CCmdSelectFile.h"
#include "app/command/CCmdShow.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/FileId.h"
#include "app/ui/CBarMgr.h"
#include "app/utility/ResultCodes.h"
#include "app/view/CViewMgr.h"
#include "app/view/CDicomdirViewCore.h"
#include "app/view/CFolderViewCore.h"
#include "app/view/CHeaderViewCore.h"
#include "app/view/IHeaderViewWindow.h"
#include "app/view/IDicomdirViewWindow.h"
#include "app/view/IFolderViewWindow.h"
#include "app/view/IPaneHost.h"
#include "platform/CThreadMessageQueue.h"
#include "platform/PlatformSinks.h"
#include "platform/ThreadMessageQueues.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A command of a type number that no handler carries.
class CCmdUnknown : public Command::CCmdBase {
public:
    CCmdUnknown() : Command::CCmdBase(8) {}
    std::unique_ptr<Command::CCmdBase> Clone() const override { return std::make_unique<CCmdUnknown>(*this); }
};

class ViewMgrTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = PlatformSinks::SetMessageBoxSink([this](const std::string& text, UINT) {
            shown_.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override { PlatformSinks::SetMessageBoxSink(previous_); }

    FolderManagement::CDicomFolderMgr folders_;
    CViewMgr manager_{&folders_};
    std::vector<std::string> shown_;
    PlatformSinks::MessageBoxSink previous_;
};

TEST_F(ViewMgrTest, UnknownCommandTypeIsRefusedSilently)
{
    CCmdUnknown command;
    EXPECT_EQ(manager_.ExecuteCommand(&command), Utility::E_UNKNOWN_COMMAND);
    EXPECT_EQ(manager_.PostCommand(&command), S_OK);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(ViewMgrTest, MissingFolderIsShownWithItsCodeAndText)
{
    Command::CCmdOpenFolder open;
    open.folder = "/no/such/folder/for/veltrascope";
    EXPECT_EQ(manager_.PostCommand(&open), S_OK);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "Err 0x80470000\n Folder not found");
}

TEST_F(ViewMgrTest, MissingStartFolderPostsTheNotifyMessageInstead)
{
    const DWORD thread = ThreadMessageQueues::NewThreadId();
    auto queue = std::make_shared<CThreadMessageQueue>();
    ThreadMessageQueues::Install(thread, queue);
    Command::CCmdOpenFolder open;
    open.folder = "/no/such/folder/for/veltrascope";
    open.notifyThreadId = thread;
    open.notifyMessage = 0x465;
    EXPECT_EQ(manager_.ExecuteCommand(&open), Utility::E_FOLDER_NOT_FOUND);
    EXPECT_TRUE(shown_.empty());
    ThreadMessage message;
    ASSERT_TRUE(queue->PeekMessage(message));
    EXPECT_EQ(message.message, 0x465u);
    ThreadMessageQueues::Remove(thread);
}

TEST_F(ViewMgrTest, SelectingNoFileOrAnUnknownFile)
{
    Command::CCmdSelectFile none;
    none.fileId = FolderManagement::kNoFileId;
    EXPECT_EQ(manager_.ExecuteCommand(&none), S_OK);
    EXPECT_TRUE(shown_.empty());

    Command::CCmdSelectFile unknown;
    unknown.fileId = 5;
    EXPECT_EQ(manager_.ExecuteCommand(&unknown), Utility::E_INVALID_FILE_ID);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "Err 0x80470004\n Invalid file ID");
}

// Records the status bar's information text.
class StatusBars : public UI::IFrameBars {
public:
    std::optional<UI::RibbonElementKind> FindElement(UINT) const override { return std::nullopt; }
    int GetSliderPos(UINT) const override { return 0; }
    void SetSliderPos(UINT, int) override {}
    CString GetEditText(UINT) const override { return {}; }
    void SetEditText(UINT, const CString&) override {}
    std::vector<CString> GetCategoryNames() const override { return {}; }
    void RemoveCategory(int) override {}
    void SetInformation(const CString& text) override { information = text; }
    void SetPaneText(UINT, const CString&, int) override {}
    CString information;
};

TEST_F(ViewMgrTest, ClosingTheFolderClearsTheStatusText)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("view-mgr-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(fs::path(VELTRASCOPE_TESTDATA) / "pydicom" / "CT_small.dcm", folder / "CT_small.dcm",
                  fs::copy_options::overwrite_existing);
    StatusBars bars;
    UI::CBarMgr::SetFrameBars(&bars);

    Command::CCmdOpenFolder open;
    open.folder = folder.c_str();
    open.file = "CT_small.dcm";
    EXPECT_EQ(manager_.ExecuteCommand(&open), S_OK);
    EXPECT_STREQ(bars.information, "CT_small.dcm");
    Command::CCmdOpenFolder missing;
    missing.folder = "/no/such/folder/for/veltrascope";
    manager_.ExecuteCommand(&missing);
    EXPECT_STREQ(bars.information, "");

    UI::CBarMgr::SetFrameBars(nullptr);
    fs::remove_all(folder);
}

TEST_F(ViewMgrTest, InfoWithoutAFileSaysSo)
{
    Command::CCmdShow show;
    EXPECT_EQ(manager_.ExecuteCommand(&show), S_OK);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "No file information");
}

// A "Files" tree window that remembers whether it shows a tree and the name of its root.
class TreeWindow : public ViewManagement::IFolderViewWindow {
public:
    HRESULT FillTree(const ViewManagement::CFolderFileEntry& root,
                     const std::vector<ViewManagement::CFolderFileEntry>&) override
    {
        shown = true;
        rootName = root.name;
        return S_OK;
    }
    HRESULT ClearTree() override
    {
        shown = false;
        rootName.clear();
        return S_OK;
    }
    void Redraw() override {}
    void TakeFocus() override {}
    void DetachCore() override { detached = true; }

    bool shown = false;
    bool detached = false;
    std::string rootName;
};

// A left pane whose "Files" page is the tree window above.
class LeftPane : public ViewManagement::IPaneHost {
public:
    bool CreateTabControl() override { return true; }
    bool AddPage(ViewManagement::ViewPage page, const char*, int, ViewManagement::CViewCoreBase* core) override
    {
        if (page == ViewManagement::ViewPage::Files)
            static_cast<ViewManagement::CFolderViewCore*>(core)->SetWindow(&files);
        return true;
    }
    void SetActiveTab(int index) override { activeTab = index; }
    int GetActiveTab() const override { return activeTab; }

    TreeWindow files;
    int activeTab = -1;
};

TEST_F(ViewMgrTest, FailedFolderOpenLeavesTheFilesTreeEmpty)
{
    TestSupport::TestFolder folder("view-mgr-failed-open");
    folder.Write("image.dcm", TestSupport::TestFolder::Image());
    const std::filesystem::path empty = folder.Path().parent_path() / "empty";
    std::filesystem::create_directories(empty);
    // The panes outlive the view manager, whose cores let their windows go when they are deleted.
    LeftPane pane;
    FolderManagement::CDicomFolderMgr folders;
    CViewMgr manager(&folders);
    manager.CreateFilePane(&pane);

    Command::CCmdOpenFolder open;
    open.folder = folder.Path().c_str();
    ASSERT_EQ(manager.ExecuteCommand(&open), S_OK);
    EXPECT_EQ(pane.files.rootName, "data");

    Command::CCmdOpenFolder openEmpty;
    openEmpty.folder = empty.c_str();
    EXPECT_EQ(manager.ExecuteCommand(&openEmpty), Utility::E_NO_DICOM_FILES);
    EXPECT_FALSE(pane.files.shown) << "root node: " << pane.files.rootName;
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "Err 0x80470001\n No dicom files in folder");
}

// A header list window that remembers whether its core has let it go.
class HeaderWindow : public ViewManagement::IHeaderViewWindow {
public:
    HRESULT FillRows(std::unique_ptr<const ViewManagement::CHeaderDumpRows> shownRows) override
    {
        rows = shownRows->GetCount();
        return S_OK;
    }
    HRESULT Clear() override
    {
        rows = 0;
        return S_OK;
    }
    void TakeFocus() override {}
    void DetachCore() override { detached = true; }

    std::size_t rows = 0;
    bool detached = false;
};

class RightPane : public ViewManagement::IPaneHost {
public:
    bool CreateTabControl() override { return true; }
    bool AddPage(ViewManagement::ViewPage page, const char*, int, ViewManagement::CViewCoreBase* core) override
    {
        if (page == ViewManagement::ViewPage::Header)
            static_cast<ViewManagement::CHeaderViewCore*>(core)->SetWindow(&header);
        return true;
    }
    void SetActiveTab(int) override {}
    int GetActiveTab() const override { return 0; }

    HeaderWindow header;
};

TEST_F(ViewMgrTest, ReleaseViewsDetachesTheFileViewsAndDeletesTheFolderAndHeaderCores)
{
    TestSupport::TestFolder folder("view-mgr-release");
    folder.Write("image.dcm", TestSupport::TestFolder::Image());
    // The panes outlive the view manager, whose cores let their windows go when they are deleted.
    LeftPane left;
    RightPane right;
    FolderManagement::CDicomFolderMgr folders;
    CViewMgr manager(&folders);
    manager.CreateFilePane(&left);
    manager.CreateImagePane(&right);
    Command::CCmdOpenFolder open;
    open.folder = folder.Path().c_str();
    open.file = "image.dcm";
    ASSERT_EQ(manager.ExecuteCommand(&open), S_OK);
    FolderManagement::CDicomFileBase* file = folders.GetCurrentFile();
    ASSERT_NE(file, nullptr);
    EXPECT_GT(right.header.rows, 0u);
    ASSERT_EQ(file->GetAttachedViews().size(), 2u);

    EXPECT_EQ(manager.ReleaseViews(), S_OK);
    EXPECT_TRUE(file->GetAttachedViews().empty());
    EXPECT_EQ(manager.GetFolderCore(), nullptr);
    EXPECT_EQ(manager.GetHeaderCore(), nullptr);
    EXPECT_NE(manager.GetFrameCore(), nullptr);
    EXPECT_TRUE(right.header.detached);
    EXPECT_TRUE(left.files.detached);
    ASSERT_EQ(folders.GetAttachedViews().size(), 1u);
    EXPECT_EQ(folders.GetAttachedViews()[0], manager.GetDicomdirCore());

    // The folder manager no longer reaches the deleted cores.
    ASSERT_EQ(manager.ExecuteCommand(&open), S_OK);
    EXPECT_EQ(folders.GetCurrentFileId(), 1);
}

}  // namespace
