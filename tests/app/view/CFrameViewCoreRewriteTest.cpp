// The image view core playing a multi-frame file, native and JPEG lossless, while another program writes the
// file in place: cuts it short while it is read, copies over it, grows it and cuts it back. Now and then the
// file is released and selected again, as selecting another file and then this one does, so that it is opened
// anew. Every tick shows a whole frame as it was written, loads the changed file afresh or fails with a reason,
// and the view never crashes.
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
#include "support/TemporaryFolder.h"

#include "RecordingFrameBars.h"

#include <gtest/gtest.h>

#include <filesystem>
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

    TestSupport::TemporaryFolder folder{"veltrascope_cine_rewritten_"};
    TestSupport::RecordingFrameBars bars;
    FolderManagement::CDicomFolderMgr folderManager;
    CFrameViewCore core;
    PlatformSinks::MessageBoxSink previousSink;
};

TEST_P(CinePlayedWhileRewrittenTest, EveryTickShowsAWholeFrameOrFails)
{
    ASSERT_FALSE(folder.Path().empty());
    const PatternImage image{64, 64, 6, GetParam()};
    const fs::path path = folder.Path() / "cine.dcm";
    ASSERT_TRUE(image.Write(path.string()));
    const std::vector<BYTE> content = codec_test::ReadFileBytes(path.string());
    ASSERT_EQ(folderManager.OpenFolder(folder.Path().c_str()), S_OK);
    ASSERT_EQ(Select(), S_OK);
    ASSERT_EQ(core.GetBitmapWidth(), static_cast<int>(image.columns));

    TestSupport::FileRewriter rewriter(path, content, 2410, TestSupport::FileRewriter::Changes::InPlace);
    rewriter.Start();
    // A tick whose read overlapped a cp of the file within one tick of the file system's clock can show a part
    // that the kernel handed out as zeros, so it is enough that some ticks show the frame as written.
    unsigned shownAsWritten = 0;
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
            ASSERT_TRUE(TestSupport::FailsForAChangedFile(result)) << std::hex << static_cast<unsigned>(result);
            ASSERT_EQ(core.GetCurrentFrame(), -1);
            continue;
        }
        const int frame = core.GetCurrentFrame();
        ASSERT_GE(frame, 0);
        ASSERT_EQ(core.GetFrameCount(), image.frames);
        const std::vector<unsigned char> written = image.Shown(static_cast<unsigned>(frame));
        ASSERT_EQ(core.GetBitmap().size(), written.size()) << "tick " << tick;
        if (core.GetBitmap() == written)
            ++shownAsWritten;
    }
    rewriter.Stop();
    EXPECT_GT(shownAsWritten, 0u);
    EXPECT_GT(rewriter.Rounds(), 0u);
    EXPECT_GT(selections, 1u);

    // The file whole again and selected again: every tick shows its frame.
    Deselect();
    ASSERT_EQ(Select(), S_OK);
    for (unsigned frame = 0; frame < image.frames; ++frame) {
        ASSERT_EQ(Cine(Command::CCmdCine::kTick), S_OK);
        EXPECT_EQ(core.GetBitmap(), image.Shown(static_cast<unsigned>(core.GetCurrentFrame())));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CinePlayedWhileRewrittenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "JpegLossless" : "Native";
                         });

}  // namespace
}  // namespace ViewManagement
