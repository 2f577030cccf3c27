// The view manager keeps the "Files" tree on the current file, whatever chose it: the file named on the
// command line, a select-file command, or a record of the DICOMDIR tree.
#include "app/command/CCmdOpenFolder.h"
#include "app/command/CCmdSelectFile.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/FileId.h"
#include "app/view/CDicomdirViewCore.h"
#include "app/view/CFolderViewCore.h"
#include "app/view/CViewMgr.h"
#include "app/view/IFolderViewWindow.h"
#include "app/view/IPaneHost.h"

#include "DicomdirBytes.h"
#include "FakeDicomdirWindow.h"
#include "MessageBoxTest.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using FolderManagement::kNoFileId;
using TestSupport::DdirRecordLayout;
using TestSupport::TestFolder;

// A "Files" tree window that keeps the ids of its nodes and every id it was asked to mark.
class FilesWindow : public ViewManagement::IFolderViewWindow {
public:
    HRESULT FillTree(const ViewManagement::CFolderFileEntry&,
                     const std::vector<ViewManagement::CFolderFileEntry>& files) override
    {
        names.clear();
        for (const ViewManagement::CFolderFileEntry& file : files)
            names[file.id] = file.name;
        return S_OK;
    }
    HRESULT ClearTree() override
    {
        names.clear();
        return S_OK;
    }
    void MarkItem(int id) override { marked.push_back(id); }
    void Redraw() override {}
    void TakeFocus() override {}
    void DetachCore() override {}

    // The name of the last marked node; empty for the folder's node.
    std::string MarkedName() const
    {
        return marked.empty() || !names.count(marked.back()) ? std::string() : names.at(marked.back());
    }

    std::map<int, std::string> names;
    std::vector<int> marked;
};

class LeftPane : public ViewManagement::IPaneHost {
public:
    bool CreateTabControl() override { return true; }
    bool AddPage(ViewManagement::ViewPage page, const char*, int, ViewManagement::CViewCoreBase* core) override
    {
        if (page == ViewManagement::ViewPage::Files)
            static_cast<ViewManagement::CFolderViewCore*>(core)->SetWindow(&files);
        if (page == ViewManagement::ViewPage::Dicomdir) {
            records.core = static_cast<ViewManagement::CDicomdirViewCore*>(core);
            records.core->SetWindow(&records);
        }
        return true;
    }
    void SetActiveTab(int) override {}
    int GetActiveTab() const override { return 0; }

    FilesWindow files;
    TestSupport::FakeDicomdirWindow records;
};

class NoWindowsPane : public ViewManagement::IPaneHost {
public:
    bool CreateTabControl() override { return true; }
    bool AddPage(ViewManagement::ViewPage, const char*, int, ViewManagement::CViewCoreBase*) override { return true; }
    void SetActiveTab(int) override {}
    int GetActiveTab() const override { return 0; }
};

DdirRecordLayout Image(const std::string& fileId)
{
    return DdirRecordLayout{"IMAGE", {{0x0004, 0x1500, "CS", fileId}}, {}};
}

// Three image files written out of name order and a DICOMDIR whose series lists c.dcm, A.dcm and a file
// that is not in the folder.
class ViewMgrFilesTreeTest : public TestSupport::MessageBoxTest {
protected:
    void SetUp() override
    {
        MessageBoxTest::SetUp();
        for (const char* name : {"c.dcm", "A.dcm", "b.dcm"})
            folder_.Write(name, TestFolder::Image());
        TestSupport::DicomdirBytes::Build(
            {DdirRecordLayout{"PATIENT",
                              {{0x0010, 0x0010, "PN", "Doe^Jane"}},
                              {DdirRecordLayout{"STUDY",
                                                {},
                                                {DdirRecordLayout{"SERIES",
                                                                  {},
                                                                  {Image("c.dcm"), Image("A.dcm"), Image("gone.dcm")}}}}}}})
            .WriteTo(folder_.Path() / "DICOMDIR");
        manager_.CreateFilePane(&left_);
        manager_.CreateImagePane(&right_);
    }
    void Open(const char* file)
    {
        Command::CCmdOpenFolder open;
        open.folder = folder_.Path().c_str();
        open.file = file;
        ASSERT_EQ(manager_.ExecuteCommand(&open), S_OK);
    }
    void Select(int id)
    {
        Command::CCmdSelectFile select;
        select.fileId = id;
        manager_.ExecuteCommand(&select);
    }
    std::string CurrentName() const
    {
        const FolderManagement::CDicomFileBase* file = folders_.GetCurrentFile();
        return file ? file->GetName() : std::string();
    }

    TestFolder folder_{"view-mgr-files-tree"};
    // The panes outlive the view manager, whose cores let their windows go when they are deleted.
    LeftPane left_;
    NoWindowsPane right_;
    FolderManagement::CDicomFolderMgr folders_;
    CViewMgr manager_{&folders_};
};

TEST_F(ViewMgrFilesTreeTest, TheFileNamedOnOpeningAndEverySelectedFileIsMarked)
{
    Open("b.dcm");
    EXPECT_EQ(CurrentName(), "b.dcm");
    EXPECT_EQ(left_.files.marked, std::vector<int>{folders_.GetCurrentFileId()});
    EXPECT_EQ(left_.files.MarkedName(), "b.dcm");
    EXPECT_EQ(manager_.GetFolderCore()->GetSelectedFileIndex(), folders_.GetCurrentFileId());

    // Name order: A.dcm 1, b.dcm 2, c.dcm 3, DICOMDIR 4.
    Select(3);
    EXPECT_EQ(left_.files.MarkedName(), "c.dcm");
    Select(kNoFileId);
    EXPECT_EQ(left_.files.marked.back(), kNoFileId);
    Select(1);
    Select(99);
    EXPECT_EQ(left_.files.marked, (std::vector<int>{2, 3, kNoFileId, 1, kNoFileId}));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "Err 0x80470004\n Invalid file ID");
}

TEST_F(ViewMgrFilesTreeTest, SelectingTheCurrentFileAgainMarksNothingNew)
{
    Open("b.dcm");
    Select(folders_.GetCurrentFileId());
    EXPECT_EQ(left_.files.marked.size(), 1u);
}

TEST_F(ViewMgrFilesTreeTest, TheFilesTreeFollowsTheDicomdirTree)
{
    // Without a file to open the first record is chosen, and with it the first file of its series.
    Open("");
    EXPECT_EQ(CurrentName(), "c.dcm");
    EXPECT_EQ(left_.files.MarkedName(), "c.dcm");

    left_.records.Choose("A.dcm");
    EXPECT_EQ(CurrentName(), "A.dcm");
    EXPECT_EQ(left_.files.MarkedName(), "A.dcm");

    // A record whose file is not in the folder leaves no file current: the folder's node is marked.
    left_.records.Choose("gone.dcm");
    EXPECT_EQ(CurrentName(), "");
    EXPECT_EQ(left_.files.marked.back(), kNoFileId);
    EXPECT_TRUE(shown_.empty());
}

}  // namespace
