// An image file that another program replaces while the folder is open, through the view manager: selected
// again after another file was shown, or stepped to while it is current, it is loaded afresh. The header shows
// the new file's elements and the image view its first frame, or the status bar says why it cannot; never the
// new bytes laid out as the image that stood there before.
#include "app/CCommandEnabler.h"
#include "app/command/CCmdCine.h"
#include "app/command/CCmdLut.h"
#include "app/command/CommandIds.h"
#include "app/folder/CDicomImageFile.h"
#include "app/view/CFrameViewCore.h"
#include "app/view/CCineLoopTimer.h"
#include "support/DescriptorsUsedUp.h"
#include "support/DicomPixelData.h"
#include "support/FileRewriter.h"
#include "support/ImageReplacements.h"
#include "support/PatternImage.h"
#include "support/RenderedFrame.h"

#include "ViewMgrFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using TestSupport::PatternImage;

// An US value as the header dump shows it: decimal, then hexadecimal in brackets.
std::string ShownUnsignedShort(unsigned value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u [%04X] ", value, value);
    return text;
}

// How a.dcm is asked for after it was replaced.
enum class Request { SelectedAgain, NextFrameWhileCurrent, ClickedAgainWhileCurrent };

const char* NameOf(Request request)
{
    switch (request) {
    case Request::SelectedAgain: return "SelectedAgain";
    case Request::NextFrameWhileCurrent: return "NextFrameWhileCurrent";
    case Request::ClickedAgainWhileCurrent: return "ClickedAgainWhileCurrent";
    }
    return "";
}

class ReplacedFile : public TestSupport::ViewMgrFixture,
                     public testing::WithParamInterface<std::tuple<TestSupport::ImageReplacement, bool, Request>> {
protected:
    HRESULT Next()
    {
        Command::CCmdCine next;
        next.operation = Command::CCmdCine::kNext;
        return manager_.ExecuteCommand(&next);
    }
};

TEST_P(ReplacedFile, ShowsTheNewFileOrWhyNot)
{
    const auto& [row, compressed, request] = GetParam();
    const fs::path a = folder_.Path() / "a.dcm";
    PatternImage first = TestSupport::kFirstImage;
    first.compressed = compressed;
    ASSERT_TRUE(first.Write(a.string()));
    ASSERT_TRUE((PatternImage{32, 32, 2, compressed}.Write((folder_.Path() / "b.dcm").string())));
    CreatePanes();
    ASSERT_EQ(Open(folder_.Path(), "a.dcm"), S_OK);
    const ViewManagement::CFrameViewCore& frames = *manager_.GetFrameCore();
    ASSERT_EQ(frames.GetBitmap(), first.Shown(0));
    ASSERT_EQ(Next(), S_OK);
    if (request == Request::SelectedAgain) {
        ASSERT_EQ(Select(IdOf("b.dcm")), S_OK);
    }

    ASSERT_TRUE(row.replace(a, compressed));
    const int fills = right_.header.fills;
    switch (request) {
    case Request::SelectedAgain:
    case Request::ClickedAgainWhileCurrent: ASSERT_EQ(Select(IdOf("a.dcm")), S_OK); break;
    case Request::NextFrameWhileCurrent: Next(); break;
    }

    EXPECT_EQ(CurrentName(), "a.dcm");
    EXPECT_TRUE(shown_.empty()) << shown_.front();
    if (row.status) {
        EXPECT_EQ(std::string(bars_.information.GetString()), row.status);
        EXPECT_FALSE(frames.IsImageShown());
        EXPECT_EQ(right_.header.rows, 0u);
        return;
    }
    // However it is asked for, the file is loaded afresh before its header is shown: the header list is filled
    // once, with the new file's elements, never with those of the file that stood there before.
    EXPECT_EQ(right_.header.fills, fills + 1);
    PatternImage shows = row.shows;
    shows.compressed = compressed;
    EXPECT_EQ(std::string(bars_.information.GetString()),
              "a.dcm   Frame: 1/" + std::to_string(shows.frames) + "   L: 0  W: 65536");
    EXPECT_EQ(right_.header.ValueOf("0028", "0010"), ShownUnsignedShort(shows.rows));
    EXPECT_EQ(right_.header.ValueOf("0028", "0011"), ShownUnsignedShort(shows.columns));
    EXPECT_TRUE(frames.IsImageShown());
    EXPECT_EQ(frames.GetFrameCount(), shows.frames);
    EXPECT_EQ(frames.GetFrameWidth(), shows.columns);
    EXPECT_EQ(frames.GetFrameHeight(), shows.rows);
    EXPECT_EQ(frames.GetBitmap(), shows.Shown(0));
    // The frames after the first are those of the new file too.
    ASSERT_EQ(Next(), S_OK);
    EXPECT_EQ(frames.GetBitmap(), shows.Shown(1));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReplacedFile,
    testing::Combine(testing::ValuesIn(TestSupport::ImageReplacements()), testing::Bool(),
                     testing::Values(Request::SelectedAgain, Request::NextFrameWhileCurrent,
                                     Request::ClickedAgainWhileCurrent)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "JpegLossless" : "Native") +
               NameOf(std::get<2>(info.param));
    });

// The shown file is caught unreadable by a request (another program has cut it short, deleted it or put something
// else in its place, as cp, an export or a sync tool does for a moment), and is then written whole again as an
// image of another layout. The request that the user makes next loads it afresh: the picture, the header and the
// status bar show the new image as a viewer started on it shows it, and no reason from before stays behind.
struct UnreadableState {
    const char* name;
    // Leaves the file unreadable; false when it cannot.
    bool (*make)(const fs::path& path);
    // What the status bar then says, or what it says for each kind of image where that differs.
    const char* status;
    const char* (*statusOf)(bool compressed, bool multiFrame) = nullptr;
};

void PrintTo(const UnreadableState& state, std::ostream* out)
{
    *out << state.name;
}

const UnreadableState kUnreadableStates[] = {
    // An empty file is read as an empty data set, without the elements of an image.
    {"CutToNothing", [](const fs::path& path) { return ::truncate(path.c_str(), 0) == 0; },
     "a.dcm   Picture cannot be shown: dicom item not found"},
    {"CaughtWithItsFirstBytesWritten", [](const fs::path& path) { return ::truncate(path.c_str(), 300) == 0; },
     "a.dcm   File cannot be shown: Err decoding header"},
    // The header is whole and the first frame is not: native frames are laid out from the header alone, JPEG
    // frames only when their fragments are in the file.
    {"CutInsideItsFirstFrame", [](const fs::path& path) { return ::truncate(path.c_str(), 1500) == 0; }, nullptr,
     [](bool compressed, bool multiFrame) {
         if (!compressed)
             return "a.dcm   Picture cannot be shown: frame runs past the end of the file";
         return multiFrame ? "a.dcm   Picture cannot be shown: err in offset table"
                           : "a.dcm   Picture cannot be shown: err in frame decoding";
     }},
    {"Deleted", [](const fs::path& path) { return fs::remove(path); },
     "a.dcm   File cannot be shown: Err loading file"},
    {"ReplacedByAFolder", [](const fs::path& path) { return fs::remove(path) && fs::create_directory(path); },
     "a.dcm   File cannot be shown: Err loading file"},
    {"ReplacedByATextFile",
     [](const fs::path& path) {
         const std::string text = "not a DICOM file\n";
         return TestSupport::FileRewriter::RenameOver(path, std::vector<BYTE>(text.begin(), text.end()));
     },
     "a.dcm   File cannot be shown: Err decoding header"},
};

// What the user does, first while the file is unreadable and again once it is whole: a cine tick and then Play,
// a cine tick twice, a frame step twice, a move of a window slider twice, a window change and then Reset, or a
// window change and then Play. The window requests are made on single-frame images, whose frame and cine
// commands do nothing while they show their picture.
enum class Retry { Play, Tick, Next, WindowSlider, Reset, SingleFramePlay };

const char* NameOf(Retry retry)
{
    switch (retry) {
    case Retry::Play: return "Play";
    case Retry::Tick: return "Tick";
    case Retry::Next: return "Next";
    case Retry::WindowSlider: return "WindowSlider";
    case Retry::Reset: return "Reset";
    case Retry::SingleFramePlay: return "SingleFramePlay";
    }
    return "";
}

void PrintTo(Retry retry, std::ostream* out)
{
    *out << NameOf(retry);
}

// The commands that act on frames that the view shows: Stop, the loop buttons and Speed.
constexpr UINT kCineBarCommands[] = {ID_CINE_STOP, ID_CINE_LRANGE, ID_CINE_RRANGE, ID_CINE_FRANGE, ID_CINE_SPEED};

// A view manager fixture that sends cine and window commands.
class CommandFixture : public TestSupport::ViewMgrFixture {
protected:
    HRESULT Cine(int operation)
    {
        Command::CCmdCine command;
        command.operation = operation;
        return manager_.ExecuteCommand(&command);
    }

    HRESULT Lut(int operation, int level, int width)
    {
        Command::CCmdLut command;
        command.operation = operation;
        command.level = level;
        command.width = width;
        return manager_.ExecuteCommand(&command);
    }
};

class UnreadableThenWhole : public CommandFixture,
                            public testing::WithParamInterface<std::tuple<UnreadableState, Retry, bool>> {
protected:
    static bool MultiFrame(Retry retry) { return retry == Retry::Play || retry == Retry::Tick || retry == Retry::Next; }

    void Request(Retry retry, bool again)
    {
        switch (retry) {
        case Retry::Play:
        case Retry::Tick:
            if (again) {
                Cine(retry == Retry::Play ? Command::CCmdCine::kPlay : Command::CCmdCine::kTick);
            } else {
                // Without an image window no loop is set up when the file is shown: the whole loop is chosen.
                Cine(Command::CCmdCine::kLoopAll);
                Cine(Command::CCmdCine::kTick);
            }
            break;
        case Retry::Next: Cine(Command::CCmdCine::kNext); break;
        case Retry::WindowSlider: Lut(Command::CCmdLut::kSet, again ? 2000 : 1000, 5000); break;
        case Retry::Reset:
        case Retry::SingleFramePlay:
            if (!again)
                Lut(Command::CCmdLut::kSet, 1000, 5000);
            else if (retry == Retry::Reset)
                Lut(Command::CCmdLut::kReset, 0, 0);
            else
                Cine(Command::CCmdCine::kPlay);
            break;
        }
    }
};

TEST_P(UnreadableThenWhole, ShowsTheNewImageAtTheNextRequest)
{
    const auto& [state, retry, compressed] = GetParam();
    const unsigned frames = MultiFrame(retry) ? 6 : 1;
    const fs::path a = folder_.Path() / "a.dcm";
    ASSERT_TRUE((PatternImage{64, 64, frames, compressed}.Write(a.string())));
    const PatternImage whole{40, 48, MultiFrame(retry) ? 3u : 1u, compressed};
    ASSERT_TRUE(whole.Write((folder_.Path() / "whole.part").string()));
    CreatePanes();
    ASSERT_EQ(Open(folder_.Path(), "a.dcm"), S_OK);
    const ViewManagement::CFrameViewCore& view = *manager_.GetFrameCore();
    ASSERT_TRUE(view.IsImageShown());

    const auto* image = dynamic_cast<const FolderManagement::CDicomImageFile*>(folders_.GetCurrentFile());
    ASSERT_TRUE(image);
    const int loads = image->GetLoadCount();

    ASSERT_TRUE(state.make(a));
    Request(retry, false);
    const std::string reason = state.statusOf ? state.statusOf(compressed, MultiFrame(retry)) : state.status;
    EXPECT_EQ(std::string(bars_.information.GetString()), reason);
    EXPECT_FALSE(view.IsImageShown());
    EXPECT_EQ(image->GetLoadCount(), loads + 1);
    // Asked again while nothing changed, the file is not loaded again, and its reason stays.
    const int failedFills = right_.header.fills;
    Request(retry, false);
    EXPECT_EQ(image->GetLoadCount(), loads + 1);
    EXPECT_EQ(std::string(bars_.information.GetString()), reason);
    EXPECT_EQ(right_.header.fills, failedFills);
    EXPECT_FALSE(view.IsImageShown());
    // Play and the frame steps are the user's way back, as are the window sliders and Reset.
    EXPECT_TRUE(image->IsWaitingToBeWhole());
    for (UINT id : {ID_CINE_PLAY, ID_CINE_FIRST, ID_CINE_PREV, ID_CINE_NEXT, ID_CINE_LAST, ID_LUT_RESET})
        EXPECT_TRUE(CCommandEnabler::IsEnabled(id, image, view.GetFramesShown())) << id;
    // Stop, the loop buttons and Speed have nothing to act on while the view shows no frame, whatever the header
    // counts.
    for (UINT id : kCineBarCommands)
        EXPECT_FALSE(CCommandEnabler::IsEnabled(id, image, view.GetFramesShown())) << id;

    fs::remove_all(a);
    ASSERT_TRUE(TestSupport::FileRewriter::CopyOver(a, codec_test::ReadFileBytes((folder_.Path() / "whole.part").string())));
    const int fills = right_.header.fills;
    Request(retry, true);
    EXPECT_TRUE(shown_.empty()) << shown_.front();
    EXPECT_EQ(image->GetLoadCount(), loads + 2);
    // The request that shows the file afresh shows its first frame and reads no other.
    EXPECT_EQ(image->GetRenderedFrame(), 0);
    EXPECT_EQ(std::string(bars_.information.GetString()),
              "a.dcm   Frame: 1/" + std::to_string(whole.frames) + "   L: 0  W: 65536");
    EXPECT_TRUE(view.IsImageShown());
    EXPECT_EQ(view.GetCurrentFrame(), 0);
    EXPECT_EQ(TestSupport::ShownPicture(view), TestSupport::ShownByAFreshLoad(a.string(), 0));
    EXPECT_EQ(TestSupport::ShownPicture(view), whole.Shown(0));
    EXPECT_EQ(right_.header.fills, fills + 1);
    EXPECT_EQ(right_.header.ValueOf("0028", "0010"), ShownUnsignedShort(whole.rows));
    EXPECT_EQ(right_.header.ValueOf("0028", "0011"), ShownUnsignedShort(whole.columns));
    EXPECT_FALSE(image->IsWaitingToBeWhole());
    EXPECT_EQ(CCommandEnabler::IsEnabled(ID_CINE_PLAY, image, view.GetFramesShown()), whole.frames >= 2);
    for (UINT id : kCineBarCommands)
        EXPECT_EQ(CCommandEnabler::IsEnabled(id, image, view.GetFramesShown()), whole.frames >= 2) << id;
    EXPECT_EQ(view.GetCineTimer()->IsPlaying(), retry == Retry::Play);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnreadableThenWhole,
    testing::Combine(testing::ValuesIn(kUnreadableStates),
                     testing::Values(Retry::Play, Retry::Tick, Retry::Next, Retry::WindowSlider, Retry::Reset,
                                     Retry::SingleFramePlay),
                     testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + NameOf(std::get<1>(info.param)) +
               (std::get<2>(info.param) ? "JpegLossless" : "Native");
    });

// The shown file is caught empty, then written whole while the viewer has no descriptor to spare: the step that
// finds it changed cannot open it and says so. Nothing changes on disk afterwards, yet the next step loads it and
// shows the new image.
TEST_F(ReplacedFile, LoadedWhileDescriptorsRanOutShowsAtTheNextRequest)
{
    const fs::path a = folder_.Path() / "a.dcm";
    ASSERT_TRUE((PatternImage{64, 64, 6}.Write(a.string())));
    const PatternImage other{40, 48, 3};
    ASSERT_TRUE(other.Write((folder_.Path() / "other.part").string()));
    CreatePanes();
    ASSERT_EQ(Open(folder_.Path(), "a.dcm"), S_OK);
    const ViewManagement::CFrameViewCore& view = *manager_.GetFrameCore();
    ASSERT_EQ(::truncate(a.c_str(), 0), 0);
    Next();
    ASSERT_FALSE(view.IsImageShown());
    fs::rename(folder_.Path() / "other.part", a);
    {
        const TestSupport::DescriptorsUsedUp usedUp;
        ASSERT_TRUE(usedUp.Holds());
        Next();
    }
    EXPECT_EQ(std::string(bars_.information.GetString()), "a.dcm   File cannot be shown: Err loading file");
    EXPECT_FALSE(view.IsImageShown());

    Next();
    EXPECT_EQ(std::string(bars_.information.GetString()), "a.dcm   Frame: 1/3   L: 0  W: 65536");
    EXPECT_EQ(TestSupport::ShownPicture(view), other.Shown(0));
}

// What the user asks of the shown file next.
enum class NextRequest { Next, Play, WindowSlider, Reset, ClickedAgain };

const char* NameOf(NextRequest request)
{
    switch (request) {
    case NextRequest::Next: return "Next";
    case NextRequest::Play: return "Play";
    case NextRequest::WindowSlider: return "WindowSlider";
    case NextRequest::Reset: return "Reset";
    case NextRequest::ClickedAgain: return "ClickedAgain";
    }
    return "";
}

void PrintTo(NextRequest request, std::ostream* out)
{
    *out << NameOf(request);
}

class ShownFileRequest : public CommandFixture, public testing::WithParamInterface<NextRequest> {
protected:
    void Make(NextRequest request)
    {
        switch (request) {
        case NextRequest::Next: Cine(Command::CCmdCine::kNext); break;
        case NextRequest::Play: Cine(Command::CCmdCine::kPlay); break;
        case NextRequest::WindowSlider: Lut(Command::CCmdLut::kSet, 1000, 5000); break;
        case NextRequest::Reset: Lut(Command::CCmdLut::kReset, 0, 0); break;
        case NextRequest::ClickedAgain: Select(IdOf("a.dcm")); break;
        }
    }
};

// The descriptors run out between the load of the selected file's header and the image view's first render, which
// opens the file again for its frames: no picture, and the status bar says that the file cannot be opened. Once
// descriptors are to be had again, the next request, whichever it is, loads the file again and shows it, though
// nothing changed on disk.
using DescriptorsRanOutBeforeTheFirstRender = ShownFileRequest;

TEST_P(DescriptorsRanOutBeforeTheFirstRender, TheNextRequestShowsTheFile)
{
    const PatternImage image{64, 64, 6};
    ASSERT_TRUE(image.Write((folder_.Path() / "a.dcm").string()));
    ASSERT_TRUE((PatternImage{32, 32, 2}.Write((folder_.Path() / "b.dcm").string())));
    CreatePanes();
    // Another image is shown first: the sanitizers' own checks of a call need a descriptor the first time they see
    // a type.
    ASSERT_EQ(Open(folder_.Path(), "b.dcm"), S_OK);
    std::optional<TestSupport::DescriptorsUsedUp> usedUp;
    right_.header.whenFilled = [&usedUp] {
        if (!usedUp)
            usedUp.emplace();
    };
    ASSERT_EQ(Select(IdOf("a.dcm")), S_OK);
    right_.header.whenFilled = nullptr;
    ASSERT_TRUE(usedUp && usedUp->Holds());
    usedUp.reset();
    const ViewManagement::CFrameViewCore& view = *manager_.GetFrameCore();
    EXPECT_EQ(std::string(bars_.information.GetString()), "a.dcm   Picture cannot be shown: err opening file");
    EXPECT_FALSE(view.IsImageShown());
    // The file waits to be read whole: Play and the frame steps are the way back, Stop and the loops have no frames.
    const FolderManagement::CDicomFileBase* file = folders_.GetCurrentFile();
    for (UINT id : {ID_CINE_PLAY, ID_CINE_NEXT})
        EXPECT_TRUE(CCommandEnabler::IsEnabled(id, file, view.GetFramesShown())) << id;
    for (UINT id : kCineBarCommands)
        EXPECT_FALSE(CCommandEnabler::IsEnabled(id, file, view.GetFramesShown())) << id;

    Make(GetParam());
    EXPECT_EQ(std::string(bars_.information.GetString()), "a.dcm   Frame: 1/6   L: 0  W: 65536");
    EXPECT_TRUE(view.IsImageShown());
    EXPECT_EQ(TestSupport::ShownPicture(view), image.Shown(0));
    EXPECT_TRUE(shown_.empty()) << shown_.front();
}

INSTANTIATE_TEST_SUITE_P(Requests, DescriptorsRanOutBeforeTheFirstRender,
                         testing::Values(NextRequest::Next, NextRequest::Play, NextRequest::WindowSlider,
                                         NextRequest::Reset, NextRequest::ClickedAgain),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// The shown file is replaced, and replaced once more while the request that finds it changed loads it (after the
// header's load, before the image view's render): that request loads it once and says that the file changed on
// disk. The same request made again loads it once more and shows it as it is now.
using ChangedAgainWhileLoaded = ShownFileRequest;

TEST_P(ChangedAgainWhileLoaded, EachRequestLoadsTheFileOnce)
{
    const fs::path a = folder_.Path() / "a.dcm";
    ASSERT_TRUE((PatternImage{64, 64, 6}.Write(a.string())));
    ASSERT_TRUE((PatternImage{40, 48, 3}.Write((folder_.Path() / "second.part").string())));
    const PatternImage third{32, 32, 2};
    ASSERT_TRUE(third.Write((folder_.Path() / "third.part").string()));
    CreatePanes();
    ASSERT_EQ(Open(folder_.Path(), "a.dcm"), S_OK);
    const ViewManagement::CFrameViewCore& view = *manager_.GetFrameCore();
    const FolderManagement::CDicomFileBase* file = folders_.GetCurrentFile();
    ASSERT_TRUE(file);
    const int loads = file->GetLoadCount();

    fs::rename(folder_.Path() / "second.part", a);
    right_.header.whenFilled = [this, &a] {
        if (fs::exists(folder_.Path() / "third.part"))
            fs::rename(folder_.Path() / "third.part", a);
    };
    Make(GetParam());
    right_.header.whenFilled = nullptr;
    EXPECT_EQ(file->GetLoadCount(), loads + 1);
    EXPECT_EQ(std::string(bars_.information.GetString()), "a.dcm   Picture cannot be shown: file changed on disk");
    EXPECT_FALSE(view.IsImageShown());

    Make(GetParam());
    EXPECT_EQ(file->GetLoadCount(), loads + 2);
    EXPECT_EQ(std::string(bars_.information.GetString()), "a.dcm   Frame: 1/2   L: 0  W: 65536");
    EXPECT_EQ(TestSupport::ShownPicture(view), third.Shown(0));
    EXPECT_TRUE(shown_.empty()) << shown_.front();
}

INSTANTIATE_TEST_SUITE_P(Requests, ChangedAgainWhileLoaded,
                         testing::Values(NextRequest::Next, NextRequest::Play, NextRequest::WindowSlider,
                                         NextRequest::Reset),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
