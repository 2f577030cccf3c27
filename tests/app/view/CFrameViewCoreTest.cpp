// The image view core on small synthetic files: display, frame and loop stepping, window and level.
#include "app/command/CCmdCine.h"
#include "app/command/CCmdLut.h"
#include "app/command/CCmdZoom.h"
#include "app/command/CommandIds.h"
#include "app/folder/CDicomImageFile.h"
#include "app/folder/CReportFile.h"
#include "app/ui/CBarMgr.h"
#include "app/utility/ResultCodes.h"
#include "app/view/CCineLoopTimer.h"
#include "app/view/CCineLoopTimerThread.h"
#include "app/view/CFrameViewCore.h"
#include "app/view/CineLoopMessages.h"
#include "app/view/IFrameViewWindow.h"
#include "app/view/StatusTexts.h"
#include "platform/CThreadMessageQueue.h"
#include "platform/PlatformSinks.h"
#include "platform/ThreadMessageQueues.h"
#include "support/DicomPixelData.h"
#include "support/FileRewriter.h"
#include "support/OpenDescriptors.h"
#include "support/PatternImage.h"
#include "support/RenderedFrame.h"
#include "support/SyntheticImage.h"

#include "RecordingFrameBars.h"
#include "../UiThreadQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace ViewManagement {
namespace {

namespace fs = std::filesystem;
using FolderManagement::CDicomImageFile;

class CountingWindow : public IFrameViewWindow {
public:
    void ShowWindow() override {}
    void Redraw() override { ++redraws; }
    void TakeFocus() override {}
    void ShowCineBar() override { cineBarShown = true; }
    void HideCineBar() override { cineBarShown = false; }
    void SetCineSpeedPos(int position) override { speedPosition = position; }

    int redraws = 0;
    bool cineBarShown = false;
    int speedPosition = -1;
};

class FrameViewCoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("frame-core-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        UI::CBarMgr::SetFrameBars(&bars_);
        core_.SetWindow(&window_);
    }
    void TearDown() override
    {
        if (file_)
            file_->DetachAllViews();
        UI::CBarMgr::SetFrameBars(nullptr);
        fs::remove_all(folder_);
    }

    // A native image of the given frames, 16 rows by 9 columns, each frame a constant value.
    static void WriteNative(const fs::path& path, unsigned frames, const char* center = nullptr,
                            const char* width = nullptr)
    {
        TestSupport::SyntheticHeader header;
        header.rows = 16;
        header.columns = 9;
        header.windowCenter = center;
        header.windowWidth = width;
        std::vector<std::vector<BYTE>> pixels;
        for (unsigned frame = 0; frame < frames; ++frame)
            pixels.push_back(TestSupport::SampleBytes(std::vector<unsigned>(16 * 9, frame * 1000), 16));
        EXPECT_TRUE(TestSupport::WriteNativeImage(path.string(), header, pixels));
    }

    CDicomImageFile& Open(unsigned frames, const char* center = nullptr, const char* width = nullptr)
    {
        WriteNative(Path(), frames, center, width);
        return Attach();
    }

    // The same image with each frame a JPEG lossless stream of one fragment.
    CDicomImageFile& OpenCompressed(unsigned frames)
    {
        TestSupport::SyntheticHeader header;
        header.rows = 16;
        header.columns = 9;
        std::vector<std::vector<std::vector<BYTE>>> fragments;
        for (unsigned frame = 0; frame < frames; ++frame) {
            const std::vector<BYTE> samples = TestSupport::SampleBytes(std::vector<unsigned>(16 * 9, frame * 1000), 16);
            fragments.push_back({TestSupport::EncodeLosslessFrame(samples, 9, 16, 16)});
        }
        EXPECT_TRUE(TestSupport::WriteEncapsulatedImage(Path().string(), header, fragments));
        return Attach();
    }

    fs::path Path() const { return folder_ / "image.dcm"; }

    // The file object of the file, its header loaded: the header view loads a file before the image view
    // reads it.
    static std::unique_ptr<CDicomImageFile> Loaded(const fs::path& path)
    {
        auto file = std::make_unique<CDicomImageFile>();
        file->SetPath(path.string());
        file->SetName(path.filename().string());
        EXPECT_EQ(file->Load(), S_OK);
        return file;
    }

    CDicomImageFile& Attach()
    {
        file_ = Loaded(Path());
        file_->AttachView(&core_);
        file_->UpdateViews();
        return *file_;
    }

    HRESULT Cine(int operation, int value = 300)
    {
        Command::CCmdCine command;
        command.operation = operation;
        command.value = value;
        return core_.OnCine(&command);
    }

    // A move of a window slider, as the ribbon sends it: both sliders' positions.
    HRESULT Sliders(int level, int width)
    {
        Command::CCmdLut command;
        command.operation = Command::CCmdLut::kSet;
        command.level = level;
        command.width = width;
        return core_.OnLut(&command);
    }

    void GoTo(int frame)
    {
        Cine(Command::CCmdCine::kFirst);
        for (int i = 0; i < frame; ++i)
            Cine(Command::CCmdCine::kNext);
        ASSERT_EQ(core_.GetCurrentFrame(), frame);
    }

    // The messages posted to the cine thread, oldest first; the queue is emptied.
    std::vector<ThreadMessage> PostedToTheCineThread() { return TakeMessages(*cinePosts_); }

    fs::path folder_;
    TestSupport::RecordingFrameBars bars_;
    CountingWindow window_;
    // The cine thread never runs: what the core has it do stays in this queue.
    const std::shared_ptr<CThreadMessageQueue> cinePosts_ = std::make_shared<CThreadMessageQueue>();
    CFrameViewCore core_{std::make_unique<CCineLoopTimer>(nullptr, [this] {
        auto thread = std::make_unique<CCineLoopTimerThread>();
        ThreadMessageQueues::Install(thread->GetThreadId(), cinePosts_);
        return thread;
    })};
    std::unique_ptr<CDicomImageFile> file_;
};

TEST_F(FrameViewCoreTest, ShowsFrameZeroFittedWithTheStatusLine)
{
    Open(10);
    EXPECT_TRUE(core_.IsImageShown());
    EXPECT_EQ(core_.GetCurrentFrame(), 0);
    EXPECT_EQ(core_.GetFrameCount(), 10u);
    EXPECT_EQ(core_.GetBitmapWidth(), 16) << "9 columns round up to a multiple of 8";
    EXPECT_EQ(core_.GetFrameWidth(), 9u);
    EXPECT_TRUE(core_.GetLayout().IsFit());
    EXPECT_TRUE(window_.cineBarShown);
    EXPECT_EQ(core_.GetLoopFirst(), 0);
    EXPECT_EQ(core_.GetLoopLast(), 9);
    EXPECT_STREQ(bars_.information, "image.dcm   Frame: 1/10   L: 0  W: 65536");
    EXPECT_STREQ(bars_.edits[ID_LUT_WINEDIT], "65536");
    EXPECT_EQ(bars_.sliders[ID_LUT_WINSLIDER], 65536);
}

TEST_F(FrameViewCoreTest, SingleFrameImageIgnoresCineCommands)
{
    Open(1);
    EXPECT_FALSE(window_.cineBarShown);
    EXPECT_EQ(Cine(Command::CCmdCine::kNext), S_OK);
    EXPECT_EQ(core_.GetCurrentFrame(), 0);
    EXPECT_STREQ(bars_.information, "image.dcm   Frame: 1/1   L: 0  W: 65536");
}

struct StepCase {
    const char* label;
    int from;
    int operation;
    int expected;
};

class FrameStepping : public FrameViewCoreTest, public testing::WithParamInterface<StepCase> {};

TEST_P(FrameStepping, MovesAndWrapsAround)
{
    const StepCase& c = GetParam();
    Open(10);
    GoTo(c.from);
    EXPECT_EQ(Cine(c.operation), S_OK);
    EXPECT_EQ(core_.GetCurrentFrame(), c.expected);
    CString expected;
    expected.Format("image.dcm   Frame: %d/10", c.expected + 1);
    EXPECT_EQ(std::string(bars_.information).rfind(expected.str(), 0), 0u) << bars_.information;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FrameStepping,
    testing::Values(StepCase{"NextOnLastWraps", 9, Command::CCmdCine::kNext, 0},
                    StepCase{"PreviousOnFirstWraps", 0, Command::CCmdCine::kPrevious, 9},
                    StepCase{"Next", 3, Command::CCmdCine::kNext, 4},
                    StepCase{"Previous", 3, Command::CCmdCine::kPrevious, 2},
                    StepCase{"First", 6, Command::CCmdCine::kFirst, 0},
                    StepCase{"Last", 2, Command::CCmdCine::kLast, 9}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.label; });

TEST_F(FrameViewCoreTest, TicksRunThroughTheLoop)
{
    Open(10);
    GoTo(3);
    Cine(Command::CCmdCine::kLoopStart);
    GoTo(5);
    Cine(Command::CCmdCine::kLoopEnd);
    ASSERT_EQ(core_.GetLoopFirst(), 3);
    ASSERT_EQ(core_.GetLoopLast(), 5);
    GoTo(3);
    std::vector<int> shown;
    for (int tick = 0; tick < 4; ++tick) {
        Cine(Command::CCmdCine::kTick);
        shown.push_back(core_.GetCurrentFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{4, 5, 3, 4}));
    GoTo(8);
    Cine(Command::CCmdCine::kTick);
    EXPECT_EQ(core_.GetCurrentFrame(), 3);
}

TEST_F(FrameViewCoreTest, LoopEndsStayInsideTheImage)
{
    Open(10);
    GoTo(9);
    Cine(Command::CCmdCine::kLoopStart);
    EXPECT_EQ(core_.GetLoopFirst(), 8);
    EXPECT_EQ(core_.GetLoopLast(), 9);
    Cine(Command::CCmdCine::kLoopAll);
    GoTo(0);
    Cine(Command::CCmdCine::kLoopEnd);
    EXPECT_EQ(core_.GetLoopFirst(), 0);
    EXPECT_EQ(core_.GetLoopLast(), 1);
}

struct LutCase {
    const char* label;
    unsigned start, width;
    int expectedStart, expectedWidth;
};

class LutClamping : public FrameViewCoreTest, public testing::WithParamInterface<LutCase> {};

TEST_P(LutClamping, KeepsTheWindowInsideTheTable)
{
    const LutCase& c = GetParam();
    Open(2);
    EXPECT_EQ(core_.ApplyLut(c.start, c.width, true), S_OK);
    int start = 0, width = 0, minimum = 0;
    ASSERT_EQ(file_->GetWindow(&start, &width, &minimum), S_OK);
    EXPECT_EQ(start, c.expectedStart);
    EXPECT_EQ(width, c.expectedWidth);
}

INSTANTIATE_TEST_SUITE_P(Examples, LutClamping,
                         testing::Values(LutCase{"EndPastTheTable", 65000, 2000, 63536, 2000},
                                         LutCase{"BelowTheMinimumWidth", 0, 100, 0, 300},
                                         LutCase{"WiderThanTheTable", 0, 70000, 0, 65536}),
                         [](const testing::TestParamInfo<LutCase>& info) { return info.param.label; });

struct DragCase {
    const char* label;
    int width;
    int dx, dy;
    int expectedWidthChange, expectedStartChange;
};

class WindowLevelDrag : public FrameViewCoreTest, public testing::WithParamInterface<DragCase> {};

TEST_P(WindowLevelDrag, ScalesMotionByTheWindowWidth)
{
    const DragCase& c = GetParam();
    Open(2);
    ASSERT_EQ(core_.ApplyLut(10000, static_cast<unsigned>(c.width), true), S_OK);
    ASSERT_EQ(core_.BeginWindowLevel(0, 100, 100), S_OK);
    ASSERT_EQ(core_.MoveWindowLevel(0, 100 + c.dx, 100 + c.dy), S_OK);
    int start = 0, width = 0, minimum = 0;
    ASSERT_EQ(file_->GetWindow(&start, &width, &minimum), S_OK);
    EXPECT_EQ(width - c.width, c.expectedWidthChange);
    EXPECT_EQ(start - 10000, c.expectedStartChange);
}

INSTANTIATE_TEST_SUITE_P(Examples, WindowLevelDrag,
                         testing::Values(DragCase{"OnePercentOfTheWidth", 1000, -10, 0, 100, 0},
                                         DragCase{"AtLeastThreePerPixel", 300, -10, 0, 30, 0},
                                         DragCase{"AtMostFiftyPerPixel", 10000, -10, 0, 500, 0},
                                         DragCase{"RightNarrows", 1000, 10, 0, -100, 0},
                                         DragCase{"DownRaisesTheStart", 1000, 0, 10, 0, 50}),
                         [](const testing::TestParamInfo<DragCase>& info) { return info.param.label; });

TEST_F(FrameViewCoreTest, MiddleDoubleClickRestoresTheDefaultWindow)
{
    Open(2, "20000", "4000");
    int start = 0, width = 0, minimum = 0;
    ASSERT_EQ(file_->GetWindow(&start, &width, &minimum), S_OK);
    const int defaultStart = start, defaultWidth = width;
    ASSERT_EQ(core_.ApplyLut(100, 1000, true), S_OK);
    EXPECT_EQ(core_.ResetLut(), S_OK);
    ASSERT_EQ(file_->GetWindow(&start, &width, &minimum), S_OK);
    EXPECT_EQ(start, defaultStart);
    EXPECT_EQ(width, defaultWidth);
}

// The file's own window as the controls show it, a slider moved from there, and Reset.
struct FileWindowCase {
    const char* label;
    const char* center;
    const char* width;
    const char* shown;
    const char* status;
    int level, window;
    const char* moved;
};

class FileWindowShown : public FrameViewCoreTest, public testing::WithParamInterface<FileWindowCase> {};

// The status bar and the edit boxes show the window the picture uses; a slider that cannot reach it shows its
// nearest position. A slider moved sets a window the sliders reach, at least the minimum width wide, and Reset
// gives the file's own window back.
TEST_P(FileWindowShown, WhereTheFilePutsItAndBackAfterReset)
{
    const FileWindowCase& c = GetParam();
    Open(2, c.center, c.width);
    EXPECT_EQ(bars_.LutControls(), c.shown);
    EXPECT_STREQ(bars_.information, c.status);
    ASSERT_EQ(Sliders(c.level, c.window), S_OK);
    EXPECT_EQ(bars_.LutControls(), c.moved);
    Command::CCmdLut reset;
    reset.operation = Command::CCmdLut::kReset;
    ASSERT_EQ(core_.OnLut(&reset), S_OK);
    EXPECT_EQ(bars_.LutControls(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FileWindowShown,
    testing::Values(FileWindowCase{"StartingBelowZero", "100", "1000", "-400/1000 | 0/1000",
                                   "image.dcm   Frame: 1/2   L: -400  W: 1000", 0, 1200, "0/1200 | 0/1200"},
                    FileWindowCase{"EndingPastTheTop", "65000", "2000", "64000/2000 | 64000/2000",
                                   "image.dcm   Frame: 1/2   L: 64000  W: 2000", 64000, 2100, "63436/2100 | 63436/2100"},
                    FileWindowCase{"NarrowerThanTheMinimum", "1000", "80", "960/80 | 960/80",
                                   "image.dcm   Frame: 1/2   L: 960  W: 80", 960, 100, "960/300 | 960/300"},
                    // Beyond the range of a float: far wider than the samples, narrowed to 2^28 with every sample
                    // mid grey; and far above them.
                    FileWindowCase{"WidthOf1e39", "40", "1e39", "-134217727/268435456 | 0/65536",
                                   "image.dcm   Frame: 1/2   L: -134217727  W: 268435456", 0, 1200,
                                   "0/1200 | 0/1200"},
                    FileWindowCase{"CentreAndWidthOf1e39", "1e39", "1e39", "65536/268435456 | 65536/65536",
                                   "image.dcm   Frame: 1/2   L: 65536  W: 268435456", 0, 1200,
                                   "0/1200 | 0/1200"}),
    [](const testing::TestParamInfo<FileWindowCase>& info) { return info.param.label; });

TEST_F(FrameViewCoreTest, RefusesWindowsForFilesThatAreNotImages)
{
    FolderManagement::CReportFile report;
    report.AttachView(&core_);
    EXPECT_EQ(core_.ApplyLut(100, 1000, true), Utility::E_UNSUPPORTED_UPDATER);
    EXPECT_EQ(core_.Update(nullptr), Utility::E_UNSUPPORTED_UPDATER);
    EXPECT_FALSE(core_.IsImageShown());
    report.DetachAllViews();
    Command::CCmdZoom zoom;
    EXPECT_EQ(core_.OnZoom(&zoom), E_FAIL) << "no bitmap yet";
}

// How the core's update after a shown multi-frame image fails.
enum class FailedUpdate {
    AnotherImageWithoutAPicture,
    NotAnImage,
    NoFile,
    // The core is given a file to show that is not an image while the image stays its attached file.
    NotAnImageWhileTheImageStaysAttached
};

struct FailedUpdateCase {
    const char* name;
    FailedUpdate update;
    HRESULT result;
    // The status bar after the failed update, and still after every frame step and cine tick.
    const char* status;
};

void PrintTo(const FailedUpdateCase& c, std::ostream* out)
{
    *out << c.name;
}

class AfterAFailedUpdate : public FrameViewCoreTest, public testing::WithParamInterface<FailedUpdateCase> {
protected:
    void TearDown() override
    {
        report_.DetachAllViews();
        if (other_)
            other_->DetachAllViews();
        FrameViewCoreTest::TearDown();
    }

    HRESULT FailUpdate(FailedUpdate update)
    {
        switch (update) {
        case FailedUpdate::AnotherImageWithoutAPicture:
            WriteNative(folder_ / "cut.dcm", 10);
            other_ = Loaded(folder_ / "cut.dcm");
            fs::resize_file(folder_ / "cut.dcm", other_->GetFrameOffsets()[0]);  // its frames are gone
            return UpdateFrom(*other_);
        case FailedUpdate::NotAnImage: return UpdateFrom(report_);
        case FailedUpdate::NoFile:
            file_->DetachView(&core_);
            return core_.Update(nullptr);
        case FailedUpdate::NotAnImageWhileTheImageStaysAttached: return core_.Update(&report_);
        }
        return S_OK;
    }

    // The core leaves the image for the source, as the view manager moves it from one file to the next.
    HRESULT UpdateFrom(CViewUpdater& source)
    {
        file_->DetachView(&core_);
        source.AttachView(&core_);
        return core_.Update(nullptr);
    }

    FolderManagement::CReportFile report_;
    std::unique_ptr<CDicomImageFile> other_;
};

// A failed update forgets the frames of the image shown before: the core counts no frame, and no frame step
// or cine tick shows a frame of that image or tries one of the file the update failed on.
TEST_P(AfterAFailedUpdate, NoStepOrTickReachesAFrameOfTheImageBefore)
{
    const FailedUpdateCase& c = GetParam();
    Open(10);
    GoTo(3);
    EXPECT_EQ(FailUpdate(c.update), c.result);
    EXPECT_EQ(core_.GetFrameCount(), 0u);
    EXPECT_STREQ(bars_.information, c.status);
    const int frame = core_.GetCurrentFrame();
    const std::pair<int, const char*> operations[] = {
        {Command::CCmdCine::kNext, "Next"}, {Command::CCmdCine::kPrevious, "Previous"},
        {Command::CCmdCine::kFirst, "First"}, {Command::CCmdCine::kLast, "Last"}, {Command::CCmdCine::kTick, "Tick"}};
    for (const auto& [operation, name] : operations) {
        EXPECT_EQ(Cine(operation), S_OK) << name;
        EXPECT_EQ(core_.GetCurrentFrame(), frame) << name;
        EXPECT_FALSE(core_.IsImageShown()) << name;
        EXPECT_FALSE(core_.Paint(200, 200).copy) << name;
        EXPECT_STREQ(bars_.information, c.status) << name;
    }
}

// The L and W sliders moved while no picture is shown go back to 0, as the edit boxes show no window.
TEST_P(AfterAFailedUpdate, WindowSlidersMovedGoBackToNoWindow)
{
    const FailedUpdateCase& c = GetParam();
    Open(10);
    FailUpdate(c.update);
    ASSERT_EQ(bars_.LutControls(), "/ | 0/0");
    const std::pair<int, int> moves[] = {{20000, 0}, {20000, 30000}, {0, 30000}, {0, 0}};
    for (const auto& [level, window] : moves) {
        bars_.SetSliderPos(ID_LUT_LEVSLIDER, level);
        bars_.SetSliderPos(ID_LUT_WINSLIDER, window);
        Command::CCmdLut command;
        command.operation = Command::CCmdLut::kSet;
        command.level = level;
        command.width = window;
        core_.OnLut(&command);
        EXPECT_EQ(bars_.LutControls(), "/ | 0/0") << level << "/" << window;
        EXPECT_FALSE(core_.IsImageShown());
    }
}

// The core writes no status for a file that is not an image, or for none: the view manager writes the file's
// name, or clears the text, before it updates the core. Here the text of the frame shown before stays.
constexpr const char* kFrameShownBefore = "image.dcm   Frame: 4/10   L: 0  W: 65536";

INSTANTIATE_TEST_SUITE_P(
    Updates, AfterAFailedUpdate,
    testing::Values(FailedUpdateCase{"AnotherImageWithoutAPicture", FailedUpdate::AnotherImageWithoutAPicture,
                                     E_INVALIDARG, "cut.dcm   Picture cannot be shown: frame runs past the end of the file"},
                    FailedUpdateCase{"NotAnImage", FailedUpdate::NotAnImage, Utility::E_UNSUPPORTED_UPDATER,
                                     kFrameShownBefore},
                    FailedUpdateCase{"NoFile", FailedUpdate::NoFile, E_FAIL, kFrameShownBefore},
                    FailedUpdateCase{"NotAnImageWhileTheImageStaysAttached",
                                     FailedUpdate::NotAnImageWhileTheImageStaysAttached, Utility::E_UNSUPPORTED_UPDATER,
                                     kFrameShownBefore}),
    [](const testing::TestParamInfo<FailedUpdateCase>& info) { return std::string(info.param.name); });

TEST_F(FrameViewCoreTest, AFrameThatCannotBeShownStopsTheLoop)
{
    Open(10);
    fs::resize_file(folder_ / "image.dcm", 400);  // the frames are gone
    EXPECT_TRUE(FAILED(Cine(Command::CCmdCine::kNext)));
    EXPECT_EQ(core_.GetCurrentFrame(), -1);
}

// What the status bar and the LUT controls show: no picture, the status text given.
void ExpectNoPicture(const CFrameViewCore& core, const TestSupport::RecordingFrameBars& bars, const char* status)
{
    EXPECT_FALSE(core.IsImageShown());
    EXPECT_FALSE(const_cast<CFrameViewCore&>(core).Paint(200, 200).copy) << "a stale frame is drawn";
    EXPECT_EQ(std::string(bars.information), status);
    EXPECT_EQ(bars.LutControls(), "/ | 0/0");
}

// A frame that cannot be read when it is shown, in a file that has not changed since it was loaded: a native
// file that ends after its third frame, or a JPEG lossless file whose fourth frame's stream is spoilt.
struct UnreadableFrameCase {
    const char* name;
    bool compressed;
    int operation;
    const char* status;
};

void PrintTo(const UnreadableFrameCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnreadableFrame : public FrameViewCoreTest, public testing::WithParamInterface<UnreadableFrameCase> {
protected:
    // Ten frames of which the fourth (index 3) cannot be read; loaded as the file now is.
    void OpenWithUnreadableFourthFrame(bool compressed)
    {
        CDicomImageFile& written = compressed ? OpenCompressed(10) : Open(10);
        const std::uint64_t fourth = written.GetFrameOffsets()[3];
        const std::uint32_t length = written.GetFrameSizes()[3];
        written.DetachAllViews();
        if (compressed) {
            std::fstream stream(Path(), std::ios::binary | std::ios::in | std::ios::out);
            stream.seekp(static_cast<std::streamoff>(fourth));
            const std::string spoilt(length, '\x5A');
            stream.write(spoilt.data(), static_cast<std::streamsize>(spoilt.size()));
        } else {
            fs::resize_file(Path(), fourth);
        }
        Attach();
    }
};

// The frame is not shown: no picture (the window paints black rather than a stale frame), the status bar says
// which frame and why, the LUT controls show no window and the cine stops.
TEST_P(UnreadableFrame, ShowsNoPictureAndSaysWhichFrameAndWhy)
{
    const UnreadableFrameCase& c = GetParam();
    const PlatformSinks::MessageBoxSink previous =
        PlatformSinks::SetMessageBoxSink([](const std::string&, UINT) { return IDOK; });
    OpenWithUnreadableFourthFrame(c.compressed);
    ASSERT_TRUE(core_.IsImageShown());
    GoTo(2);
    const HRESULT result = Cine(c.operation);
    PlatformSinks::SetMessageBoxSink(previous);
    EXPECT_EQ(result, c.compressed ? Utility::E_FRAME_DECODING : E_INVALIDARG);
    EXPECT_EQ(core_.GetCurrentFrame(), -1);
    ExpectNoPicture(core_, bars_, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFrame,
    testing::Values(
        UnreadableFrameCase{"NativeStep", false, Command::CCmdCine::kNext,
                            "image.dcm   Frame 4 cannot be shown: frame runs past the end of the file"},
        UnreadableFrameCase{"NativeTick", false, Command::CCmdCine::kTick,
                            "image.dcm   Frame 4 cannot be shown: frame runs past the end of the file"},
        UnreadableFrameCase{"CompressedStep", true, Command::CCmdCine::kNext,
                            "image.dcm   Frame 4 cannot be shown: err in frame decoding"},
        UnreadableFrameCase{"CompressedTick", true, Command::CCmdCine::kTick,
                            "image.dcm   Frame 4 cannot be shown: err in frame decoding"}),
    [](const testing::TestParamInfo<UnreadableFrameCase>& info) { return std::string(info.param.name); });

// What the user does with the window while no picture is shown.
struct NoPictureWindowRequest {
    const char* name;
    void (*make)(CFrameViewCore& core, TestSupport::RecordingFrameBars& bars);
};

void PrintTo(const NoPictureWindowRequest& request, std::ostream* out)
{
    *out << request.name;
}

// A move of a window slider as the ribbon sends it: the positions of both sliders once the one given is moved.
void MoveSlider(CFrameViewCore& core, TestSupport::RecordingFrameBars& bars, UINT slider, int position)
{
    bars.SetSliderPos(slider, position);
    Command::CCmdLut command;
    command.operation = Command::CCmdLut::kSet;
    command.level = bars.GetSliderPos(ID_LUT_LEVSLIDER);
    command.width = bars.GetSliderPos(ID_LUT_WINSLIDER);
    core.OnLut(&command);
}

const NoPictureWindowRequest kNoPictureWindowRequests[] = {
    {"WidthSliderThenLevelSlider",
     [](CFrameViewCore& core, TestSupport::RecordingFrameBars& bars) {
         MoveSlider(core, bars, ID_LUT_WINSLIDER, 30000);
         MoveSlider(core, bars, ID_LUT_LEVSLIDER, 29298);
     }},
    {"LevelSliderThenWidthSlider",
     [](CFrameViewCore& core, TestSupport::RecordingFrameBars& bars) {
         MoveSlider(core, bars, ID_LUT_LEVSLIDER, 500);
         MoveSlider(core, bars, ID_LUT_WINSLIDER, 40000);
     }},
    {"MiddleButtonDrag",
     [](CFrameViewCore& core, TestSupport::RecordingFrameBars&) {
         core.BeginWindowLevel(0, 100, 100);
         core.MoveWindowLevel(0, 60, 160);
         core.EndWindowLevel(40, 200);
     }},
};

class NoPictureShown : public FrameViewCoreTest, public testing::WithParamInterface<NoPictureWindowRequest> {};

// A native cine of 40 frames cut behind its third frame, at a window the user set: Last cannot show frame 40.
// What the user then does with the window sets none, the controls go on showing no window, and First shows
// frame 1 at the window it had before Last, as a viewer started on the file shows it through that window.
TEST_P(NoPictureShown, WindowRequestsSetNoWindowAndTheNextPictureShowsTheOneItHad)
{
    const TestSupport::PatternImage cine{64, 64, 40};
    ASSERT_TRUE(cine.Write(Path().string()));
    const std::uint64_t fourth = Loaded(Path())->GetFrameOffsets()[3];
    fs::resize_file(Path(), fourth);
    Attach();
    ASSERT_TRUE(core_.IsImageShown());
    MoveSlider(core_, bars_, ID_LUT_WINSLIDER, 6000);
    MoveSlider(core_, bars_, ID_LUT_LEVSLIDER, 12000);
    CDicomImageFile::Window before;
    int minimum = 0;
    ASSERT_EQ(file_->GetWindow(&before.start, &before.width, &minimum), S_OK);
    ASSERT_EQ(before.start, 12000);
    ASSERT_EQ(before.width, 6000);

    ASSERT_EQ(Cine(Command::CCmdCine::kLast), E_INVALIDARG);
    ExpectNoPicture(core_, bars_, "image.dcm   Frame 40 cannot be shown: frame runs past the end of the file");
    GetParam().make(core_, bars_);
    ExpectNoPicture(core_, bars_, "image.dcm   Frame 40 cannot be shown: frame runs past the end of the file");
    int start = 0, width = 0;
    ASSERT_EQ(file_->GetWindow(&start, &width, &minimum), S_OK);
    EXPECT_EQ(start, before.start);
    EXPECT_EQ(width, before.width);

    ASSERT_EQ(Cine(Command::CCmdCine::kFirst), S_OK);
    EXPECT_TRUE(core_.IsImageShown());
    EXPECT_EQ(std::string(bars_.information), "image.dcm   Frame: 1/40   L: 12000  W: 6000");
    EXPECT_EQ(bars_.LutControls(), "12000/6000 | 12000/6000");
    core_.GetCoreWindow(start, width);
    EXPECT_EQ(start, before.start);
    EXPECT_EQ(width, before.width);
    EXPECT_EQ(TestSupport::ShownPicture(core_), TestSupport::ShownByAFreshLoad(Path().string(), 0, before));
}

INSTANTIATE_TEST_SUITE_P(Requests, NoPictureShown, testing::ValuesIn(kNoPictureWindowRequests),
                         [](const testing::TestParamInfo<NoPictureWindowRequest>& info) {
                             return std::string(info.param.name);
                         });

// A single-frame JPEG lossless file whose only fragment is empty is whole: its picture holds no data, and the
// status bar says so, not that the frame runs past the end of the file.
TEST_F(FrameViewCoreTest, AFrameOfEmptyFragmentsSaysItHoldsNoData)
{
    TestSupport::SyntheticHeader header;
    header.rows = 16;
    header.columns = 9;
    const std::vector<std::vector<BYTE>> emptyFragment{std::vector<BYTE>()};
    ASSERT_TRUE(TestSupport::WriteEncapsulatedImage(Path().string(), header, {emptyFragment}));
    Attach();
    ExpectNoPicture(core_, bars_, "image.dcm   Picture cannot be shown: frame holds no data");
    EXPECT_FALSE(file_->IsWaitingToBeWhole());
}

// The shown file changed on disk since it was loaded (cut short inside its third frame, another image renamed
// or copied over it, or deleted): the next request loads it afresh, and the view shows the file as it is now,
// from its first frame, or says why it cannot. That holds for the requests that show the frame already shown,
// through the window already set, too: Reset at the file's own window, First on the first frame, Last on the
// last, and Play.
enum class Change { Cut, RenamedOver, CopiedOver, Deleted };

struct ChangedFileCase {
    const char* name;
    bool compressed;
    // The frame shown when the file changes.
    int shownFrame;
    Change change;
    // A cine command, kWindowChange for a new window on the shown frame, or kWindowReset.
    int operation;
    HRESULT result;
    const char* status;
    unsigned frameCount;
    unsigned frameWidth;
};

constexpr int kWindowChange = -1;
constexpr int kWindowReset = -2;
// The level slider moved under the full window, whose start every position clamps to.
constexpr int kLevelSliderUnderTheFullWindow = -3;

void PrintTo(const ChangedFileCase& c, std::ostream* out)
{
    *out << c.name;
}

// A native image of the given frames, 20 rows by 12 columns whose frame i is the constant
// 7000 + i, renamed over the path.
void RenameImageOver(const fs::path& path, unsigned frames)
{
    TestSupport::SyntheticHeader header;
    header.rows = 20;
    header.columns = 12;
    std::vector<std::vector<BYTE>> pixels;
    for (unsigned frame = 0; frame < frames; ++frame)
        pixels.push_back(TestSupport::SampleBytes(std::vector<unsigned>(20 * 12, 7000 + frame), 16));
    const fs::path written = path.string() + ".part";
    ASSERT_TRUE(TestSupport::WriteNativeImage(written.string(), header, pixels));
    fs::rename(written, path);
}

class ChangedShownFile : public FrameViewCoreTest, public testing::WithParamInterface<ChangedFileCase> {
protected:
    void MakeChange(Change change, const CDicomImageFile& file)
    {
        switch (change) {
        case Change::Cut: fs::resize_file(Path(), file.GetFrameOffsets()[3] - 1); break;
        case Change::RenamedOver: RenameImageOver(Path(), 4); break;
        case Change::CopiedOver: {
            const fs::path other = folder_ / "other.dcm";
            RenameImageOver(other, 4);
            ASSERT_TRUE(TestSupport::FileRewriter::CopyOver(Path(), codec_test::ReadFileBytes(other.string())));
            break;
        }
        case Change::Deleted: fs::remove(Path()); break;
        }
    }

    HRESULT Request(int operation)
    {
        if (operation == kWindowChange)
            return core_.ApplyLut(1000, 5000, true);
        if (operation == kWindowReset) {
            Command::CCmdLut reset;
            reset.operation = Command::CCmdLut::kReset;
            return core_.OnLut(&reset);
        }
        if (operation == kLevelSliderUnderTheFullWindow)
            return Sliders(5, 65536);
        return Cine(operation);
    }
};

TEST_P(ChangedShownFile, IsLoadedAfreshAtTheNextRequest)
{
    const ChangedFileCase& c = GetParam();
    CDicomImageFile& file = c.compressed ? OpenCompressed(10) : Open(10);
    GoTo(c.shownFrame);
    MakeChange(c.change, file);

    EXPECT_EQ(Request(c.operation), c.result);
    EXPECT_EQ(core_.GetFrameCount(), c.frameCount);
    // No descriptor is left on a version of the file that is gone.
    EXPECT_EQ(TestSupport::DeletedFileDescriptors(), 0u);
    if (c.frameCount == 0) {
        EXPECT_EQ(core_.GetCurrentFrame(), -1);
        ExpectNoPicture(core_, bars_, c.status);
        return;
    }
    EXPECT_TRUE(core_.IsImageShown());
    EXPECT_EQ(core_.GetCurrentFrame(), 0);
    EXPECT_EQ(core_.GetFrameWidth(), c.frameWidth);
    EXPECT_EQ(std::string(bars_.information), c.status);
    EXPECT_EQ(bars_.LutControls(), "0/65536 | 0/65536");
    EXPECT_FALSE(file.HasChangedOnDisk());
    EXPECT_EQ(core_.GetCineTimer()->IsPlaying(), c.operation == Command::CCmdCine::kPlay);
    if (c.change != Change::Cut)
        return;
    // The cut file loaded afresh still lays out ten frames: the second is whole, the third is not.
    EXPECT_EQ(Cine(Command::CCmdCine::kNext), S_OK);
    EXPECT_EQ(Cine(Command::CCmdCine::kNext), E_INVALIDARG);
    ExpectNoPicture(core_, bars_, "image.dcm   Frame 3 cannot be shown: frame runs past the end of the file");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedShownFile,
    testing::Values(
        ChangedFileCase{"NativeCutStep", false, 2, Change::Cut, Command::CCmdCine::kNext, S_OK,
                        "image.dcm   Frame: 1/10   L: 0  W: 65536", 10, 9},
        ChangedFileCase{"NativeCutTick", false, 2, Change::Cut, Command::CCmdCine::kTick, S_OK,
                        "image.dcm   Frame: 1/10   L: 0  W: 65536", 10, 9},
        ChangedFileCase{"NativeCutWindowChange", false, 2, Change::Cut, kWindowChange, S_OK,
                        "image.dcm   Frame: 1/10   L: 0  W: 65536", 10, 9},
        ChangedFileCase{"NativeCutReset", false, 2, Change::Cut, kWindowReset, S_OK,
                        "image.dcm   Frame: 1/10   L: 0  W: 65536", 10, 9},
        ChangedFileCase{"CompressedCutStep", true, 2, Change::Cut, Command::CCmdCine::kNext,
                        Utility::E_FRAME_PARAMETERS, "image.dcm   Picture cannot be shown: err in offset table", 0, 0},
        ChangedFileCase{"CompressedCutTick", true, 2, Change::Cut, Command::CCmdCine::kTick,
                        Utility::E_FRAME_PARAMETERS, "image.dcm   Picture cannot be shown: err in offset table", 0, 0},
        ChangedFileCase{"CompressedCutWindowChange", true, 2, Change::Cut, kWindowChange,
                        Utility::E_FRAME_PARAMETERS, "image.dcm   Picture cannot be shown: err in offset table", 0, 0},
        ChangedFileCase{"CompressedCutFirstOnTheFirst", true, 0, Change::Cut, Command::CCmdCine::kFirst,
                        Utility::E_FRAME_PARAMETERS, "image.dcm   Picture cannot be shown: err in offset table", 0, 0},
        ChangedFileCase{"NativeRenamedOverStep", false, 2, Change::RenamedOver, Command::CCmdCine::kNext, S_OK,
                        "image.dcm   Frame: 1/4   L: 0  W: 65536", 4, 12},
        ChangedFileCase{"CompressedRenamedOverTick", true, 2, Change::RenamedOver, Command::CCmdCine::kTick, S_OK,
                        "image.dcm   Frame: 1/4   L: 0  W: 65536", 4, 12},
        ChangedFileCase{"CompressedRenamedOverWindowChange", true, 2, Change::RenamedOver, kWindowChange, S_OK,
                        "image.dcm   Frame: 1/4   L: 0  W: 65536", 4, 12},
        ChangedFileCase{"NativeCopiedOverReset", false, 2, Change::CopiedOver, kWindowReset, S_OK,
                        "image.dcm   Frame: 1/4   L: 0  W: 65536", 4, 12},
        ChangedFileCase{"CompressedCopiedOverReset", true, 2, Change::CopiedOver, kWindowReset, S_OK,
                        "image.dcm   Frame: 1/4   L: 0  W: 65536", 4, 12},
        ChangedFileCase{"NativeCopiedOverFirstOnTheFirst", false, 0, Change::CopiedOver, Command::CCmdCine::kFirst,
                        S_OK, "image.dcm   Frame: 1/4   L: 0  W: 65536", 4, 12},
        ChangedFileCase{"CompressedCopiedOverLastOnTheLast", true, 9, Change::CopiedOver, Command::CCmdCine::kLast,
                        S_OK, "image.dcm   Frame: 1/4   L: 0  W: 65536", 4, 12},
        ChangedFileCase{"NativeCopiedOverPlay", false, 2, Change::CopiedOver, Command::CCmdCine::kPlay, S_OK,
                        "image.dcm   Frame: 1/4   L: 0  W: 65536", 4, 12},
        ChangedFileCase{"NativeRenamedOverLevelSliderUnderTheFullWindow", false, 2, Change::RenamedOver,
                        kLevelSliderUnderTheFullWindow, S_OK, "image.dcm   Frame: 1/4   L: 0  W: 65536", 4, 12},
        ChangedFileCase{"CompressedCutLevelSliderUnderTheFullWindow", true, 2, Change::Cut,
                        kLevelSliderUnderTheFullWindow, Utility::E_FRAME_PARAMETERS,
                        "image.dcm   Picture cannot be shown: err in offset table", 0, 0},
        ChangedFileCase{"NativeDeletedReset", false, 2, Change::Deleted, kWindowReset, S_OK,
                        "image.dcm   File cannot be shown: Err loading file", 0, 0},
        ChangedFileCase{"CompressedDeletedLastOnTheLast", true, 9, Change::Deleted, Command::CCmdCine::kLast,
                        Utility::E_LOADING_FILE, "image.dcm   File cannot be shown: Err loading file", 0, 0}),
    [](const testing::TestParamInfo<ChangedFileCase>& info) { return std::string(info.param.name); });

// A request that changes nothing in the picture of an unchanged file: a window slider moved to the window shown
// (or to a position that the full window clamps to the start shown), First on the first frame, Last on the last
// and Play while playing. The file is looked at, but nothing is painted or said again: only the sliders that the
// user moved go back to the window shown.
struct UnchangingRequestCase {
    const char* name;
    int shownFrame;
    bool playing;
    // A cine command, or kWindowSliders to move the window sliders to the positions given.
    int operation;
    int level = 0;
    int width = 0;
};

constexpr int kWindowSliders = -1;

void PrintTo(const UnchangingRequestCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnchangingRequest : public FrameViewCoreTest, public testing::WithParamInterface<UnchangingRequestCase> {};

TEST_P(UnchangingRequest, PaintsAndSaysNothingAgain)
{
    const UnchangingRequestCase& c = GetParam();
    Open(10);
    GoTo(c.shownFrame);
    if (c.playing) {
        ASSERT_EQ(Cine(Command::CCmdCine::kPlay), S_OK);
    }
    const int redraws = window_.redraws;
    const int statusTexts = bars_.informationSets;
    const std::string status(bars_.information);

    if (c.operation == kWindowSliders) {
        bars_.sliders[ID_LUT_LEVSLIDER] = c.level;
        bars_.sliders[ID_LUT_WINSLIDER] = c.width;
        EXPECT_EQ(Sliders(c.level, c.width), S_OK);
    } else {
        EXPECT_EQ(Cine(c.operation), S_OK);
    }
    EXPECT_EQ(window_.redraws, redraws);
    EXPECT_EQ(bars_.informationSets, statusTexts);
    EXPECT_EQ(std::string(bars_.information), status);
    EXPECT_EQ(bars_.LutControls(), "0/65536 | 0/65536");
    EXPECT_TRUE(core_.IsImageShown());
    EXPECT_EQ(core_.GetCurrentFrame(), c.shownFrame);
    EXPECT_EQ(core_.GetCineTimer()->IsPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnchangingRequest,
    testing::Values(UnchangingRequestCase{"LevelSliderUnderTheFullWindow", 2, false, kWindowSliders, 5, 65536},
                    UnchangingRequestCase{"SlidersAtTheWindowShown", 2, false, kWindowSliders, 0, 65536},
                    UnchangingRequestCase{"FirstOnTheFirst", 0, false, Command::CCmdCine::kFirst},
                    UnchangingRequestCase{"LastOnTheLast", 9, false, Command::CCmdCine::kLast},
                    UnchangingRequestCase{"PlayWhilePlaying", 2, true, Command::CCmdCine::kPlay}),
    [](const testing::TestParamInfo<UnchangingRequestCase>& info) { return std::string(info.param.name); });

// The file changes on disk while its cine plays: the next tick loads it afresh. The cine plays on through the new
// file's frames, and stops, as Stop does, when the new file has fewer than two frames or shows no picture. No
// descriptor is left on a version of the file that is gone, and a cine that stopped without a picture holds none
// of a file deleted afterwards.
struct CineOverChangedFileCase {
    const char* name;
    bool compressed;
    // Changes the file, which holds 10 frames of 16 rows by 9 columns.
    void (*change)(const fs::path& path, std::uint64_t fourthFrame);
    bool playsOn;
    unsigned frameCount;
    const char* status;
};

void PrintTo(const CineOverChangedFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class CineOverChangedFile : public FrameViewCoreTest, public testing::WithParamInterface<CineOverChangedFileCase> {};

TEST_P(CineOverChangedFile, PlaysOnOrStopsAndHoldsNoDeletedFile)
{
    const CineOverChangedFileCase& c = GetParam();
    const PlatformSinks::MessageBoxSink previous =
        PlatformSinks::SetMessageBoxSink([](const std::string&, UINT) { return IDOK; });
    CDicomImageFile& file = c.compressed ? OpenCompressed(10) : Open(10);
    GoTo(1);
    ASSERT_EQ(Cine(Command::CCmdCine::kPlay, 0), S_OK);
    PostedToTheCineThread();
    c.change(Path(), file.GetFrameOffsets()[3]);

    // Ticks until the file was loaded afresh and, where it plays on, a frame of it was stepped to.
    for (int tick = 0; tick < 4; ++tick)
        Cine(Command::CCmdCine::kTick);
    PlatformSinks::SetMessageBoxSink(previous);
    EXPECT_EQ(core_.GetFrameCount(), c.frameCount);
    EXPECT_EQ(std::string(bars_.information), c.status);
    const std::vector<ThreadMessage> posted = PostedToTheCineThread();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().message, c.playsOn ? WM_CINELOOP_START : WM_CINELOOP_STOP);
    EXPECT_EQ(core_.GetCineTimer()->IsPlaying(), c.playsOn);
    EXPECT_EQ(TestSupport::DeletedFileDescriptors(), 0u);
    // Only a picture shown keeps its file open.
    if (!core_.IsImageShown()) {
        std::error_code ignored;
        fs::remove(Path(), ignored);
        EXPECT_EQ(TestSupport::DeletedFileDescriptors(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CineOverChangedFile,
    testing::Values(
        CineOverChangedFileCase{"RenamedOverByFourFrames", false,
                                [](const fs::path& path, std::uint64_t) { RenameImageOver(path, 4); }, true, 4,
                                "image.dcm   Frame: 4/4   L: 0  W: 65536"},
        CineOverChangedFileCase{"RenamedOverByOneFrame", true,
                                [](const fs::path& path, std::uint64_t) { RenameImageOver(path, 1); }, false, 1,
                                "image.dcm   Frame: 1/1   L: 0  W: 65536"},
        CineOverChangedFileCase{"NativeCutBehindItsThirdFrame", false,
                                [](const fs::path& path, std::uint64_t fourth) { fs::resize_file(path, fourth); },
                                false, 10, "image.dcm   Frame 4 cannot be shown: frame runs past the end of the file"},
        CineOverChangedFileCase{"CompressedCutBehindItsThirdFrame", true,
                                [](const fs::path& path, std::uint64_t fourth) { fs::resize_file(path, fourth); },
                                false, 0, "image.dcm   Picture cannot be shown: err in offset table"},
        CineOverChangedFileCase{"Deleted", true, [](const fs::path& path, std::uint64_t) { fs::remove(path); },
                                false, 0, "image.dcm   File cannot be shown: Err loading file"}),
    [](const testing::TestParamInfo<CineOverChangedFileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ViewManagement
