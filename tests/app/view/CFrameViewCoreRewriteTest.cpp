// The image view core playing a multi-frame file, native and JPEG lossless, while another program writes the
// file in place with two images of different layouts in turn: cuts it short while it is read, copies over it,
// grows it and cuts it back. Now and then the file is released and selected again, as selecting another file
// and then this one does, so that it is opened anew. Every tick shows a frame whole as one of the images holds
// it, loads the changed file afresh or fails with a reason, and the view never crashes.
#include "app/command/CCmdCine.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/CDicomImageFile.h"
#include "app/ui/CBarMgr.h"
#include "app/utility/ResultCodes.h"
#include "app/view/CFrameViewCore.h"
#include "platform/PlatformSinks.h"
#include "support/ChangedFileResults.h"
#include "support/DicomPixelData.h"
#include "support/FileRewriter.h"
#include "support/PatternImage.h"
#include "support/RenderedFrame.h"
#include "support/TemporaryFolder.h"

#include "RecordingFrameBars.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace ViewManagement {
namespace {

namespace fs = std::filesystem;
using TestSupport::PatternImage;

// Ticks go on until the file was changed this many times, and for at least this many ticks.
constexpr unsigned kRewriteRounds = 150;
constexpr unsigned kMinimumTicks = 1500;
constexpr unsigned kMaximumTicks = 200000;
// The file is released and selected again after this many ticks.
constexpr unsigned kTicksBetweenSelections = 37;

// An image that the file holds: its bytes, and what a fresh load of a copy that nothing changes shows of each
// frame through the image's own window.
struct Version {
    PatternImage image;
    std::vector<BYTE> content{};
    std::vector<std::vector<BYTE>> shown{};
};

class CinePlayedWhileRewrittenTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        previousSink = PlatformSinks::SetMessageBoxSink([](const std::string&, UINT) { return IDOK; });
        UI::CBarMgr::SetFrameBars(&bars);
    }
    void TearDown() override
    {
        if (FolderManagement::CDicomFileBase* file = folderManager.GetCurrentFile())
            file->DetachAllViews();
        UI::CBarMgr::SetFrameBars(nullptr);
        PlatformSinks::SetMessageBoxSink(previousSink);
    }

    HRESULT Cine(int operation)
    {
        Command::CCmdCine command;
        command.operation = operation;
        return core.OnCine(&command);
    }

    // What the view manager does when the file is selected: the header is loaded (afresh when the file changed
    // since), then the core is attached and shows the first frame.
    HRESULT Select()
    {
        if (FAILED(folderManager.SelectFile(1)))
            return E_FAIL;
        FolderManagement::CDicomFileBase* file = folderManager.GetCurrentFile();
        Dicom::DicomObjects::CDcmObj_ItemList* dataset = nullptr;
        file->GetDataset(&dataset);
        file->AttachView(&core);
        const HRESULT shown = core.Update(nullptr);
        return SUCCEEDED(shown) ? Cine(Command::CCmdCine::kLoopAll) : shown;
    }

    // Selecting no file: the file closes and gives back its buffers.
    void Deselect()
    {
        if (FolderManagement::CDicomFileBase* file = folderManager.GetCurrentFile()) {
            file->ClearViews(true);
            file->DetachAllViews();
        }
        folderManager.SelectFile(0);
    }

    // Writes the image to a folder of its own, away from the one the folder manager lists, and keeps its bytes
    // and the pattern that each frame was written with, as the image's own full window shows it.
    void WriteUntouchedCopy(Version& version, const std::string& name)
    {
        const fs::path copy = untouched.Path() / name;
        ASSERT_TRUE(version.image.Write(copy.string()));
        version.content = codec_test::ReadFileBytes(copy.string());
        for (unsigned frame = 0; frame < version.image.frames; ++frame)
            version.shown.push_back(version.image.Shown(frame));
    }

    // The image whose frame count, rows and columns the core shows; null when it is neither.
    const Version* VersionShown(const std::array<Version, 2>& versions) const
    {
        for (const Version& version : versions) {
            if (core.GetFrameCount() == version.image.frames && core.GetFrameHeight() == version.image.rows &&
                core.GetFrameWidth() == version.image.columns)
                return &version;
        }
        return nullptr;
    }

    TestSupport::TemporaryFolder folder{"veltrascope_cine_rewritten_"};
    TestSupport::TemporaryFolder untouched{"veltrascope_cine_untouched_"};
    TestSupport::RecordingFrameBars bars;
    FolderManagement::CDicomFolderMgr folderManager;
    CFrameViewCore core;
    PlatformSinks::MessageBoxSink previousSink;
};

TEST_P(CinePlayedWhileRewrittenTest, EveryTickShowsAWholeFrameOrFails)
{
    ASSERT_FALSE(folder.Path().empty());
    ASSERT_FALSE(untouched.Path().empty());
    // The image the file holds at first, and one of other columns, rows and frame count (and so of another size).
    std::array<Version, 2> versions{Version{PatternImage{64, 64, 6, GetParam()}},
                                    Version{PatternImage{48, 80, 4, GetParam()}}};
    ASSERT_NO_FATAL_FAILURE(WriteUntouchedCopy(versions[0], "first.dcm"));
    ASSERT_NO_FATAL_FAILURE(WriteUntouchedCopy(versions[1], "second.dcm"));
    const fs::path path = folder.Path() / "cine.dcm";
    ASSERT_TRUE(TestSupport::FileRewriter::CopyOver(path, versions[0].content));
    ASSERT_EQ(folderManager.OpenFolder(folder.Path().c_str()), S_OK);
    ASSERT_EQ(Select(), S_OK);
    ASSERT_EQ(VersionShown(versions), &versions[0]);

    TestSupport::FileRewriter rewriter(path, std::vector<std::vector<BYTE>>{versions[0].content, versions[1].content},
                                       2410, TestSupport::FileRewriter::Changes::InPlace);
    rewriter.Start();
    std::array<unsigned, 2> ticksShowing{};
    unsigned selections = 0;
    for (unsigned tick = 0; tick < kMaximumTicks; ++tick) {
        if (tick >= kMinimumTicks && rewriter.Rounds() >= kRewriteRounds)
            break;
        // A file that could not be loaded again while it was being written has no frames to tick through: the
        // user selects it again.
        if (tick % kTicksBetweenSelections == 0 || core.GetFrameCount() < 2) {
            Deselect();
            Select();
            ++selections;
            continue;
        }
        const HRESULT result = Cine(Command::CCmdCine::kTick);
        if (FAILED(result)) {
            ASSERT_TRUE(TestSupport::ViewFailsForAChangedFile(result)) << std::hex << static_cast<unsigned>(result);
            ASSERT_EQ(core.GetCurrentFrame(), -1);
            continue;
        }
        const int frame = core.GetCurrentFrame();
        ASSERT_GE(frame, 0);
        const Version* version = VersionShown(versions);
        ASSERT_NE(version, nullptr) << "tick " << tick << ": " << core.GetFrameCount() << " frames of "
                                    << core.GetFrameWidth() << " x " << core.GetFrameHeight();
        ASSERT_TRUE(TestSupport::ShownPicture(core) == version->shown[static_cast<unsigned>(frame)])
            << "tick " << tick << ", frame " << frame << " of " << version->image.columns << " x "
            << version->image.rows << " x " << version->image.frames;
        ++ticksShowing[version == &versions[0] ? 0 : 1];
    }
    rewriter.Stop();
    EXPECT_GT(ticksShowing[0], 0u);
    EXPECT_GT(ticksShowing[1], 0u);
    EXPECT_GT(rewriter.Rounds(), 0u);
    EXPECT_GT(selections, 1u);

    // The file whole again with the first image, as the rewriter leaves it, and selected again: every tick
    // shows its frame.
    Deselect();
    ASSERT_EQ(Select(), S_OK);
    ASSERT_EQ(VersionShown(versions), &versions[0]);
    for (unsigned tick = 0; tick < versions[0].image.frames; ++tick) {
        ASSERT_EQ(Cine(Command::CCmdCine::kTick), S_OK);
        const auto frame = static_cast<unsigned>(core.GetCurrentFrame());
        EXPECT_EQ(TestSupport::ShownPicture(core), versions[0].shown[frame]) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CinePlayedWhileRewrittenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "JpegLossless" : "Native";
                         });

}  // namespace
}  // namespace ViewManagement
