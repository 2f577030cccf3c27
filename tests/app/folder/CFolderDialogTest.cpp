// Tests of the folder browser and the folder manager's BrowseForFolder over a picker installed by the test.
#include "app/folder/CFolderDialog.h"

#include "app/folder/CDicomFolderMgr.h"
#include "platform/PlatformSinks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using FolderManagement::CDicomFolderMgr;
using FolderManagement::CFolderDialog;

// Answers every run with a fixed result and path, and remembers what it was asked.
class FakePicker : public FolderManagement::IFolderPicker {
public:
    FakePicker(int answer, std::string path) : answer_(answer), path_(std::move(path)) {}
    // folderPath is set even when the answer is a cancel, so the rows can check that
    // BrowseForFolder drops a path it was given on cancel.
    int PickFolder(const std::string& title, const std::string& initialFolder, std::string& folderPath) override
    {
        ++runs;
        seenTitle = title;
        seenInitialFolder = initialFolder;
        folderPath = path_;
        return answer_;
    }

    int runs = 0;
    std::string seenTitle;
    std::string seenInitialFolder;

private:
    int answer_;
    std::string path_;
};

// Installs the picker for one test and puts the previous one back.
class InstalledPicker {
public:
    // SetPicker returns the picker it replaces, and the destructor puts it back, even when an
    // ASSERT leaves the test early.
    explicit InstalledPicker(FakePicker& picker) : previous_(CFolderDialog::SetPicker(&picker)) {}
    ~InstalledPicker() { CFolderDialog::SetPicker(previous_); }

private:
    FolderManagement::IFolderPicker* previous_;
};

// One browse case: name names the test instance, answer and chosen are what the picker returns,
// and result and path are what BrowseForFolder must give.
struct BrowseRow {
    const char* name;
    int answer;
    const char* chosen;
    HRESULT result;
    const char* path;
};

class BrowseForFolderTest : public ::testing::TestWithParam<BrowseRow> {};

TEST_P(BrowseForFolderTest, GivesTheChosenFolderOrFails)
{
    FakePicker picker(GetParam().answer, GetParam().chosen);
    InstalledPicker installed(picker);
    CString folder;
    EXPECT_EQ(CDicomFolderMgr::BrowseForFolder(FolderManagement::kSelectFolderTitle, folder, "/data/start"),
              GetParam().result);
    EXPECT_STREQ(folder.GetString(), GetParam().path);
    EXPECT_EQ(picker.runs, 1);
    // The title constant passed above must reach the picker as this text.
    EXPECT_EQ(picker.seenTitle, "Select Folder");
    EXPECT_EQ(picker.seenInitialFolder, "/data/start");
}

// Only an IDOK answer with a non-empty path succeeds; -1 stands for an answer that is neither IDOK
// nor IDCANCEL.
const BrowseRow kBrowses[] = {
    {"ChosenFolder", IDOK, "/data/images", S_OK, "/data/images"},
    {"CancelledGivesFailAndNoPath", IDCANCEL, "", E_FAIL, ""},
    {"ChoiceWithoutFileSystemPathFails", -1, "", E_FAIL, ""},
    {"EmptyPathFails", IDOK, "", E_FAIL, ""},
    {"PathOfACancelledRunIsNotTaken", IDCANCEL, "/data/images", E_FAIL, ""},
};

INSTANTIATE_TEST_SUITE_P(Answers, BrowseForFolderTest, ::testing::ValuesIn(kBrowses),
                         [](const ::testing::TestParamInfo<BrowseRow>& info) { return info.param.name; });

TEST(FolderDialogTest, WithoutAPickerIsCancelled)
{
    // With no picker installed, the run cancels; the previous picker is put back by hand at the
    // end.
    FolderManagement::IFolderPicker* previous = CFolderDialog::SetPicker(nullptr);
    CFolderDialog dialog("Select Folder", "/data");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_STREQ(dialog.GetFolderPath(), "");
    CString folder;
    EXPECT_EQ(CDicomFolderMgr::BrowseForFolder("Select Folder", folder, nullptr), E_FAIL);
    CFolderDialog::SetPicker(previous);
}

TEST(FolderDialogTest, InitialFolderCanBeSetBeforeTheRun)
{
    FakePicker picker(IDOK, "/chosen");
    InstalledPicker installed(picker);
    CFolderDialog dialog("Title", nullptr);
    // A later SetInitialFolder replaces the null one given to the constructor and reaches the
    // picker.
    dialog.SetInitialFolder("/later");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(picker.seenInitialFolder, "/later");
    EXPECT_STREQ(dialog.GetFolderPath(), "/chosen");
}

}  // namespace
