// Where a large window opens: never larger than its limit (1280 x 720 for a dialog) nor the free area of its
// screen, centred on it.
#include "app/view/CWindowPlacement.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>

namespace ViewManagement {
namespace {

struct PlacementCase {
    const char* name;
    CSize wanted;
    CRect available;
    CRect placed;
    CSize largest = CWindowPlacement::kLargestOpeningSize;
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, OpensInsideTheFreeAreaAndNoLargerThanTheLimit)
{
    const PlacementCase& placement = GetParam();
    const CRect placed = CWindowPlacement::Place(placement.wanted, placement.available, placement.largest);
    EXPECT_EQ(placed, placement.placed);
    // The frame fits too: borders on three sides, the title bar above.
    EXPECT_GE(placed.left - CWindowPlacement::kFrameBorder, placement.available.left);
    EXPECT_GE(placed.top - CWindowPlacement::kFrameTitle, placement.available.top);
    EXPECT_LE(placed.right + CWindowPlacement::kFrameBorder, placement.available.right);
    EXPECT_LE(placed.bottom + CWindowPlacement::kFrameBorder, placement.available.bottom);
}

// Expected rectangles: the wanted size cut to the limit and to the free area less 16 x 40 pixels of
// frame, centred in what is left below the 32-pixel title bar.
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacementTest,
    ::testing::Values(
        PlacementCase{"LargeScreenCutsToTheLimit", {1500, 900}, {0, 0, 2560, 1440}, {640, 372, 1920, 1092}},
        PlacementCase{"SmallContentKeepsItsSize", {600, 400}, {0, 0, 2560, 1440}, {980, 532, 1580, 932}},
        PlacementCase{"LaptopWithPanelCutsTheHeight", {1240, 760}, {0, 0, 1366, 740}, {63, 32, 1303, 732}},
        PlacementCase{"SmallScreenCutsBoth", {1240, 760}, {0, 0, 1024, 600}, {8, 32, 1016, 592}},
        PlacementCase{"SecondScreenRightOfTheFirst", {1500, 900}, {1366, 0, 3926, 1440}, {2006, 372, 3286, 1092}},
        PlacementCase{"MainWindowOnALaptopWithPanel", {1280, 860}, {0, 0, 1366, 740}, {43, 32, 1323, 732}, {1280, 860}},
        PlacementCase{"MainWindowOnALargeScreen", {1280, 860}, {0, 0, 2560, 1440}, {640, 302, 1920, 1162}, {1280, 860}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// The command line's PS, SZ and AL give the outer rectangle of the main window; the window manager's frame
// takes its margins from it. Margins as openbox reports them (_NET_FRAME_EXTENTS 1, 1, 20, 5) and none. A
// window smaller than its smallest size grows to it; a rectangle with an edge beyond the ints is none.
struct FrameCase {
    const char* name;
    CRect outer;
    CRect frameMargins;
    std::optional<CRect> inside;
    CSize smallest = {};
};

void PrintTo(const FrameCase& frame, std::ostream* os)
{
    *os << frame.name;
}

class InsideFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(InsideFrameTest, LeavesTheFrameItsMarginsInsideTheOuterRectangle)
{
    const std::optional<CRect> inside =
        CWindowPlacement::InsideFrame(GetParam().outer, GetParam().frameMargins, GetParam().smallest);
    ASSERT_EQ(inside.has_value(), GetParam().inside.has_value());
    if (inside) {
        EXPECT_EQ(*inside, *GetParam().inside);
    }
}

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Frames, InsideFrameTest,
    ::testing::Values(FrameCase{"NoWindowManager", {0, 0, 683, 384}, {}, CRect{0, 0, 683, 384}},
                      FrameCase{"HalfScreenAtTheTopLeft", {0, 0, 683, 384}, {1, 20, 1, 5}, CRect{1, 20, 682, 379}},
                      FrameCase{"HalfScreenAtTheBottomRight", {683, 384, 1366, 768}, {1, 20, 1, 5},
                                CRect{684, 404, 1365, 763}},
                      FrameCase{"GivenRectangle", {100, 50, 900, 650}, {1, 20, 1, 5}, CRect{101, 70, 899, 645}},
                      FrameCase{"ThickBorders", {10, 10, 810, 610}, {8, 32, 8, 8}, CRect{18, 42, 802, 602}},
                      FrameCase{"GrowsToItsSmallestSize", {100, 50, 160, 110}, {1, 20, 1, 5},
                                CRect{101, 70, 801, 570}, {700, 500}},
                      FrameCase{"LargerThanItsSmallestSize", {100, 50, 900, 650}, {1, 20, 1, 5},
                                CRect{101, 70, 899, 645}, {700, 500}},
                      FrameCase{"LargestThatFits", {kIntMin, kIntMin, -1, -1}, {}, CRect{kIntMin, kIntMin, -1, -1}},
                      FrameCase{"FrameBeyondTheInts", {kIntMax, kIntMax, kIntMax, kIntMax}, {1, 20, 1, 5},
                                std::nullopt},
                      FrameCase{"InsideSizeBeyondTheInts", {kIntMin, 0, kIntMax, 600}, {}, std::nullopt},
                      FrameCase{"GrownBeyondTheInts", {kIntMax - 100, 0, kIntMax, 600}, {}, std::nullopt, {700, 500}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ViewManagement
