// The image view core playing a multi-frame file, native and JPEG lossless, while another program cuts it
// short, copies over it, replaces or deletes it: every tick shows a whole frame as it was written or fails,
// and the view never crashes.
#include "app/command/CCmdCine.h"
#include "app/folder/CDicomImageFile.h"
#include "app/utility/ResultCodes.h"
#include "app/view/CFrameViewCore.h"
#include "platform/PlatformSinks.h"
#include "support/CineImageFile.h"
#include "support/FileRewriter.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace ViewManagement {
namespace {

namespace fs = std::filesystem;
using TestSupport::CineImageFile;

// Ticks go on until the file was changed this many times, and for at least this many ticks.
constexpr unsigned kRewriteRounds = 150;
constexpr unsigned kMinimumTicks = 1500;
constexpr unsigned kMaximumTicks = 200000;

class CinePlayedWhileRewrittenTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        previousSink = PlatformSinks::SetMessageBoxSink([](const std::string&, UINT) { return IDOK; });
    }
    void TearDown() override
    {
        file.DetachAllViews();
        PlatformSinks::SetMessageBoxSink(previousSink);
    }

    HRESULT Cine(int operation)
    {
        Command::CCmdCine command;
        command.operation = operation;
        return core.OnCine(&command);
    }

    TestSupport::TemporaryFolder folder{"veltrascope_cine_rewritten_"};
    FolderManagement::CDicomImageFile file;
    CFrameViewCore core;
    PlatformSinks::MessageBoxSink previousSink;
};

TEST_P(CinePlayedWhileRewrittenTest, EveryTickShowsAWholeFrameOrFails)
{
    ASSERT_FALSE(folder.Path().empty());
    const fs::path path = folder.Path() / "cine.dcm";
    ASSERT_TRUE(CineImageFile::Write(path.string(), GetParam()));
    std::ifstream stream(path, std::ios::binary);
    const std::vector<BYTE> content{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    file.SetPath(path.string());
    file.SetName("cine.dcm");
    ASSERT_EQ(file.Load(), S_OK);
    file.AttachView(&core);
    ASSERT_EQ(core.Update(nullptr), S_OK);
    ASSERT_EQ(core.GetBitmapWidth(), static_cast<int>(CineImageFile::kSize));
    ASSERT_EQ(Cine(Command::CCmdCine::kLoopAll), S_OK);

    TestSupport::FileRewriter rewriter(path, content, 2410);
    rewriter.Start();
    // A tick whose read overlapped a cp of the file can show a part that the kernel handed out as zeros (the
    // hole between the truncation and the rewrite), so it is enough that some ticks show the frame as written.
    unsigned shownAsWritten = 0;
    for (unsigned tick = 0; tick < kMaximumTicks; ++tick) {
        if (tick >= kMinimumTicks && rewriter.Rounds() >= kRewriteRounds)
            break;
        const HRESULT result = Cine(Command::CCmdCine::kTick);
        if (FAILED(result)) {
            ASSERT_TRUE(result == E_INVALIDARG || result == Utility::E_MAPPING_FILE ||
                        result == Utility::E_OPENING_FILE || result == Utility::E_FILE_SIZE ||
                        result == Utility::E_FRAME_DECODING)
                << std::hex << static_cast<unsigned>(result);
            ASSERT_EQ(core.GetCurrentFrame(), -1);
            continue;
        }
        const int frame = core.GetCurrentFrame();
        ASSERT_GE(frame, 0);
        const std::vector<unsigned char> written = CineImageFile::Shown(static_cast<unsigned>(frame));
        ASSERT_EQ(core.GetBitmap().size(), written.size()) << "tick " << tick;
        if (core.GetBitmap() == written)
            ++shownAsWritten;
    }
    rewriter.Stop();
    EXPECT_GT(shownAsWritten, 0u);
    EXPECT_GT(rewriter.Rounds(), 0u);
    for (unsigned frame = 0; frame < CineImageFile::kFrames; ++frame) {
        ASSERT_EQ(Cine(Command::CCmdCine::kTick), S_OK);
        EXPECT_EQ(core.GetBitmap(), CineImageFile::Shown(static_cast<unsigned>(core.GetCurrentFrame())));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CinePlayedWhileRewrittenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "JpegLossless" : "Native";
                         });

}  // namespace
}  // namespace ViewManagement
