// Frames of a multi-frame file that other programs cut short, copy over, replace or delete while its frames
// are rendered, native and JPEG lossless, writing it in turn with two images of different layouts: a file that
// changed since its header was loaded is never read with that header's layout, a render shows a frame whole as
// one of the images holds it or fails with a code that says why, and nothing crashes.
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

// How many samples differ, the first of them, and how many are zero: enough to tell a frame read from other
// bytes from one read as zeros, without printing thousands of samples.
std::string Difference(const std::vector<BYTE>& shown, const std::vector<BYTE>& expected)
{
    if (shown.size() != expected.size())
        return std::to_string(shown.size()) + " samples instead of " + std::to_string(expected.size());
    std::size_t differing = 0;
    std::size_t first = shown.size();
    for (std::size_t index = 0; index < shown.size(); ++index) {
        if (shown[index] != expected[index] && differing++ == 0)
            first = index;
    }
    const auto zeros = std::count(shown.begin(), shown.end(), BYTE{0});
    return std::to_string(differing) + " of " + std::to_string(shown.size()) + " samples differ, the first at " +
           std::to_string(first) + "; " + std::to_string(zeros) + " samples are zero";
}

// An image that the file holds: its bytes, and the pattern that each frame was written with as the default window
// (shown[0]) and the narrow one (shown[1]) show it.
struct Version {
    PatternImage image;
    std::vector<BYTE> content{};
    std::array<std::vector<std::vector<BYTE>>, 2> shown{};
};

// The file, loaded before anything changes it. The parameter says whether it is JPEG lossless.
class RewrittenImageTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        path = folder.Path() / "cine.dcm";
        original.image.compressed = GetParam();
        other.image.compressed = GetParam();
        ASSERT_TRUE(original.image.Write(path.string()));
        previousSink = PlatformSinks::SetMessageBoxSink([this](const std::string&, UINT) {
            ++messageBoxes;
            return IDOK;
        });
        file.SetPath(path.string());
        file.SetName("cine.dcm");
        ASSERT_EQ(file.Load(), S_OK);
        ASSERT_EQ(file.GetFrameCount(), original.image.frames);
        ASSERT_EQ(file.IsCompressed(), GetParam());
        file.GetDefaultWindow(&defaultWindow.start, &defaultWindow.width);
        ASSERT_NO_FATAL_FAILURE(WriteUntouchedCopy(original, "original.dcm"));
        ASSERT_NO_FATAL_FAILURE(WriteUntouchedCopy(other, "other.dcm"));
        ASSERT_EQ(codec_test::ReadFileBytes(path.string()), original.content);
    }
    void TearDown() override { PlatformSinks::SetMessageBoxSink(previousSink); }

    // Writes the image to a file of its own that nothing changes, and keeps its bytes and each frame's pattern
    // through both windows. The narrow window's table is the one a file object builds for it; the samples it
    // looks up are the pattern's, never what a render read from a file.
    void WriteUntouchedCopy(Version& version, const std::string& name)
    {
        const fs::path copy = folder.Path() / name;
        ASSERT_TRUE(version.image.Write(copy.string()));
        version.content = codec_test::ReadFileBytes(copy.string());
        CDicomImageFile narrow;
        narrow.SetPath(copy.string());
        narrow.SetName(name);
        std::vector<BYTE> unused;
        ASSERT_EQ(narrow.Load(), S_OK);
        ASSERT_EQ(narrow.SetWindow(kNarrowWindow.start, kNarrowWindow.width), S_OK);
        ASSERT_EQ(Render(narrow, 0, &unused), S_OK);
        for (unsigned frame = 0; frame < version.image.frames; ++frame) {
            version.shown[0].push_back(version.image.Shown(frame));
            version.shown[1].push_back(version.image.ShownThrough(frame, narrow.GetWindowLut().data()));
        }
    }

    // The image whose frame count, rows and columns the file object holds; null when it is neither.
    const Version* VersionLaidOutBy(const CDicomImageFile& target) const
    {
        for (const Version* version : {&original, &other}) {
            if (target.GetFrameCount() == version->image.frames && target.GetRows() == version->image.rows &&
                target.GetColumns() == version->image.columns)
                return version;
        }
        return nullptr;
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

    // What the rewriter writes: the two images in turn, or bytes that are no image.
    enum class Written { Images, OtherBytes };

    // Renders frames one after the other, as a cine does, with the window changed now and then, and the file
    // released now and then as selecting another file and this one again does. A render that fails gives a
    // code that a changed file gives (or, for other bytes, a stream that does not decode), and the file is
    // loaded again. Written images: every render that succeeds shows the frame as a fresh load of the image
    // whose layout the file object holds shows it, and each image is shown by some render. With someShown,
    // some render succeeds.
    void RenderWhileTheFileChanges(const FileRewriter& rewriter, Written written, bool someShown)
    {
        unsigned shownWhole = 0;
        unsigned shownOriginal = 0;
        unsigned shownOther = 0;
        for (unsigned render = 0; render < kMaximumRenders; ++render) {
            if (render >= kMinimumRenders && rewriter.Rounds() >= kRewriteRounds)
                break;
            // A file object without a frame layout fails whichever frame is asked for.
            const unsigned frame = render % std::max(file.GetFrameCount(), 1u);
            const int narrow = (render / 7) % 2;
            const CDicomImageFile::Window window = narrow ? kNarrowWindow : defaultWindow;
            file.SetWindow(window.start, window.width);
            if (render % 41 == 0)
                file.ReleaseDisplayResources();
            std::vector<BYTE> shown;
            const HRESULT result = Render(file, frame, &shown);
            if (FAILED(result)) {
                ASSERT_TRUE(TestSupport::RenderFailsForAChangedFile(result) ||
                            (written == Written::OtherBytes && result == Utility::E_FRAME_DECODING))
                    << "frame " << frame << ": " << Hex(result);
                LoadAgainWhenTheFileChanged(result);
                continue;
            }
            ++shownWhole;
            if (written == Written::OtherBytes)
                continue;
            const Version* version = VersionLaidOutBy(file);
            ASSERT_NE(version, nullptr) << "frame " << frame << ": " << file.GetFrameCount() << " frames of "
                                        << file.GetColumns() << " x " << file.GetRows();
            ASSERT_TRUE(shown == version->shown[narrow][frame])
                << "render " << render << ", frame " << frame << " of " << version->image.columns << " x "
                << version->image.rows << " x " << version->image.frames << ", window " << narrow << ": "
                << Difference(shown, version->shown[narrow][frame]);
            ++(version == &original ? shownOriginal : shownOther);
        }
        if (someShown) {
            EXPECT_GT(shownWhole, 0u);
        }
        if (written == Written::Images) {
            EXPECT_GT(shownOriginal, 0u);
            EXPECT_GT(shownOther, 0u);
        }
    }

    void ExpectEveryFrameWhole(const Version& version)
    {
        ASSERT_EQ(VersionLaidOutBy(file), &version);
        file.SetWindow(defaultWindow.start, defaultWindow.width);
        for (unsigned frame = 0; frame < version.image.frames; ++frame) {
            std::vector<BYTE> shown;
            ASSERT_EQ(Render(file, frame, &shown), S_OK) << frame;
            EXPECT_EQ(shown, version.shown[0][frame]) << frame;
        }
    }

    TestSupport::TemporaryFolder folder{"veltrascope_rewritten_"};
    // The image that the file holds when a test starts, and one of other columns, rows and frame count (and so
    // of another size) that rewrites write in turn with the first.
    Version original{PatternImage{64, 64, 6}};
    Version other{PatternImage{48, 80, 4}};
    fs::path path;
    CDicomImageFile file;
    CDicomImageFile::Window defaultWindow;
    PlatformSinks::MessageBoxSink previousSink;
    int messageBoxes = 0;
};

// Once cut, the file answers that it changed until it is loaded again; loaded again, it shows the frames that
// the cut left whole, when it can be laid out, and refuses the others.
TEST_P(RewrittenImageTest, CutFileShowsTheFramesItStillHoldsOnceLoadedAgain)
{
    const std::uint64_t pixelData = file.GetFrameOffsets()[0];
    const std::uint64_t middleFrameEnd = FrameEnd(original.image.frames / 2);
    std::vector<std::uint64_t> frameEnds;
    for (unsigned frame = 0; frame < original.image.frames; ++frame)
        frameEnds.push_back(FrameEnd(frame));
    for (std::uint64_t cut : {std::uint64_t{0}, pixelData, frameEnds[1], middleFrameEnd - 1,
                              std::uint64_t{original.content.size() - 1}}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        fs::resize_file(path, cut);
        // Every frame, the one last rendered through the same window included.
        for (unsigned frame = 0; frame < original.image.frames; ++frame) {
            std::vector<BYTE> shown;
            EXPECT_EQ(Render(file, frame, &shown), CDicomImageFile::kChangedOnDisk) << "frame " << frame;
        }
        // Native frames are laid out from the header alone; encapsulated ones only when every frame's fragment
        // is in the file.
        const HRESULT loaded = file.Load();
        if (!GetParam() && cut >= pixelData) {
            ASSERT_EQ(loaded, S_OK);
        }
        for (unsigned frame = 0; frame < original.image.frames; ++frame) {
            std::vector<BYTE> shown;
            const HRESULT result = Render(file, frame, &shown);
            if (loaded == S_OK && frameEnds[frame] <= cut) {
                ASSERT_EQ(result, S_OK) << "frame " << frame;
                EXPECT_EQ(shown, original.shown[0][frame]) << "frame " << frame;
            } else if (loaded == S_OK && !GetParam()) {
                EXPECT_EQ(result, E_INVALIDARG) << "frame " << frame;
            } else {
                EXPECT_TRUE(FAILED(result)) << "frame " << frame;
            }
        }
        ASSERT_TRUE(FileRewriter::CopyOver(path, original.content));
        ASSERT_EQ(file.Load(), S_OK);
        ExpectEveryFrameWhole(original);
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
    std::vector<BYTE> inverted(original.content.begin() + static_cast<std::ptrdiff_t>(pixelData),
                               original.content.end());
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
    EXPECT_NE(shown, original.shown[0][2]);
}

// Every round leaves the file whole again, as another file or another version of it, with the one image or the
// other: the first render after a round either finds it unchanged or finds it changed, and once loaded again
// every frame shows the image that the file holds.
TEST_P(RewrittenImageTest, ChangedBetweenRendersShowsEveryFrameWholeOnceLoadedAgain)
{
    FileRewriter rewriter(path, std::vector<std::vector<BYTE>>{original.content, other.content}, 2401);
    for (unsigned round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        rewriter.RunRound();
        const Version& written = codec_test::ReadFileBytes(path.string()) == original.content ? original : other;
        // Never the frame rendered last, which is handed out again without reading the file.
        const unsigned frame = round % (file.GetFrameCount() - 1);
        std::vector<BYTE> shown;
        const HRESULT first = Render(file, frame, &shown);
        if (first == CDicomImageFile::kChangedOnDisk)
            ASSERT_EQ(file.Load(), S_OK);
        else
            ASSERT_EQ(first, S_OK) << Hex(first);
        ExpectEveryFrameWhole(written);
        if (round % 3 == 0)
            file.ReleaseDisplayResources();
    }
}

TEST_P(RewrittenImageTest, ChangedFromAnotherThreadWhileFramesRender)
{
    FileRewriter rewriter(path, std::vector<std::vector<BYTE>>{original.content, other.content}, 2402);
    rewriter.Start();
    RenderWhileTheFileChanges(rewriter, Written::Images, true);
    rewriter.Stop();
    EXPECT_GT(rewriter.Rounds(), 0u);
    // Stopped, the rewriter leaves the first image in the file.
    file.Load();
    ExpectEveryFrameWhole(original);
    // No stream is read while it is being written, so none is one that the codec adapter rejects with its message.
    EXPECT_EQ(messageBoxes, 0);
}

// Another program writes other bytes into the file now and then: pixel values and streams that make no
// sense fail to decode or show as whatever they are, but nothing is read outside what was read.
TEST_P(RewrittenImageTest, OtherBytesWrittenWhileFramesRender)
{
    std::vector<BYTE> garbled = original.content;
    std::mt19937 random(2403);
    for (std::size_t index = static_cast<std::size_t>(file.GetFrameOffsets()[0]); index < garbled.size(); index += 3)
        garbled[index] = static_cast<BYTE>(random());
    garbled.resize(garbled.size() - garbled.size() / 5);
    FileRewriter rewriter(path, garbled, 2404);
    rewriter.Start();
    // Native frames that the cut leaves render whatever their bytes; a JPEG stream with other bytes in it may
    // never decode, so only renders from before the first rewrite could show it, and those are a race.
    const bool native = !GetParam();
    RenderWhileTheFileChanges(rewriter, Written::OtherBytes, native);
    rewriter.Stop();
    ASSERT_TRUE(FileRewriter::CopyOver(path, original.content));
    file.Load();
    ExpectEveryFrameWhole(original);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RewrittenImageTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "JpegLossless" : "Native";
                         });

}  // namespace
