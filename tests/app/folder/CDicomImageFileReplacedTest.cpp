// An image file that another program replaces while the folder is open (renamed over by another image, copied
// over, deleted, or something else put in its place) is never rendered with the layout of the image that stood
// there before: its renders answer that the file changed, and loaded again it shows the new image or fails
// with a reason. Native and JPEG lossless, with the file open for reading (current) and released.
#include "app/folder/CDicomImageFile.h"

#include "support/ImageReplacements.h"
#include "support/NonBlockingCall.h"
#include "support/PatternImage.h"
#include "support/RenderedFrame.h"
#include "support/TemporaryFolder.h"
#include "app/utility/ResultCodes.h"
#include "platform/PlatformSinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>


namespace {

namespace fs = std::filesystem;
using FolderManagement::CDicomImageFile;
using TestSupport::PatternImage;

// The row, whether the image is JPEG lossless, and whether the file was released (not current) when it was
// replaced.
class ReplacedImageTest : public ::testing::TestWithParam<std::tuple<TestSupport::ImageReplacement, bool, bool>> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        previousSink = PlatformSinks::SetMessageBoxSink([this](const std::string&, UINT) {
            ++messageBoxes;
            return IDOK;
        });
    }
    void TearDown() override { PlatformSinks::SetMessageBoxSink(previousSink); }

    HRESULT Render(unsigned frame, std::vector<BYTE>* shown) { return TestSupport::RenderFrameInto(file, frame, shown); }

    TestSupport::TemporaryFolder folder{"veltrascope_replaced_"};
    CDicomImageFile file;
    PlatformSinks::MessageBoxSink previousSink;
    int messageBoxes = 0;
};

TEST_P(ReplacedImageTest, IsLoadedAgainAndShowsTheNewImageOrWhyNot)
{
    const auto& [row, compressed, released] = GetParam();
    const fs::path path = folder.Path() / "a.dcm";
    PatternImage first = TestSupport::kFirstImage;
    first.compressed = compressed;
    ASSERT_TRUE(first.Write(path.string()));
    file.SetPath(path.string());
    file.SetName("a.dcm");
    ASSERT_EQ(file.Load(), S_OK);
    std::vector<BYTE> shown;
    ASSERT_EQ(Render(0, &shown), S_OK);
    if (released)
        file.ReleaseDisplayResources();

    ASSERT_TRUE(row.replace(path, compressed));
    EXPECT_TRUE(file.HasChangedOnDisk());
    for (unsigned frame = 1; frame < first.frames; ++frame) {
        HRESULT result = S_OK;
        EXPECT_TRUE(TestSupport::ReturnsWithoutWaitingOn(path, [&] { result = Render(frame, &shown); }));
        EXPECT_EQ(result, CDicomImageFile::kChangedOnDisk) << "frame " << frame;
    }

    HRESULT loaded = S_OK;
    EXPECT_TRUE(TestSupport::ReturnsWithoutWaitingOn(path, [&] { loaded = file.Load(); }));
    ASSERT_EQ(loaded, row.load);
    EXPECT_FALSE(file.HasChangedOnDisk());
    if (FAILED(row.load)) {
        EXPECT_EQ(Render(0, &shown), Utility::E_FILE_UNLOADED);
        return;
    }
    PatternImage shows = row.shows;
    shows.compressed = compressed;
    EXPECT_EQ(file.GetColumns(), shows.columns);
    EXPECT_EQ(file.GetRows(), shows.rows);
    ASSERT_EQ(file.GetFrameCount(), shows.frames);
    for (unsigned frame = 0; frame < shows.frames; ++frame) {
        ASSERT_EQ(Render(frame, &shown), S_OK) << "frame " << frame;
        EXPECT_EQ(shown, shows.Shown(frame)) << "frame " << frame;
    }
    EXPECT_EQ(messageBoxes, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReplacedImageTest,
                         ::testing::Combine(::testing::ValuesIn(TestSupport::ImageReplacements()), ::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "JpegLossless" : "Native") +
                                    (std::get<2>(info.param) ? "Released" : "Open");
                         });

}  // namespace
