// Frames of a multi-frame file that other programs cut short, copy over, replace or delete while its frames
// are rendered, native and JPEG lossless: a frame is shown whole as it was written or its render fails with
// a code that says why, and nothing crashes.
#include "app/folder/CDicomImageFile.h"

#include "support/CineImageFile.h"
#include "support/FileRewriter.h"
#include "support/NonBlockingCall.h"
#include "support/TemporaryFolder.h"
#include "app/utility/ResultCodes.h"
#include "platform/PlatformSinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using FolderManagement::CDicomImageFile;
using TestSupport::CineImageFile;
using TestSupport::FileRewriter;

constexpr CDicomImageFile::Window kNarrowWindow{20000, 9000};
// Rendering goes on until the file was changed this many times, and for at least this many renders.
constexpr unsigned kRewriteRounds = 150;
constexpr unsigned kMinimumRenders = 1500;
constexpr unsigned kMaximumRenders = 200000;

std::vector<BYTE> ReadAll(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// What a render may answer besides S_OK while the file changes under it: the frame runs past the end of the
// file, a read ended early, the file cannot be opened or sized again, or a JPEG stream read while it was
// being written does not decode.
bool FailsForTheChangedFile(HRESULT code)
{
    return code == E_INVALIDARG || code == Utility::E_MAPPING_FILE || code == Utility::E_OPENING_FILE ||
           code == Utility::E_FILE_SIZE || code == Utility::E_FRAME_DECODING;
}

std::string Hex(HRESULT code)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

// The file, loaded before anything changes it, and the frames it shows through its default window and
// through a narrow one. The parameter says whether it is JPEG lossless.
class RewrittenImageTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        path = folder.Path() / "cine.dcm";
        ASSERT_TRUE(CineImageFile::Write(path.string(), GetParam()));
        content = ReadAll(path);
        previousSink = PlatformSinks::SetMessageBoxSink([this](const std::string&, UINT) {
            ++messageBoxes;
            return IDOK;
        });
        file.SetPath(path.string());
        file.SetName("cine.dcm");
        ASSERT_EQ(file.Load(), S_OK);
        ASSERT_EQ(file.GetFrameCount(), CineImageFile::kFrames);
        ASSERT_EQ(file.IsCompressed(), GetParam());
        file.GetDefaultWindow(&defaultWindow.start, &defaultWindow.width);
        for (unsigned frame = 0; frame < CineImageFile::kFrames; ++frame) {
            expected[0].push_back(CineImageFile::Shown(frame));
            expected[1].push_back(ShownByAnUntouchedCopy(frame, kNarrowWindow));
        }
    }
    void TearDown() override { PlatformSinks::SetMessageBoxSink(previousSink); }

    std::vector<BYTE> ShownByAnUntouchedCopy(unsigned frame, CDicomImageFile::Window window) const
    {
        const fs::path copy = folder.Path() / "untouched.dcm";
        if (!fs::exists(copy))
            fs::copy_file(path, copy);
        CDicomImageFile untouched;
        untouched.SetPath(copy.string());
        untouched.SetName("untouched.dcm");
        std::vector<BYTE> shown;
        if (untouched.Load() == S_OK && untouched.SetWindow(window.start, window.width) == S_OK)
            Render(untouched, frame, &shown);
        return shown;
    }

    static HRESULT Render(CDicomImageFile& image, unsigned frame, std::vector<BYTE>* shown)
    {
        unsigned width = 0, height = 0, frames = 0;
        int stride = 0;
        BYTE* buffer = nullptr;
        const HRESULT result = image.GetFrameBuffer(static_cast<int>(frame), &width, &height, &stride, &buffer, &frames);
        if (SUCCEEDED(result))
            shown->assign(buffer, buffer + std::size_t{width} * height);
        return result;
    }

    // The file offset just after the frame's last byte, over all its fragments.
    std::uint64_t FrameEnd(unsigned frame) const
    {
        std::uint64_t end = file.GetFrameOffsets()[frame] + file.GetFrameSizes()[frame];
        if (file.IsCompressed()) {
            for (const CDicomImageFile::Fragment& fragment : file.GetFrameFragments()[frame])
                end = std::max(end, fragment.offset + fragment.size);
        }
        return end;
    }

    // Renders frames one after the other, as a cine does, with the window changed now and then, and the file
    // released now and then as selecting another file and this one again does. The renders that fail do as
    // accepted says. With checkPixels, renders show the frame as it was written: a read that overlaps a cp
    // of the file can get a part that the kernel hands out as zeros (the hole between the truncation and the
    // rewrite) and still be whole, so it is enough that some do. With someShown, some render succeeds.
    void RenderWhileTheFileChanges(const FileRewriter& rewriter, bool (*accepted)(HRESULT), bool checkPixels,
                                   bool someShown)
    {
        unsigned shownWhole = 0;
        unsigned shownAsWritten = 0;
        for (unsigned render = 0; render < kMaximumRenders; ++render) {
            if (render >= kMinimumRenders && rewriter.Rounds() >= kRewriteRounds)
                break;
            const unsigned frame = render % CineImageFile::kFrames;
            const int narrow = (render / 7) % 2;
            const CDicomImageFile::Window window = narrow ? kNarrowWindow : defaultWindow;
            file.SetWindow(window.start, window.width);
            if (render % 41 == 0)
                file.ReleaseDisplayResources();
            std::vector<BYTE> shown;
            const HRESULT result = Render(file, frame, &shown);
            if (FAILED(result)) {
                ASSERT_TRUE(accepted(result)) << "frame " << frame << ": " << Hex(result);
                continue;
            }
            ++shownWhole;
            ASSERT_EQ(shown.size(), expected[narrow][frame].size()) << "frame " << frame;
            if (shown == expected[narrow][frame])
                ++shownAsWritten;
        }
        if (someShown) {
            EXPECT_GT(shownWhole, 0u);
        }
        if (checkPixels) {
            EXPECT_GT(shownAsWritten, 0u);
        }
    }

    void ExpectEveryFrameWhole()
    {
        file.SetWindow(defaultWindow.start, defaultWindow.width);
        for (unsigned frame = 0; frame < CineImageFile::kFrames; ++frame) {
            std::vector<BYTE> shown;
            ASSERT_EQ(Render(file, frame, &shown), S_OK) << frame;
            EXPECT_EQ(shown, expected[0][frame]) << frame;
        }
    }

    TestSupport::TemporaryFolder folder{"veltrascope_rewritten_"};
    fs::path path;
    std::vector<BYTE> content;
    CDicomImageFile file;
    CDicomImageFile::Window defaultWindow;
    // The frames through the default window, then through the narrow one.
    std::array<std::vector<std::vector<BYTE>>, 2> expected;
    PlatformSinks::MessageBoxSink previousSink;
    int messageBoxes = 0;
};

TEST_P(RewrittenImageTest, FramesPastTheCutFailUntilTheFileIsWholeAgain)
{
    const std::uint64_t pixelData = file.GetFrameOffsets()[0];
    const std::uint64_t middleFrameEnd = FrameEnd(CineImageFile::kFrames / 2);
    for (std::uint64_t cut : {std::uint64_t{0}, pixelData, FrameEnd(1), middleFrameEnd - 1,
                              std::uint64_t{content.size() - 1}}) {
        fs::resize_file(path, cut);
        for (unsigned frame = 0; frame < CineImageFile::kFrames; ++frame) {
            // The frame last rendered, with the same window, is handed out again without reading.
            const bool alreadyRendered = file.GetRenderedFrame() == static_cast<int>(frame);
            std::vector<BYTE> shown;
            const HRESULT result = Render(file, frame, &shown);
            if (FrameEnd(frame) <= cut || alreadyRendered) {
                EXPECT_EQ(result, S_OK) << "cut at " << cut << ", frame " << frame;
                EXPECT_EQ(shown, expected[0][frame]) << "cut at " << cut << ", frame " << frame;
            } else {
                EXPECT_EQ(result, E_INVALIDARG) << "cut at " << cut << ", frame " << frame;
            }
        }
        ASSERT_TRUE(FileRewriter::CopyOver(path, content));
        ExpectEveryFrameWhole();
    }
    EXPECT_EQ(messageBoxes, 0);
}

TEST_P(RewrittenImageTest, WindowChangeShowsTheFrameAsItWasReadWithoutReadingAgain)
{
    std::vector<BYTE> shown;
    ASSERT_EQ(Render(file, 1, &shown), S_OK);
    std::vector<BYTE> inverted = content;
    for (std::size_t index = static_cast<std::size_t>(file.GetFrameOffsets()[0]); index < inverted.size(); ++index)
        inverted[index] = static_cast<BYTE>(~inverted[index]);
    ASSERT_TRUE(FileRewriter::CopyOver(path, inverted));
    file.SetWindow(kNarrowWindow.start, kNarrowWindow.width);
    ASSERT_EQ(Render(file, 1, &shown), S_OK);
    EXPECT_EQ(shown, expected[1][1]);
    // Another frame is read from the file as it is now.
    const HRESULT other = Render(file, 2, &shown);
    if (GetParam())
        EXPECT_EQ(other, Utility::E_FRAME_DECODING);
    else
        EXPECT_NE(shown, expected[1][2]);
}

TEST_P(RewrittenImageTest, ChangedBetweenRendersShowsEveryFrameWholeOrFails)
{
    FileRewriter rewriter(path, content, 2401);
    for (unsigned round = 0; round < 60; ++round) {
        rewriter.RunRound();
        for (unsigned frame = 0; frame < CineImageFile::kFrames; ++frame) {
            std::vector<BYTE> shown;
            ASSERT_EQ(Render(file, frame, &shown), S_OK) << "round " << round << ", frame " << frame;
            ASSERT_EQ(shown, expected[0][frame]) << "round " << round << ", frame " << frame;
        }
        if (round % 3 == 0)
            file.ReleaseDisplayResources();
    }
}

TEST_P(RewrittenImageTest, ChangedFromAnotherThreadWhileFramesRender)
{
    FileRewriter rewriter(path, content, 2402);
    rewriter.Start();
    RenderWhileTheFileChanges(rewriter, FailsForTheChangedFile, true, true);
    rewriter.Stop();
    EXPECT_GT(rewriter.Rounds(), 0u);
    ExpectEveryFrameWhole();
    // A JPEG stream read while it was being written may be one that the codec adapter rejects with its message.
    if (!GetParam()) {
        EXPECT_EQ(messageBoxes, 0);
    }
}

// Another program writes other bytes into the file now and then: pixel values and streams that make no
// sense fail to decode or show as whatever they are, but nothing is read outside what was read.
TEST_P(RewrittenImageTest, OtherBytesWrittenWhileFramesRender)
{
    std::vector<BYTE> garbled = content;
    std::mt19937 random(2403);
    for (std::size_t index = static_cast<std::size_t>(file.GetFrameOffsets()[0]); index < garbled.size(); index += 3)
        garbled[index] = static_cast<BYTE>(random());
    garbled.resize(garbled.size() - garbled.size() / 5);
    FileRewriter rewriter(path, garbled, 2404);
    rewriter.Start();
    // Native frames that the cut leaves render whatever their bytes; a JPEG stream with other bytes in it may
    // never decode, so only renders from before the first rewrite could show it, and those are a race.
    const bool native = !GetParam();
    RenderWhileTheFileChanges(rewriter, FailsForTheChangedFile, false, native);
    rewriter.Stop();
    ASSERT_TRUE(FileRewriter::CopyOver(path, content));
    file.ReleaseDisplayResources();
    ExpectEveryFrameWhole();
}

INSTANTIATE_TEST_SUITE_P(Kinds, RewrittenImageTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "JpegLossless" : "Native";
                         });

// A file that was shown, released and then changed before it is shown again.
struct ReplacementRow {
    const char* name;
    void (*replace)(const fs::path& path);
    HRESULT code;
};

const ReplacementRow kReplacements[] = {
    {"Deleted", [](const fs::path& path) { fs::remove(path); }, Utility::E_OPENING_FILE},
    {"ReplacedByAFolder", [](const fs::path& path) { fs::remove(path); fs::create_directory(path); },
     Utility::E_OPENING_FILE},
    {"ReplacedByAFifo", [](const fs::path& path) { fs::remove(path); ::mkfifo(path.c_str(), 0600); },
     Utility::E_OPENING_FILE},
    {"CutToItsHeader", [](const fs::path& path) { fs::resize_file(path, 200); }, E_INVALIDARG},
};

class ReplacedImageTest : public RewrittenImageTest {};

TEST_P(ReplacedImageTest, ShowsNothingUntilTheFileIsBack)
{
    for (const ReplacementRow& row : kReplacements) {
        SCOPED_TRACE(row.name);
        std::vector<BYTE> shown;
        ASSERT_EQ(Render(file, 0, &shown), S_OK);
        file.ReleaseDisplayResources();
        EXPECT_FALSE(file.HoldsDisplayResources());
        row.replace(path);
        HRESULT result = S_OK;
        EXPECT_TRUE(TestSupport::ReturnsWithoutWaitingOn(path, [&] { result = Render(file, 0, &shown); }));
        EXPECT_EQ(result, row.code) << Hex(result);
        std::error_code ignored;
        if (fs::is_directory(path) || fs::is_fifo(path))
            fs::remove(path, ignored);
        ASSERT_TRUE(FileRewriter::CopyOver(path, content));
        ExpectEveryFrameWhole();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReplacedImageTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "JpegLossless" : "Native";
                         });

}  // namespace
