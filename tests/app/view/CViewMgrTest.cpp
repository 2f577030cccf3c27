// The view manager's command dispatch without windows: unknown commands, folder and file errors, Info, and
// what the image files keep from one selection to the next.
#include "app/command/CCmdCine.h"
#include "app/command/CCmdLut.h"
#include "app/command/CCmdOpenFolder.h"
#include "app/command/CCmdShow.h"
#include "app/command/CommandIds.h"
#include "app/folder/CDicomImageFile.h"
#include "app/folder/FileId.h"
#include "app/utility/ResultCodes.h"
#include "app/view/CFrameViewCore.h"
#include "app/view/CHeaderViewCore.h"
#include "app/view/IDoseReportDialogRunner.h"
#include "platform/CThreadMessageQueue.h"
#include "platform/ThreadMessageQueues.h"

#include "../folder/DoseReportFixture.h"
#include "CountingReportRunner.h"
#include "TestFolder.h"
#include "ViewMgrFixture.h"
#include "support/NonBlockingCall.h"
#include "support/SyntheticImage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A command of a type number that no handler carries.
class CCmdUnknown : public Command::CCmdBase {
public:
    // Clone copies through the copy constructor, so the copy keeps the type number given to the
    // base here and is refused just like the original.
    CCmdUnknown() : Command::CCmdBase(8) {}
    std::unique_ptr<Command::CCmdBase> Clone() const override { return std::make_unique<CCmdUnknown>(*this); }
};

class ViewMgrTest : public TestSupport::ViewMgrFixture {};

TEST_F(ViewMgrTest, UnknownCommandTypeIsRefusedSilently)
{
    CCmdUnknown command;
    // The refusal comes back only as a result code: ExecuteCommand returns it, PostCommand returns
    // S_OK, and neither path puts up a message box, so shown_ stays empty.
    EXPECT_EQ(manager_.ExecuteCommand(&command), Utility::E_UNKNOWN_COMMAND);
    EXPECT_EQ(manager_.PostCommand(&command), S_OK);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(ViewMgrTest, MissingFolderIsShownWithItsCodeAndText)
{
    Command::CCmdOpenFolder open;
    // A path that does not exist, so the open ends with the folder-not-found code rather than with
    // an empty folder.
    open.folder = "/no/such/folder/for/veltrascope";
    EXPECT_EQ(manager_.PostCommand(&open), S_OK);
    ASSERT_EQ(shown_.size(), 1u);
    // A shown error is "Err", the result code in hex, a line break and the code's text; the other
    // error tests below expect the same layout.
    EXPECT_EQ(shown_[0], "Err 0x80470000\n Folder not found");
}

TEST_F(ViewMgrTest, MissingStartFolderPostsTheNotifyMessageInstead)
{
    // A new thread id gets its own queue so that the manager has somewhere to post the notify
    // message; Remove at the end takes it out again for later tests.
    const DWORD thread = ThreadMessageQueues::NewThreadId();
    auto queue = std::make_shared<CThreadMessageQueue>();
    ThreadMessageQueues::Install(thread, queue);
    Command::CCmdOpenFolder open;
    open.folder = "/no/such/folder/for/veltrascope";
    open.notifyThreadId = thread;
    open.notifyMessage = 0x465;
    // With a notify thread set, the failure is posted to that thread instead of shown:
    // ExecuteCommand still returns the error code, but shown_ stays empty.
    EXPECT_EQ(manager_.ExecuteCommand(&open), Utility::E_FOLDER_NOT_FOUND);
    EXPECT_TRUE(shown_.empty());
    ThreadMessage message;
    // A message must be waiting on the installed queue, and it must carry the number that was set
    // in notifyMessage.
    ASSERT_TRUE(queue->PeekMessage(message));
    EXPECT_EQ(message.message, 0x465u);
    ThreadMessageQueues::Remove(thread);
}

TEST_F(ViewMgrTest, SelectingNoFileOrAnUnknownFile)
{
    // Selecting the no-file id succeeds and does nothing; no folder is open, so id 5 names no file
    // and fails with a message box.
    EXPECT_EQ(Select(FolderManagement::kNoFileId), S_OK);
    EXPECT_TRUE(shown_.empty());

    EXPECT_EQ(Select(5), Utility::E_INVALID_FILE_ID);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "Err 0x80470004\n Invalid file ID");
}

TEST_F(ViewMgrTest, ClosingTheFolderClearsTheStatusText)
{
    namespace fs = std::filesystem;
    // VELTRASCOPE_TESTDATA points at the shared test files; the CT file is copied into the test's
    // own folder so that it can be opened by name.
    fs::copy_file(fs::path(VELTRASCOPE_TESTDATA) / "pydicom" / "CT_small.dcm", folder_.Path() / "CT_small.dcm");

    EXPECT_EQ(Open(folder_.Path(), "CT_small.dcm"), S_OK);
    // After a good open, the status bar's information text is the name of the selected file.
    EXPECT_STREQ(bars_.information, "CT_small.dcm");
    // The result is not checked; the point is that the failed open also drops the earlier folder,
    // so the status text goes empty.
    Open("/no/such/folder/for/veltrascope");
    EXPECT_STREQ(bars_.information, "");
}

TEST_F(ViewMgrTest, InfoWithoutAFileSaysSo)
{
    Command::CCmdShow show;
    // A default CCmdShow asks for the file information; with nothing open it still succeeds and
    // shows a fixed text instead.
    EXPECT_EQ(manager_.ExecuteCommand(&show), S_OK);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "No file information");
}

TEST_F(ViewMgrTest, FailedFolderOpenLeavesTheFilesTreeEmpty)
{
    folder_.Write("image.dcm", TestSupport::TestFolder::Image());
    // A sibling folder of the test folder that holds no files at all, so the second open finds no
    // DICOM file.
    const std::filesystem::path empty = folder_.Path().parent_path() / "empty";
    std::filesystem::create_directories(empty);
    // The file pane must exist before the open, or there would be no files tree to fill and check.
    manager_.CreateFilePane(&left_);

    ASSERT_EQ(Open(folder_.Path()), S_OK);
    EXPECT_EQ(left_.files.root.name, "data");

    EXPECT_EQ(Open(empty), Utility::E_NO_DICOM_FILES);
    // After the failed open the tree must not still show the previous folder; the root name is
    // printed if this check fails.
    EXPECT_FALSE(left_.files.shown) << "root node: " << left_.files.root.name;
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "Err 0x80470001\n No dicom files in folder");
}

TEST_F(ViewMgrTest, ReleaseViewsDetachesTheFileViewsAndDeletesTheFolderAndHeaderCores)
{
    folder_.Write("image.dcm", TestSupport::TestFolder::Image());
    // CreatePanes makes both panes, so the opened file ends up with two views attached and the
    // header view gets rows.
    CreatePanes();
    ASSERT_EQ(Open(folder_.Path(), "image.dcm"), S_OK);
    FolderManagement::CDicomFileBase* file = folders_.GetCurrentFile();
    ASSERT_NE(file, nullptr);
    EXPECT_GT(right_.header.rows, 0u);
    ASSERT_EQ(file->GetAttachedViews().size(), 2u);

    // ReleaseViews detaches both of the file's views and tells both panes that they are detached.
    EXPECT_EQ(manager_.ReleaseViews(), S_OK);
    EXPECT_TRUE(file->GetAttachedViews().empty());
    // The folder and header cores are deleted and their getters return null, while the frame core
    // is kept.
    EXPECT_EQ(manager_.GetFolderCore(), nullptr);
    EXPECT_EQ(manager_.GetHeaderCore(), nullptr);
    EXPECT_NE(manager_.GetFrameCore(), nullptr);
    EXPECT_TRUE(right_.header.detached);
    EXPECT_TRUE(left_.files.detached);
    // Of the folder manager's views, only the dicomdir core remains attached.
    ASSERT_EQ(folders_.GetAttachedViews().size(), 1u);
    EXPECT_EQ(folders_.GetAttachedViews()[0], manager_.GetDicomdirCore());

    // The folder manager no longer reaches the deleted cores.
    ASSERT_EQ(Open(folder_.Path(), "image.dcm"), S_OK);
    // The folder opens again and selects its first file, with id 1, without going through the
    // cores that were deleted.
    EXPECT_EQ(folders_.GetCurrentFileId(), 1);
}

// One row for each dose report case: the file, how it is obtained, the expected number of dialog
// runs, and the status text.
struct DoseReportSelectionRow {
    const char* name;
    const char* file;
    // A fixture is written into a folder of the test's own with its content tree changed; a real report
    // is read in place from the shared files.
    TestSupport::ContentTreeChange change;
    // True to write the file with WriteDoseReport and change into folder_; false to read it from
    // the shared dose-reports folder.
    bool writeFixture;
    // How many times the dialog runs after the first selection; the second selection expects twice
    // this number.
    int dialogs;
    // The whole status bar text, beginning with the file name.
    const char* status;
};

// The dose report dialog runs through a runner that counts its runs.
class DoseReportSelection : public ViewMgrTest, public testing::WithParamInterface<DoseReportSelectionRow> {
protected:
    void SetUp() override
    {
        ViewMgrTest::SetUp();
        // The counting runner is installed for this test only, and whatever runner was installed
        // before is kept for TearDown.
        previousRunner_ = ViewManagement::CHeaderViewCore::SetDoseReportDialogRunner(&runner_);
    }
    void TearDown() override
    {
        // The old runner goes back before the fixture is torn down, so runner_ is not left
        // installed once it is destroyed.
        ViewManagement::CHeaderViewCore::SetDoseReportDialogRunner(previousRunner_);
        ViewMgrTest::TearDown();
    }

    TestSupport::CountingReportRunner runner_;

private:
    // This may be null; it is put back as it is.
    ViewManagement::IDoseReportDialogRunner* previousRunner_ = nullptr;
};

// Selecting a dose report shows its header dump; the dialog opens only on a report read whole as a
// projection dose report, and for any other the status bar says why it does not.
TEST_P(DoseReportSelection, ShowsTheHeaderAndTheDialogOrWhyNot)
{
    const DoseReportSelectionRow& row = GetParam();
    std::filesystem::path folder = std::filesystem::path(VELTRASCOPE_TESTDATA) / "dose-reports";
    if (row.writeFixture) {
        folder = folder_.Path();
        ASSERT_TRUE(TestSupport::WriteDoseReport(folder / row.file, row.change));
    }
    ASSERT_TRUE(std::filesystem::exists(folder / row.file)) << "missing test file " << folder / row.file;
    // Only the image pane is made here; the header dump is checked through right_.header.
    manager_.CreateImagePane(&right_);
    ASSERT_EQ(Open(folder, row.file), S_OK);
    ASSERT_NE(folders_.GetCurrentFile(), nullptr);
    // More than 20 header rows shows that the header dump was filled in, and not just started.
    EXPECT_GT(right_.header.rows, 20u);
    EXPECT_EQ(runner_.runs, row.dialogs);
    EXPECT_EQ(std::string(bars_.information.GetString()), row.status);

    // Selecting the same file once more does the same again.
    bars_.information = CString();
    EXPECT_EQ(Select(folders_.GetCurrentFileId()), S_OK);
    EXPECT_EQ(runner_.runs, 2 * row.dialogs);
    // When the dialog ran, the second selection leaves the cleared status empty; a report without
    // a dialog writes its reason again.
    EXPECT_EQ(std::string(bars_.information.GetString()), row.dialogs ? "" : row.status);
    EXPECT_TRUE(shown_.empty());
}

// A radiography report opens the dialog once and its status is its name alone; the CT report and
// the written fixture open no dialog and give the reason three spaces after the name.
INSTANTIATE_TEST_SUITE_P(
    Reports, DoseReportSelection,
    testing::Values(
        DoseReportSelectionRow{"RadiographyReport", "DX-RDSR-Canon_CXDI.dcm", {}, false, 1, "DX-RDSR-Canon_CXDI.dcm"},
        DoseReportSelectionRow{"CtReport", "CT-RDSR-GEPixelMed.dcm", {}, false, 0,
                               "CT-RDSR-GEPixelMed.dcm   Dose report cannot be shown: it follows TID 10011, not TID "
                               "10001 Projection X-Ray Radiation Dose"},
        DoseReportSelectionRow{"ContentTreeFails", "unknown-procedure.dcm", TestSupport::ReportAnUnknownProcedure,
                               true, 0,
                               "unknown-procedure.dcm   Dose report cannot be shown: its content tree cannot be read "
                               "as TID 10001 Projection X-Ray Radiation Dose"}),
    [](const testing::TestParamInfo<DoseReportSelectionRow>& info) { return std::string(info.param.name); });

// Two 16 x 16 frames of 16-bit samples with the window of the header, in a DICOM file (PS3.10) that the
// folder scan lists.
void WriteWindowedImage(const std::filesystem::path& path, unsigned firstSample)
{
    // The header's window is centre 32768 and width 16384, while the samples cover the whole
    // 16-bit range, so a window set later visibly changes the picture.
    TestSupport::SyntheticHeader header;
    header.part10 = true;
    header.rows = 16;
    header.columns = 16;
    header.windowCenter = "32768";
    header.windowWidth = "16384";
    std::vector<std::vector<BYTE>> frames;
    for (unsigned frame = 0; frame < 2; ++frame) {
        std::vector<unsigned> samples(256);
        // Sample i of frame f is (firstSample + 257 i + 101 f) mod 65536: for a.dcm, frame 0 gives
        // 0, 257 … 65535 and frame 1 starts at 101, so the two frames differ.
        for (std::size_t index = 0; index < samples.size(); ++index)
            samples[index] = (firstSample + 257 * static_cast<unsigned>(index) + 101 * frame) % 65536;
        // SampleBytes packs the samples at 16 bits each.
        frames.push_back(TestSupport::SampleBytes(samples, 16));
    }
    ASSERT_TRUE(TestSupport::WriteNativeImage(path.string(), header, frames));
}

// Builds a cine command with only its operation set, for frame stepping.
Command::CCmdCine Step(int operation)
{
    Command::CCmdCine step;
    step.operation = operation;
    return step;
}

TEST_F(ViewMgrTest, SelectingAnotherFileReleasesTheLookupTablesAndEachFileKeepsItsWindow)
{
    WriteWindowedImage(folder_.Path() / "a.dcm", 0);
    WriteWindowedImage(folder_.Path() / "b.dcm", 1000);
    CreatePanes();
    ASSERT_EQ(Open(folder_.Path(), "a.dcm"), S_OK);
    // GetCurrentFile returns the base type; the cast gives null when the current file is not an
    // image file.
    auto* a = dynamic_cast<FolderManagement::CDicomImageFile*>(folders_.GetCurrentFile());
    ASSERT_NE(a, nullptr);
    const int aId = a->GetId();
    // The two files get ids 1 and 2 in an order the test does not assume, so b is whichever id a
    // did not get.
    const int bId = aId == 1 ? 2 : 1;
    // The reference is held across every selection, so the test relies on the frame core staying
    // the same object.
    const ViewManagement::CFrameViewCore& frames = *manager_.GetFrameCore();
    // The bitmap is copied out, because GetBitmap's contents change as frames and windows change.
    const std::vector<unsigned char> shownWithDefault = frames.GetBitmap();
    // Showing the image builds the file's lookup tables.
    EXPECT_TRUE(a->HoldsLookupTables());

    Command::CCmdLut narrow;
    narrow.operation = Command::CCmdLut::kSet;
    narrow.level = 32768;
    narrow.width = 1000;
    ASSERT_EQ(manager_.ExecuteCommand(&narrow), S_OK);
    const std::vector<unsigned char> shownNarrow = frames.GetBitmap();
    // The narrow window must change the picture, or the comparisons after reselecting would prove
    // nothing.
    ASSERT_NE(shownNarrow, shownWithDefault);
    Command::CCmdCine next = Step(Command::CCmdCine::kNext);
    Command::CCmdCine first = Step(Command::CCmdCine::kFirst);
    // Frame 2 is rendered under the narrow window for a later comparison, then the view goes back
    // to frame 1 before the switch.
    ASSERT_EQ(manager_.ExecuteCommand(&next), S_OK);
    const std::vector<unsigned char> secondFrameNarrow = frames.GetBitmap();
    ASSERT_EQ(manager_.ExecuteCommand(&first), S_OK);

    ASSERT_EQ(Select(bId), S_OK);
    // Selecting b releases a's tables while b builds its own.
    EXPECT_FALSE(a->HoldsLookupTables());
    auto* b = dynamic_cast<FolderManagement::CDicomImageFile*>(folders_.GetCurrentFile());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->HoldsLookupTables());
    int start = 0, width = 0, minimum = 0;
    b->GetWindow(&start, &width, &minimum);
    // GetWindow's first value is the window start: the header's centre 32768 less half the width
    // of 16384 gives 24576.
    EXPECT_EQ(std::make_pair(start, width), std::make_pair(24576, 16384)) << "the other file starts at its own window";

    ASSERT_EQ(Select(aId), S_OK);
    EXPECT_FALSE(b->HoldsLookupTables());
    // When a comes back it is shown with the window it had: the bitmap matches the one from before
    // it was left.
    EXPECT_EQ(frames.GetBitmap(), shownNarrow);
    a->GetWindow(&start, &width, &minimum);
    // The window set by the command comes back as it was given: start 32768 and width 1000.
    EXPECT_EQ(std::make_pair(start, width), std::make_pair(32768, 1000));
    // A frame not shown since the file came back goes through a table built again for its window.
    ASSERT_EQ(manager_.ExecuteCommand(&next), S_OK);
    // Frame 2 is rendered through a rebuilt table and must match what it looked like before a was
    // left.
    EXPECT_EQ(frames.GetBitmap(), secondFrameNarrow);
    ASSERT_EQ(manager_.ExecuteCommand(&first), S_OK);

    Command::CCmdLut reset;
    reset.operation = Command::CCmdLut::kReset;
    // Reset goes back to the header's window, which shows the first bitmap again; setting the
    // narrow window again reproduces shownNarrow.
    ASSERT_EQ(manager_.ExecuteCommand(&reset), S_OK);
    EXPECT_EQ(frames.GetBitmap(), shownWithDefault);
    ASSERT_EQ(manager_.ExecuteCommand(&narrow), S_OK);
    EXPECT_EQ(frames.GetBitmap(), shownNarrow);
    // None of these steps puts up a message box.
    EXPECT_TRUE(shown_.empty());
}

// What happens to a file between the folder scan and its selection.
enum class SinceTheScan { Unchanged, Deleted, ReplacedByFolder, ReplacedByFifo, CutInItsPixelData, CutInItsHeader,
    Emptied, MadeUnreadable };

// One row for each file that is selected after a shown image and cannot be shown itself.
struct UnshownFileRow {
    const char* name;
    // A shared test file, copied into the test's folder under its own name.
    const char* file;
    // How the copied file is changed between the folder scan and its selection.
    SinceTheScan since;
    // The status text after the file name.
    const char* status;
    // Whether the header view gets any rows: true only where the header itself could be read.
    bool headerShown;
};

// Makes gtest print a row by its name instead of as raw bytes.
void PrintTo(const UnshownFileRow& row, std::ostream* out)
{
    *out << row.name;
}

// Called after the folder has been opened, so the scan has already listed the file in its first
// form.
void Change(const std::filesystem::path& path, SinceTheScan since)
{
    namespace fs = std::filesystem;
    switch (since) {
    case SinceTheScan::Unchanged: break;
    case SinceTheScan::Deleted: fs::remove(path); break;
    case SinceTheScan::ReplacedByFolder:
        fs::remove(path);
        fs::create_directory(path);
        break;
    case SinceTheScan::ReplacedByFifo:
        fs::remove(path);
        // Opening a FIFO for reading blocks until a writer comes, which is why the selection at
        // 369 is run through ReturnsWithoutWaitingOn.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    // Cuts off the last 1000 bytes, which leaves the header whole but shortens the pixel data.
    case SinceTheScan::CutInItsPixelData: fs::resize_file(path, fs::file_size(path) - 1000); break;
    // Keeps only the first 1000 bytes, so the header itself is cut short.
    case SinceTheScan::CutInItsHeader: fs::resize_file(path, 1000); break;
    case SinceTheScan::Emptied: fs::resize_file(path, 0); break;
    // Mode 000; a process running as root still reads the file, which is why such a case is
    // skipped at 350.
    case SinceTheScan::MadeUnreadable: fs::permissions(path, fs::perms::none); break;
    }
}

class UnshownFile : public ViewMgrTest, public testing::WithParamInterface<UnshownFileRow> {};

// Selected after an image that is shown, a file or picture that cannot be shown says so in the status bar
// and why; the LUT controls show no window (empty edit boxes, sliders at 0) rather than the image's before.
// A file that is not an image keeps its name alone. Selecting the image again shows it again.
TEST_P(UnshownFile, SaysWhyAndShowsNoWindow)
{
    const UnshownFileRow& row = GetParam();
    if (row.since == SinceTheScan::MadeUnreadable && ::geteuid() == 0)
        GTEST_SKIP() << "running as root, who reads a file of mode 000 all the same";
    namespace fs = std::filesystem;
    const fs::path shared = fs::path(VELTRASCOPE_TESTDATA) / row.file;
    const fs::path normal = fs::path(VELTRASCOPE_TESTDATA) / "pydicom" / "CT_small.dcm";
    for (const fs::path& path : {shared, normal})
        ASSERT_TRUE(fs::exists(path)) << "missing test file " << path;
    // The normal file is selected first, so that there is a shown image and window for the failed
    // selection to replace.
    fs::copy_file(normal, folder_.Path() / "a-normal.dcm");
    const fs::path path = folder_.Path() / shared.filename();
    fs::copy_file(shared, path);
    // Shared files may be read-only; adding owner read and write lets Change resize the copy and
    // lets the folder be removed.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    manager_.CreateImagePane(&right_);
    ASSERT_EQ(Open(folder_.Path(), "a-normal.dcm"), S_OK);
    ASSERT_TRUE(manager_.GetFrameCore()->IsImageShown());
    // The LUT controls as the shown image has them, for the comparison after coming back to it.
    const std::string shownControls = bars_.LutControls();
    ASSERT_NE(bars_.edits[ID_LUT_WINEDIT], "") << "the image's window is shown";

    Change(path, row.since);
    // The id that the scan gave the file, looked up by its name.
    const int id = IdOf(shared.filename().string());
    // If the selection blocked on the path, as a FIFO with no writer would, the assertion fails
    // instead of the test hanging.
    ASSERT_TRUE(TestSupport::ReturnsWithoutWaitingOn(path, [&] { Select(id); }));
    // For the two rows whose status is empty, the text is the file name alone.
    EXPECT_EQ(std::string(bars_.information.GetString()), shared.filename().string() + row.status);
    EXPECT_EQ(bars_.LutControls(), "/ | 0/0");
    EXPECT_FALSE(manager_.GetFrameCore()->IsImageShown());
    // Tells a file whose header was read but whose picture was not apart from one that could not
    // be loaded or decoded at all.
    EXPECT_EQ(right_.header.rows > 0, row.headerShown);
    EXPECT_TRUE(shown_.empty()) << shown_.front();

    ASSERT_EQ(Select(IdOf("a-normal.dcm")), S_OK);
    EXPECT_TRUE(manager_.GetFrameCore()->IsImageShown());
    // rfind with position 0 is a prefix check: the status starts with the name, the frame count
    // and the level.
    EXPECT_EQ(std::string(bars_.information.GetString()).rfind("a-normal.dcm   Frame: 1/1   L: ", 0), 0u)
        << bars_.information;
    EXPECT_EQ(bars_.LutControls(), shownControls);
    std::error_code ignored;  // the folder's removal needs the file readable again
    // The error code overload does not throw, which matters where the path is gone or is now a
    // folder.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
}

// Each suffix begins with three spaces, which separate it from the file name in the status text.
constexpr const char* kUnsupportedSyntax = "   Picture cannot be shown: unsupported transfer syntax";
constexpr const char* kLoadFails = "   File cannot be shown: Err loading file";
constexpr const char* kHeaderFails = "   File cannot be shown: Err decoding header";
// Frame 0 runs past the end of the file, which the image view says in its own words.
constexpr const char* kFramePastTheEnd = "   Picture cannot be shown: frame runs past the end of the file";

// Rows whose header is read but whose picture is not show the header; rows whose load or header
// decoding fails do not.
INSTANTIATE_TEST_SUITE_P(
    Files, UnshownFile,
    testing::Values(
        UnshownFileRow{"Colour", "jpeg-lossy/SC_rgb_jpeg_dcmtk.dcm", SinceTheScan::Unchanged, kUnsupportedSyntax, true},
        // The header reader reads explicit VR little endian: the data set after the file meta group fails.
        UnshownFileRow{"BigEndian", "pydicom/MR_small_bigendian.dcm", SinceTheScan::Unchanged, kHeaderFails, false},
        UnshownFileRow{"Lossy", "jpeg-lossy/JPEG-lossy.dcm", SinceTheScan::Unchanged, kUnsupportedSyntax, true},
        UnshownFileRow{"LossyExtended", "jpeg-lossy/JPGExtended.dcm", SinceTheScan::Unchanged, kUnsupportedSyntax,
                       true},
        UnshownFileRow{"LosslessSelectionValueOtherThanOne", "jpeg-lossless/JPEGLossless_1s_1f_u_16_12.dcm",
                       SinceTheScan::Unchanged, kUnsupportedSyntax, true},
        UnshownFileRow{"TruncatedInTheSharedFiles", "pydicom/MR_truncated.dcm", SinceTheScan::Unchanged,
                       kFramePastTheEnd, true},
        UnshownFileRow{"CutInItsPixelData", "pydicom/MR_small.dcm", SinceTheScan::CutInItsPixelData, kFramePastTheEnd,
                       true},
        UnshownFileRow{"CutInItsHeader", "pydicom/MR_small.dcm", SinceTheScan::CutInItsHeader, kHeaderFails, false},
        // An empty file reads as an empty data set, in which the frame layout finds nothing.
        UnshownFileRow{"Emptied", "pydicom/MR_small.dcm", SinceTheScan::Emptied,
                       "   Picture cannot be shown: dicom item not found", false},
        UnshownFileRow{"Deleted", "pydicom/MR_small.dcm", SinceTheScan::Deleted, kLoadFails, false},
        UnshownFileRow{"ReplacedByAFolder", "pydicom/MR_small.dcm", SinceTheScan::ReplacedByFolder, kLoadFails, false},
        UnshownFileRow{"ReplacedByAFifo", "pydicom/MR_small.dcm", SinceTheScan::ReplacedByFifo, kLoadFails, false},
        UnshownFileRow{"MadeUnreadable", "pydicom/MR_small.dcm", SinceTheScan::MadeUnreadable, kLoadFails, false},
        UnshownFileRow{"ReportKeepsItsName", "dose-reports/ESR_non-dose.dcm", SinceTheScan::Unchanged, "", true},
        UnshownFileRow{"DicomdirKeepsItsName", "dicomdir/DICOMDIR", SinceTheScan::Unchanged, "", true}),
    [](const testing::TestParamInfo<UnshownFileRow>& info) { return std::string(info.param.name); });

}  // namespace
