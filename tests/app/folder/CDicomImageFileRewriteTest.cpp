// Frames of a multi-frame file that other programs cut short, copy over, replace or delete while its frames
// are rendered, native and JPEG lossless: a file that changed since its header was loaded is never read with
// that header's layout, a render shows a frame whole as it was written or fails with a code that says why, and
// nothing crashes.
#include "app/folder/CDicomImageFile.h"

#include "support/ChangedFileResults.h"
#include "support/DicomPixelData.h"
#include "support/FileRewriter.h"
#include "support/PatternImage.h"
#include "support/RenderedFrame.h"
#include "support/TemporaryFolder.h"
#include "app/utility/ResultCodes.h"
#include "platform/PlatformSinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using FolderManagement::CDicomImageFile;
using TestSupport::FileRewriter;
using TestSupport::PatternImage;

constexpr CDicomImageFile::Window kNarrowWindow{20000, 9000};
// Rendering goes on until the file was changed this many times, and for at least this many renders.
constexpr unsigned kRewriteRounds = 150;
constexpr unsigned kMinimumRenders = 1500;
constexpr unsigned kMaximumRenders = 200000;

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
        image.compressed = GetParam();
        path = folder.Path() / "cine.dcm";
        ASSERT_TRUE(image.Write(path.string()));
        content = codec_test::ReadFileBytes(path.string());
        previousSink = PlatformSinks::SetMessageBoxSink([this](const std::string&, UINT) {
            ++messageBoxes;
            return IDOK;
        });
        file.SetPath(path.string());
        file.SetName("cine.dcm");
        ASSERT_EQ(file.Load(), S_OK);
        ASSERT_EQ(file.GetFrameCount(), image.frames);
        ASSERT_EQ(file.IsCompressed(), GetParam());
        file.GetDefaultWindow(&defaultWindow.start, &defaultWindow.width);
        for (unsigned frame = 0; frame < image.frames; ++frame) {
            expected[0].push_back(image.Shown(frame));
            expected[1].push_back(ShownByAnUntouchedCopy(frame, kNarrowWindow));
        }
    }
    void TearDown() override { PlatformSinks::SetMessageBoxSink(previousSink); }

    // The frame as a fresh load of the file as it was written shows it, through the window.
    std::vector<BYTE> ShownByAnUntouchedCopy(unsigned frame, CDicomImageFile::Window window) const
    {
        const fs::path copy = folder.Path() / "untouched.dcm";
        if (!fs::exists(copy))
            fs::copy_file(path, copy);
        return TestSupport::ShownByAFreshLoad(copy.string(), frame, window);
    }

    static HRESULT Render(CDicomImageFile& target, unsigned frame, std::vector<BYTE>* shown)
    {
        return TestSupport::RenderFrameInto(target, frame, shown);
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

    // A render that finds the file changed, or a file whose header or layout could not be read while it was
    // being written, is loaded again, as the image view does.
    void LoadAgainWhenTheFileChanged(HRESULT result)
    {
        if (result == CDicomImageFile::kChangedOnDisk || !file.IsLoaded() || result == Utility::E_FRAME_PARAMETERS)
            file.Load();
    }

    // Renders frames one after the other, as a cine does, with the window changed now and then, and the file
    // released now and then as selecting another file and this one again does. The renders that fail do as
    // accepted says. With checkPixels, renders show the frame as it was written: a read that overlaps a cp of
    // the file within the same tick of the file system's clock can get a part that the kernel hands out as
    // zeros without the file's size or time telling, so it is enough that some do. With someShown, some render
    // succeeds.
    void RenderWhileTheFileChanges(const FileRewriter& rewriter, bool checkPixels, bool someShown)
    {
        unsigned shownWhole = 0;
        unsigned shownAsWritten = 0;
        for (unsigned render = 0; render < kMaximumRenders; ++render) {
            if (render >= kMinimumRenders && rewriter.Rounds() >= kRewriteRounds)
                break;
            const unsigned frame = render % image.frames;
            const int narrow = (render / 7) % 2;
            const CDicomImageFile::Window window = narrow ? kNarrowWindow : defaultWindow;
            file.SetWindow(window.start, window.width);
            if (render % 41 == 0)
                file.ReleaseDisplayResources();
            std::vector<BYTE> shown;
            const HRESULT result = Render(file, frame, &shown);
            if (FAILED(result)) {
                ASSERT_TRUE(TestSupport::FailsForAChangedFile(result)) << "frame " << frame << ": " << Hex(result);
                LoadAgainWhenTheFileChanged(result);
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
        for (unsigned frame = 0; frame < image.frames; ++frame) {
            std::vector<BYTE> shown;
            ASSERT_EQ(Render(file, frame, &shown), S_OK) << frame;
            EXPECT_EQ(shown, expected[0][frame]) << frame;
        }
    }

    TestSupport::TemporaryFolder folder{"veltrascope_rewritten_"};
    PatternImage image;
    fs::path path;
    std::vector<BYTE> content;
    CDicomImageFile file;
    CDicomImageFile::Window defaultWindow;
    // The frames through the default window, then through the narrow one.
    std::array<std::vector<std::vector<BYTE>>, 2> expected;
    PlatformSinks::MessageBoxSink previousSink;
    int messageBoxes = 0;
};

// Once cut, the file answers that it changed until it is loaded again; loaded again, it shows the frames that
// the cut left whole, when it can be laid out, and refuses the others.
TEST_P(RewrittenImageTest, CutFileShowsTheFramesItStillHoldsOnceLoadedAgain)
{
    const std::uint64_t pixelData = file.GetFrameOffsets()[0];
    const std::uint64_t middleFrameEnd = FrameEnd(image.frames / 2);
    std::vector<std::uint64_t> frameEnds;
    for (unsigned frame = 0; frame < image.frames; ++frame)
        frameEnds.push_back(FrameEnd(frame));
    for (std::uint64_t cut : {std::uint64_t{0}, pixelData, frameEnds[1], middleFrameEnd - 1,
                              std::uint64_t{content.size() - 1}}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        fs::resize_file(path, cut);
        for (unsigned frame = 0; frame < image.frames; ++frame) {
            // The frame last rendered, with the same window, is handed out again without reading.
            const bool alreadyRendered = file.GetRenderedFrame() == static_cast<int>(frame);
            std::vector<BYTE> shown;
            const HRESULT result = Render(file, frame, &shown);
            EXPECT_EQ(result, alreadyRendered ? S_OK : CDicomImageFile::kChangedOnDisk) << "frame " << frame;
        }
        // Native frames are laid out from the header alone; encapsulated ones only when every frame's fragment
        // is in the file.
        const HRESULT loaded = file.Load();
        if (!GetParam() && cut >= pixelData) {
            ASSERT_EQ(loaded, S_OK);
        }
        for (unsigned frame = 0; frame < image.frames; ++frame) {
            std::vector<BYTE> shown;
            const HRESULT result = Render(file, frame, &shown);
            if (loaded == S_OK && frameEnds[frame] <= cut) {
                ASSERT_EQ(result, S_OK) << "frame " << frame;
                EXPECT_EQ(shown, expected[0][frame]) << "frame " << frame;
            } else if (loaded == S_OK && !GetParam()) {
                EXPECT_EQ(result, E_INVALIDARG) << "frame " << frame;
            } else {
                EXPECT_TRUE(FAILED(result)) << "frame " << frame;
            }
        }
        ASSERT_TRUE(FileRewriter::CopyOver(path, content));
        ASSERT_EQ(file.Load(), S_OK);
        ExpectEveryFrameWhole();
    }
    EXPECT_EQ(messageBoxes, 0);
}

// Bytes written over the file in place, its size kept and its modification time set back as archive tools do:
// the change time, which no program sets back, tells. Every render, a new window on the frame shown included,
// answers that the file changed, and loaded again the file shows the new bytes.
TEST_P(RewrittenImageTest, OverwrittenKeepingSizeAndTimeIsToldByItsChangeTime)
{
    std::vector<BYTE> shown;
    ASSERT_EQ(Render(file, 1, &shown), S_OK);
    const auto pixelData = static_cast<std::size_t>(file.GetFrameOffsets()[0]);
    std::vector<BYTE> inverted(content.begin() + static_cast<std::ptrdiff_t>(pixelData), content.end());
    for (BYTE& byte : inverted)
        byte = static_cast<BYTE>(~byte);
    ASSERT_TRUE(FileRewriter::OverwriteKeepingTimes(path, pixelData, inverted));
    file.SetWindow(kNarrowWindow.start, kNarrowWindow.width);
    EXPECT_EQ(Render(file, 1, &shown), CDicomImageFile::kChangedOnDisk);
    EXPECT_EQ(Render(file, 2, &shown), CDicomImageFile::kChangedOnDisk);
    // Encapsulated pixel data with its item tags inverted can no longer be laid out.
    const HRESULT loaded = file.Load();
    if (GetParam()) {
        EXPECT_EQ(loaded, Utility::E_FRAME_PARAMETERS);
        return;
    }
    ASSERT_EQ(loaded, S_OK);
    ASSERT_EQ(Render(file, 2, &shown), S_OK);
    EXPECT_EQ(shown, TestSupport::ShownByAFreshLoad(path.string(), 2));
    EXPECT_NE(shown, expected[0][2]);
}

// Every round leaves the file whole again, as another file or another version of it: the first render after a
// round either finds it unchanged or finds it changed, and once loaded again every frame is whole.
TEST_P(RewrittenImageTest, ChangedBetweenRendersShowsEveryFrameWholeOnceLoadedAgain)
{
    FileRewriter rewriter(path, content, 2401);
    for (unsigned round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        rewriter.RunRound();
        std::vector<BYTE> shown;
        const HRESULT first = Render(file, (round + 1) % image.frames, &shown);
        if (first == CDicomImageFile::kChangedOnDisk)
            ASSERT_EQ(file.Load(), S_OK);
        else
            ASSERT_EQ(first, S_OK) << Hex(first);
        ExpectEveryFrameWhole();
        if (round % 3 == 0)
            file.ReleaseDisplayResources();
    }
}

TEST_P(RewrittenImageTest, ChangedFromAnotherThreadWhileFramesRender)
{
    FileRewriter rewriter(path, content, 2402);
    rewriter.Start();
    RenderWhileTheFileChanges(rewriter, true, true);
    rewriter.Stop();
    EXPECT_GT(rewriter.Rounds(), 0u);
    file.Load();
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
    RenderWhileTheFileChanges(rewriter, false, native);
    rewriter.Stop();
    ASSERT_TRUE(FileRewriter::CopyOver(path, content));
    file.Load();
    ExpectEveryFrameWhole();
}

INSTANTIATE_TEST_SUITE_P(Kinds, RewrittenImageTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "JpegLossless" : "Native";
                         });

}  // namespace
