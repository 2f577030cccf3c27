// An image file that another program replaces while the folder is open, through the view manager: selected
// again after another file was shown, or stepped to while it is current, it is loaded afresh. The header shows
// the new file's elements and the image view its first frame, or the status bar says why it cannot; never the
// new bytes laid out as the image that stood there before.
#include "app/command/CCmdCine.h"
#include "app/folder/CDicomImageFile.h"
#include "app/view/CFrameViewCore.h"
#include "support/ImageReplacements.h"
#include "support/PatternImage.h"

#include "ViewMgrFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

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
    // Selected again, the file is loaded afresh before its header is shown: the header list is filled once,
    // with the new file's elements, never with those of the file that stood there before.
    if (request == Request::SelectedAgain) {
        EXPECT_EQ(right_.header.fills, fills + 1);
    }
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

}  // namespace
