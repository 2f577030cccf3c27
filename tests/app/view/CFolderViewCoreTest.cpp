// Tests of the "Files" tree core: the entries it hands its window, refused updaters and file selection.
#include "app/view/CFolderViewCore.h"

#include "FakeFolderWindow.h"
#include "RecordingCommandTarget.h"
#include "TestFolder.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/FileId.h"
#include "app/utility/ResultCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using FolderManagement::CDicomFolderMgr;
using FolderManagement::kNoFileId;
using TestSupport::FakeFolderWindow;
using TestSupport::RecordingCommandTarget;
using TestSupport::TestFolder;
using ViewManagement::CFolderFileEntry;
using ViewManagement::CFolderViewCore;

class FolderViewCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core.SetWindow(&window);
        core.SetCommandTarget(&target);
    }

    TestFolder folder{"folder_view"};
    CDicomFolderMgr manager;
    FakeFolderWindow window;
    RecordingCommandTarget target;
    CFolderViewCore core;
};

TEST_F(FolderViewCoreTest, ShowsTheFolderNodeAndOneEntryPerFileInScanOrder)
{
    for (const char* name : {"a.dcm", "b.dcm", "c.dcm"})
        folder.Write(name, TestFolder::Image());
    ASSERT_EQ(manager.OpenFolder(folder.Path().c_str()), S_OK);
    manager.AttachView(&core);
    ASSERT_EQ(core.Update(nullptr), S_OK);

    EXPECT_EQ(window.root.name, "data");
    EXPECT_EQ(window.root.id, kNoFileId);
    std::vector<FolderManagement::CDicomFileBase*> files;
    manager.GetFiles(files);
    ASSERT_EQ(window.files.size(), 3u);
    for (std::size_t index = 0; index < files.size(); ++index) {
        EXPECT_EQ(window.files[index].name, files[index]->GetName());
        EXPECT_EQ(window.files[index].id, files[index]->GetId());
    }
    EXPECT_EQ(core.GetFolderName(), "data");
    EXPECT_EQ(core.GetFiles(), files);
}

TEST_F(FolderViewCoreTest, AfterClosingTheFolderShowsAnUnnamedRootAlone)
{
    folder.Write("a.dcm", TestFolder::Image());
    ASSERT_EQ(manager.OpenFolder(folder.Path().c_str()), S_OK);
    manager.AttachView(&core);
    manager.UpdateViews();
    manager.CloseFolder();
    ASSERT_EQ(core.Update(&manager), S_OK);
    EXPECT_EQ(window.root.name, "");
    EXPECT_EQ(window.root.id, kNoFileId);
    EXPECT_TRUE(window.files.empty());
}

TEST_F(FolderViewCoreTest, PassesTheWindowsFailureOn)
{
    window.fillAnswer = E_FAIL;
    EXPECT_EQ(core.Update(&manager), E_FAIL);
}

TEST_F(FolderViewCoreTest, UpdatesWithoutAWindow)
{
    core.SetWindow(nullptr);
    EXPECT_EQ(core.Update(&manager), S_OK);
    EXPECT_EQ(core.Activate(), E_FAIL);
    EXPECT_EQ(core.Clear(true), S_OK);
}

// A folder manager of a derived class: the core accepts the exact class only.
class DerivedFolderMgr : public CDicomFolderMgr {};

struct RefusedUpdaterCase {
    const char* name;
    std::unique_ptr<ViewManagement::CViewUpdater> (*make)();
    HRESULT expected;
};

class FolderViewCoreRefusesTest : public FolderViewCoreTest,
                                  public ::testing::WithParamInterface<RefusedUpdaterCase> {};

TEST_P(FolderViewCoreRefusesTest, LeavesTheTreeAsItWas)
{
    const std::unique_ptr<ViewManagement::CViewUpdater> updater = GetParam().make();
    EXPECT_EQ(core.Update(updater.get()), GetParam().expected);
    EXPECT_EQ(window.fills, 0);
    EXPECT_EQ(window.clears, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Updaters, FolderViewCoreRefusesTest,
    ::testing::Values(
        RefusedUpdaterCase{"none", [] { return std::unique_ptr<ViewManagement::CViewUpdater>(); },
                           Utility::E_NO_UPDATER},
        RefusedUpdaterCase{"plain_updater",
                           [] { return std::unique_ptr<ViewManagement::CViewUpdater>(new ViewManagement::CViewUpdater); },
                           Utility::E_UNSUPPORTED_UPDATER},
        RefusedUpdaterCase{"file_object",
                           [] {
                               return std::unique_ptr<ViewManagement::CViewUpdater>(
                                   new FolderManagement::CDicomFileBase);
                           },
                           Utility::E_UNSUPPORTED_UPDATER},
        RefusedUpdaterCase{"derived_folder_manager",
                           [] { return std::unique_ptr<ViewManagement::CViewUpdater>(new DerivedFolderMgr); },
                           Utility::E_UNSUPPORTED_UPDATER}),
    [](const ::testing::TestParamInfo<RefusedUpdaterCase>& info) { return std::string(info.param.name); });

TEST_F(FolderViewCoreTest, SelectingPostsOneCommandPerCallAndRemembersTheId)
{
    EXPECT_EQ(core.GetSelectedFileIndex(), 0);
    EXPECT_EQ(core.SelectFile(2), S_OK);
    EXPECT_EQ(core.GetSelectedFileIndex(), 2);
    EXPECT_EQ(core.SelectFile(2), S_OK);
    EXPECT_EQ(core.SelectFile(kNoFileId), S_OK);
    EXPECT_EQ(core.GetSelectedFileIndex(), kNoFileId);
    EXPECT_EQ(target.selectedIds, (std::vector<int>{2, 2, kNoFileId}));
}

// The view manager tells the core which file became current; the tree marks it and posts nothing, and a
// click on the marked node then counts as choosing that file again.
TEST_F(FolderViewCoreTest, ShowingTheCurrentFileMarksItsNodeWithoutPostingACommand)
{
    core.ShowCurrentFile(3);
    EXPECT_EQ(core.GetSelectedFileIndex(), 3);
    core.ShowCurrentFile(0);
    EXPECT_EQ(core.GetSelectedFileIndex(), kNoFileId);
    core.ShowCurrentFile(kNoFileId);
    EXPECT_EQ(window.marked, (std::vector<int>{3, kNoFileId, kNoFileId}));
    EXPECT_EQ(target.commands, 0);
    core.SetWindow(nullptr);
    core.ShowCurrentFile(2);
    EXPECT_EQ(core.GetSelectedFileIndex(), 2);
}

TEST_F(FolderViewCoreTest, ActivateGivesTheWindowTheFocus)
{
    EXPECT_EQ(core.Activate(), S_OK);
    EXPECT_EQ(window.focusRequests, 1);
}

struct ClearCase {
    const char* name;
    bool redraw;
    int redraws;
};

class FolderViewCoreClearTest : public FolderViewCoreTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(FolderViewCoreClearTest, EmptiesTheTreeAndForgetsTheFolder)
{
    folder.Write("a.dcm", TestFolder::Image());
    ASSERT_EQ(manager.OpenFolder(folder.Path().c_str()), S_OK);
    ASSERT_EQ(core.Update(&manager), S_OK);
    EXPECT_EQ(core.Clear(GetParam().redraw), S_OK);
    EXPECT_EQ(window.clears, 1);
    EXPECT_EQ(window.redraws, GetParam().redraws);
    EXPECT_EQ(core.GetFolderName(), "");
    EXPECT_TRUE(core.GetFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Redraw, FolderViewCoreClearTest,
                         ::testing::Values(ClearCase{"without_redraw", false, 0}, ClearCase{"with_redraw", true, 1}),
                         [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

TEST(FolderViewCoreLifetimeTest, TellsItsWindowWhenItIsDestroyed)
{
    FakeFolderWindow window;
    {
        CFolderViewCore core;
        core.SetWindow(&window);
    }
    EXPECT_TRUE(window.detached);
}

}  // namespace
