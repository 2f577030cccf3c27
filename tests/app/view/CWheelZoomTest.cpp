// CWheelZoom: wheel deltas added up into zoom steps, one step per message at most.
#include "app/view/CWheelZoom.h"

#include "app/view/CFrameViewLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ViewManagement::CFrameViewLayout;
using ViewManagement::CWheelZoom;

constexpr int kIn = CFrameViewLayout::kZoomMore;
constexpr int kOut = CFrameViewLayout::kZoomLess;
constexpr int kNone = CWheelZoom::kNoStep;

struct WheelRow {
    const char* name;
    std::vector<int> deltas;
    std::vector<int> operations;
};

void PrintTo(const WheelRow& row, std::ostream* out)
{
    *out << row.name;
}

class WheelZoomRows : public testing::TestWithParam<WheelRow> {};

// Each row gets a new CWheelZoom, so partial sums carry only across that row's deltas.
TEST_P(WheelZoomRows, GivesTheZoomSteps)
{
    CWheelZoom wheel;
    std::vector<int> operations;
    for (int delta : GetParam().deltas)
        operations.push_back(wheel.OnWheel(delta));
    EXPECT_EQ(operations, GetParam().operations);
}

// A notch is 120, and negative deltas zoom in; a step uses up the whole sum, so -240 gives one
// step, and turning back starts the sum again from the new delta: 60, then -60, then -60 reaches
// -120.
INSTANTIATE_TEST_SUITE_P(Rows, WheelZoomRows,
    testing::Values(WheelRow{"NotchTowardTheUserZoomsIn", {-120}, {kIn}},
        WheelRow{"TwoNotchesAwayGiveOneStepOut", {240}, {kOut}},
        WheelRow{"HalfANotchDoesNothingAlone", {60}, {kNone}},
        WheelRow{"SmallDeltasAddUp", {-40, -40, -40, -40}, {kNone, kNone, kIn, kNone}},
        WheelRow{"TurnBackStartsANewSum", {60, -60, -60}, {kNone, kNone, kIn}},
        WheelRow{"StepUsesUpTheSum", {-240, -60, -60}, {kIn, kNone, kIn}},
        WheelRow{"ExtremeDeltasDoNotOverflow", {INT_MIN, INT_MAX, INT_MAX}, {kIn, kOut, kOut}},
        WheelRow{"ZeroDoesNothing", {0}, {kNone}}),
    [](const testing::TestParamInfo<WheelRow>& info) { return std::string(info.param.name); });

TEST(WheelZoom, ResetForgetsThePartialSum)
{
    CWheelZoom wheel;
    wheel.OnWheel(100);
    wheel.Reset();
    // Reset sets the sum back to zero, so a second 100 stays below a notch.
    EXPECT_EQ(wheel.OnWheel(100), kNone);
}

}  // namespace
