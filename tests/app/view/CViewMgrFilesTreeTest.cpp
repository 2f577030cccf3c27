// The view manager keeps the "Files" tree on the current file, whatever chose it: the file named on the
// command line, a select-file command, or a record of the DICOMDIR tree.
#include "app/folder/FileId.h"
#include "app/view/CFolderViewCore.h"

#include "DicomdirBytes.h"
#include "TestFolder.h"
#include "ViewMgrFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using FolderManagement::kNoFileId;
using TestSupport::DdirRecordLayout;
using TestSupport::TestFolder;

DdirRecordLayout Image(const std::string& fileId)
{
    return DdirRecordLayout{"IMAGE", {{0x0004, 0x1500, "CS", fileId}}, {}};
}

// Three image files written out of name order and a DICOMDIR whose series lists c.dcm, A.dcm and a file
// that is not in the folder.
class ViewMgrFilesTreeTest : public TestSupport::ViewMgrFixture {
protected:
    void SetUp() override
    {
        ViewMgrFixture::SetUp();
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
        CreatePanes();
    }
};

TEST_F(ViewMgrFilesTreeTest, TheFileNamedOnOpeningAndEverySelectedFileIsMarked)
{
    ASSERT_EQ(Open(folder_.Path(), "b.dcm"), S_OK);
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
    ASSERT_EQ(Open(folder_.Path(), "b.dcm"), S_OK);
    Select(folders_.GetCurrentFileId());
    EXPECT_EQ(left_.files.marked.size(), 1u);
}

TEST_F(ViewMgrFilesTreeTest, TheFilesTreeFollowsTheDicomdirTree)
{
    // Without a file to open the first record is chosen, and with it the first file of its series.
    ASSERT_EQ(Open(folder_.Path()), S_OK);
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

// What opening a folder selects is selected as if chosen in the tree in front, which takes the focus first: the
// "Dicomdir" tree while the folder has a DICOMDIR, else the "Files" tree. Nothing selected, no focus taken.
TEST_F(ViewMgrFilesTreeTest, OpeningGivesTheTreeInFrontTheFocusWhenItSelects)
{
    ASSERT_EQ(Open(folder_.Path(), "b.dcm"), S_OK);
    ASSERT_EQ(Open(folder_.Path()), S_OK);
    EXPECT_EQ(left_.records.focusRequests, 2);
    EXPECT_EQ(left_.files.focusRequests, 0);

    std::filesystem::remove(folder_.Path() / "DICOMDIR");
    ASSERT_EQ(Open(folder_.Path(), "b.dcm"), S_OK);
    EXPECT_EQ(CurrentName(), "b.dcm");
    ASSERT_EQ(Open(folder_.Path()), S_OK);
    ASSERT_EQ(Open(folder_.Path(), "gone.dcm"), S_OK);
    EXPECT_EQ(left_.files.focusRequests, 1);
    EXPECT_EQ(left_.records.focusRequests, 2);
    EXPECT_TRUE(shown_.empty());
}

}  // namespace
