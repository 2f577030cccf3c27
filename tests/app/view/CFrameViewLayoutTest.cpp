// CFrameViewLayout: fit, 1:1 and zoom steps, the rectangles painted, panning and its clamps, the failure pattern.
#include "app/view/CFrameViewLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ViewManagement::CFramePaintPlan;
using ViewManagement::CFrameViewLayout;

// Sets the frame size before Reset, because Reset takes its centre from the current frame size
// (see ResetShowsTheNextFileFitted), so each layout starts fitted with nothing laid out yet.
CFrameViewLayout NewLayout(int frameWidth, int frameHeight)
{
    CFrameViewLayout layout;
    layout.SetFrameSize(frameWidth, frameHeight);
    layout.Reset();
    return layout;
}

// Shorthand for an all-zero colour fill, which is how every margin in these tests is expected to
// be painted.
CFramePaintPlan::Fill Black(CRect rect)
{
    return CFramePaintPlan::Fill{rect, 0, 0, 0};
}

// One table row gives the frame and client sizes, the zoom operations applied after the reset, and
// the zoom, source rectangle, destination rectangle and smoothing that the first Paint is expected
// to produce.
struct LayoutRow {
    const char* name;
    int frameWidth, frameHeight, clientWidth, clientHeight;
    std::vector<int> zoomOperations;
    double zoom;
    CRect source, destination;
    bool smooth;
};

// Lets gtest print a failing row by its name instead of dumping its bytes.
void PrintTo(const LayoutRow& row, std::ostream* out)
{
    *out << row.name;
}

class FrameViewLayoutRows : public testing::TestWithParam<LayoutRow> {};

TEST_P(FrameViewLayoutRows, PlacesTheFrame)
{
    const LayoutRow& row = GetParam();
    CFrameViewLayout layout = NewLayout(row.frameWidth, row.frameHeight);
    // Zoom operations run before any Paint, so steps taken from fit here start from a fit zoom
    // that was never laid out.
    for (int operation : row.zoomOperations)
        layout.OnZoom(operation);
    const CFramePaintPlan plan = layout.Paint(true, row.clientWidth, row.clientHeight);
    EXPECT_EQ(plan.result, S_OK);
    EXPECT_NEAR(layout.GetZoom(), row.zoom, 1e-9);
    EXPECT_EQ(layout.GetSourceRect(), row.source);
    EXPECT_EQ(layout.GetDestinationRect(), row.destination);
    // The plan must agree with the layout's own getters: the rectangles copied are exactly the
    // ones the layout reports.
    EXPECT_TRUE(plan.copy);
    EXPECT_EQ(plan.source, row.source);
    EXPECT_EQ(plan.destination, row.destination);
    // In these rows only the 1:1 cases, at exactly zoom 1.0, expect smoothing off; every other
    // zoom expects it on.
    EXPECT_EQ(plan.smooth, row.smooth);
}

constexpr int kFit = CFrameViewLayout::kZoomFit;
constexpr int kOneToOne = CFrameViewLayout::kZoomOneToOne;
constexpr int kMore = CFrameViewLayout::kZoomMore;

// Fit takes the smaller of the two client-to-frame ratios, e.g. 512 in 1024 x 768 gives min(2,
// 1.5) = 1.5, drawn 768 wide at (1024 - 768) / 2 = 128. A 16-pixel frame in 800 rows fits at 50,
// beyond the step limit of 10, so fit is not clamped.
INSTANTIATE_TEST_SUITE_P(Rows, FrameViewLayoutRows,
    testing::Values(
        LayoutRow{"FitInAWiderWindow", 512, 512, 1024, 768, {}, 1.5, {0, 0, 512, 512}, {128, 0, 896, 768}, true},
        LayoutRow{"OneToOneCentred", 512, 512, 1024, 768, {kOneToOne}, 1.0, {0, 0, 512, 512}, {256, 128, 768, 640}, false},
        LayoutRow{"OneToOneOfALargeFrameShowsItsMiddle", 1024, 1024, 512, 512, {kOneToOne}, 1.0, {256, 256, 768, 768},
            {0, 0, 512, 512}, false},
        LayoutRow{"SmallFrameFitsAboveTheMaximumZoom", 16, 16, 1000, 800, {}, 50.0, {0, 0, 16, 16}, {100, 0, 900, 800}, true},
        LayoutRow{"FitAgainAfterZooming", 512, 512, 1024, 768, {kOneToOne, kMore, kFit}, 1.5, {0, 0, 512, 512},
            {128, 0, 896, 768}, true},
        // 1.2 x 1.0 shows floor(500 / 1.2 + 0.5) = 417 frame pixels, drawn floor(417 x 1.2 + 0.5) = 500 wide.
        LayoutRow{"ZoomedInShowsPartOfTheFrame", 1000, 1000, 500, 500, {kOneToOne, kMore}, 1.2, {292, 292, 709, 709},
            {0, 0, 500, 500}, true}),
    [](const testing::TestParamInfo<LayoutRow>& info) { return std::string(info.param.name); });

TEST(FrameViewLayout, PaintFillsTheMarginsBlack)
{
    CFrameViewLayout fitted = NewLayout(512, 512);
    EXPECT_EQ(fitted.Paint(true, 1024, 768).fills,
        (std::vector<CFramePaintPlan::Fill>{Black({0, 0, 128, 768}), Black({896, 0, 1024, 768})}));

    CFrameViewLayout oneToOne = NewLayout(512, 512);
    oneToOne.OnZoom(kOneToOne);
    EXPECT_EQ(oneToOne.Paint(true, 1024, 768).fills,
        (std::vector<CFramePaintPlan::Fill>{Black({0, 0, 256, 768}), Black({768, 0, 1024, 768}),
            Black({0, 0, 1024, 128}), Black({0, 640, 1024, 768})}));
}

TEST(FrameViewLayout, NothingShownPaintsBlack)
{
    CFrameViewLayout layout = NewLayout(512, 512);
    // With nothing to show there is no copy, and the whole client area is one black fill.
    const CFramePaintPlan plan = layout.Paint(false, 300, 200);
    EXPECT_EQ(plan.result, S_OK);
    EXPECT_FALSE(plan.copy);
    EXPECT_EQ(plan.fills, (std::vector<CFramePaintPlan::Fill>{Black({0, 0, 300, 200})}));
}

TEST(FrameViewLayout, WindowWithoutAreaFailsAndAsksForANewLayout)
{
    CFrameViewLayout layout = NewLayout(512, 512);
    // A window with no area is rejected and leaves 1 x 1 placeholder rectangles. The laid-out size
    // stays 0 x 0, so the next Paint with a real size lays out again and succeeds.
    EXPECT_EQ(layout.OnSize(0, 300), E_INVALIDARG);
    EXPECT_EQ(layout.GetSourceRect(), (CRect{0, 0, 1, 1}));
    EXPECT_EQ(layout.GetDestinationRect(), (CRect{0, 0, 1, 1}));
    const CFramePaintPlan plan = layout.Paint(true, 0, 300);
    EXPECT_EQ(plan.result, E_FAIL);
    EXPECT_FALSE(plan.copy);
    EXPECT_EQ(layout.GetLaidOutSize(), (CSize{0, 0}));
    EXPECT_EQ(layout.Paint(true, 512, 512).result, S_OK);
}

TEST(FrameViewLayout, FrameWithoutAreaIsNotLaidOut)
{
    CFrameViewLayout layout = NewLayout(0, 0);
    EXPECT_EQ(layout.OnSize(400, 300), E_INVALIDARG);
    EXPECT_EQ(layout.Paint(true, 400, 300).result, E_FAIL);
}

TEST(FrameViewLayout, FailurePatternIsRedAroundLightGreen)
{
    // The light green inner rectangle is inset 50 on each side. At 80 wide that inset would leave
    // no width (80 - 100 < 0), so only the red fill remains.
    EXPECT_EQ(CFrameViewLayout::FailurePattern(300, 200).fills,
        (std::vector<CFramePaintPlan::Fill>{{{0, 0, 300, 200}, 255, 0, 0}, {{50, 50, 250, 150}, 128, 255, 128}}));
    EXPECT_EQ(CFrameViewLayout::FailurePattern(80, 300).fills,
        (std::vector<CFramePaintPlan::Fill>{{{0, 0, 80, 300}, 255, 0, 0}}));
    EXPECT_EQ(CFrameViewLayout::FailurePattern(300, 200).result, E_FAIL);
}

TEST(FrameViewLayout, ZoomStepsStopAtTheLimits)
{
    CFrameViewLayout layout = NewLayout(512, 512);
    layout.OnZoom(kOneToOne);
    // Each step from 1:1 multiplies by 1.2: ten steps give about 6.19, and thirteen would give
    // about 10.7, which is clamped to 10. Thirteen steps down give about 0.093, which is clamped
    // to 0.1.
    for (int i = 0; i < 10; ++i)
        layout.OnZoom(kMore);
    EXPECT_NEAR(layout.GetZoom(), std::pow(1.2, 10), 1e-9);
    EXPECT_NEAR(layout.GetZoom(), 6.19, 0.005);
    for (int i = 0; i < 3; ++i)
        layout.OnZoom(kMore);
    EXPECT_DOUBLE_EQ(layout.GetZoom(), 10.0);

    layout.OnZoom(kOneToOne);
    for (int i = 0; i < 13; ++i)
        layout.OnZoom(CFrameViewLayout::kZoomLess);
    EXPECT_DOUBLE_EQ(layout.GetZoom(), 0.1);
}

TEST(FrameViewLayout, ZoomFromFitStartsAtTheFitZoomAndAsksForALayout)
{
    CFrameViewLayout layout = NewLayout(512, 512);
    // This Paint lays out the fit, setting the zoom to 1.5. Stepping from fit multiplies that
    // value, giving 1.5 x 1.2 = 1.8 or 1.5 / 1.2 = 1.25, and clears the laid-out size so the next
    // Paint lays out again.
    layout.Paint(true, 1024, 768);
    layout.OnZoom(kMore);
    EXPECT_FALSE(layout.IsFit());
    EXPECT_NEAR(layout.GetZoom(), 1.8, 1e-9);
    EXPECT_EQ(layout.GetLaidOutSize(), (CSize{0, 0}));
    layout.OnZoom(kFit);
    layout.Paint(true, 1024, 768);
    layout.OnZoom(CFrameViewLayout::kZoomLess);
    EXPECT_NEAR(layout.GetZoom(), 1.25, 1e-9);
}

// A fit zoom outside the 0.1 to 10 step range is used to check that a step never jumps back into
// the range in the wrong direction.
struct OutsideLimitsRow {
    const char* name;
    int frameSize, clientSize;
    int operation;
    double fitZoom;
    double zoomAfter;
};

void PrintTo(const OutsideLimitsRow& row, std::ostream* out)
{
    *out << row.name;
}

class FrameViewLayoutFitOutsideLimits : public testing::TestWithParam<OutsideLimitsRow> {};

TEST_P(FrameViewLayoutFitOutsideLimits, StepNeverMovesThePictureTheWrongWay)
{
    const OutsideLimitsRow& row = GetParam();
    CFrameViewLayout layout = NewLayout(row.frameSize, row.frameSize);
    layout.Paint(true, row.clientSize, row.clientSize);
    ASSERT_NEAR(layout.GetZoom(), row.fitZoom, 1e-9);
    const int fittedWidth = layout.GetDestinationRect().Width();
    layout.OnZoom(row.operation);
    layout.Paint(true, row.clientSize, row.clientSize);
    EXPECT_NEAR(layout.GetZoom(), row.zoomAfter, 1e-9);
    const int width = layout.GetDestinationRect().Width();
    if (row.operation == kMore)
        EXPECT_GE(width, fittedWidth) << "zoom more made the picture smaller";
    else
        EXPECT_LE(width, fittedWidth) << "zoom less made the picture larger";
}

INSTANTIATE_TEST_SUITE_P(Rows, FrameViewLayoutFitOutsideLimits,
    testing::Values(OutsideLimitsRow{"MoreAboveTheMaximumKeepsTheZoom", 16, 800, kMore, 50.0, 50.0},
        OutsideLimitsRow{"LessAboveTheMaximumZoomsOut", 16, 800, CFrameViewLayout::kZoomLess, 50.0, 50.0 / 1.2},
        OutsideLimitsRow{"LessBelowTheMinimumKeepsTheZoom", 8000, 400, CFrameViewLayout::kZoomLess, 0.05, 0.05},
        OutsideLimitsRow{"MoreBelowTheMinimumZoomsIn", 8000, 400, kMore, 0.05, 0.06}),
    [](const testing::TestParamInfo<OutsideLimitsRow>& info) { return std::string(info.param.name); });

TEST(FrameViewLayout, ResetShowsTheNextFileFitted)
{
    // Zooms and lays out one frame, then checks that Reset for a new size returns to fit at zoom
    // 1.0, centred on the new frame.
    CFrameViewLayout layout = NewLayout(512, 512);
    layout.OnZoom(kMore);
    layout.Paint(true, 200, 200);
    layout.SetFrameSize(300, 100);
    layout.Reset();
    EXPECT_TRUE(layout.IsFit());
    EXPECT_DOUBLE_EQ(layout.GetZoom(), 1.0);
    EXPECT_DOUBLE_EQ(layout.GetCentreX(), 150.0);
    EXPECT_DOUBLE_EQ(layout.GetCentreY(), 50.0);
    EXPECT_EQ(layout.GetLaidOutSize(), (CSize{0, 0}));
}

// A 1024 x 1024 frame at 1:1 in a 512 x 512 window, its middle shown.
class FrameViewLayoutPan : public testing::Test {
protected:
    // At 1:1, the 512 x 512 source taken from the 1024 x 1024 frame is 256..768 on both axes. The
    // pan is anchored at (300, 300).
    FrameViewLayoutPan() : layout_(NewLayout(1024, 1024))
    {
        layout_.OnZoom(kOneToOne);
        layout_.Paint(true, 512, 512);
        layout_.BeginPan(300, 300);
    }

    // A pan step only takes effect on the next Paint, so the helper paints before reading the
    // source rectangle.
    CRect PanTo(int x, int y)
    {
        layout_.PanTo(x, y);
        layout_.Paint(true, 512, 512);
        return layout_.GetSourceRect();
    }

    CFrameViewLayout layout_;
};

struct PanRow {
    const char* name;
    int dx, dy;
    CRect source;
};

void PrintTo(const PanRow& row, std::ostream* out)
{
    *out << row.name;
}

class FrameViewLayoutPanRows : public FrameViewLayoutPan, public testing::WithParamInterface<PanRow> {};

TEST_P(FrameViewLayoutPanRows, FrameFollowsTheMouseWithinItsEdges)
{
    EXPECT_EQ(PanTo(300 + GetParam().dx, 300 + GetParam().dy), GetParam().source);
}

// The frame follows the mouse, so the source moves against it: +100 in x gives 256 - 100 = 156. A
// move of +400 would give -144, clamped to 0. A move of -900 would give 1156, clamped to 1024 -
// 512 = 512.
INSTANTIATE_TEST_SUITE_P(Rows, FrameViewLayoutPanRows,
    testing::Values(PanRow{"Right", 100, 0, {156, 256, 668, 768}}, PanRow{"RightToTheEdge", 400, 0, {0, 256, 512, 768}},
        PanRow{"UpAndLeft", -100, -50, {356, 306, 868, 818}}, PanRow{"PastTheBottomRight", -900, -900, {512, 512, 1024, 1024}},
        PanRow{"NowhereNew", 0, 0, {256, 256, 768, 768}}),
    [](const testing::TestParamInfo<PanRow>& info) { return std::string(info.param.name); });

TEST_F(FrameViewLayoutPan, EveryStepStartsFromThePansStart)
{
    // The offset is measured from the BeginPan point, not from the previous step: 400 - 300 = 100
    // gives 156, the same as one single step.
    PanTo(350, 300);
    EXPECT_EQ(PanTo(400, 300), (CRect{156, 256, 668, 768}));
}

TEST_F(FrameViewLayoutPan, MoveThatChangesNothingAsksForNoRedraw)
{
    // PanTo reports whether a redraw is needed. No movement means false, and so does a second step
    // made before any Paint has laid out the first.
    EXPECT_FALSE(layout_.PanTo(300, 300));
    EXPECT_TRUE(layout_.PanTo(310, 300));
    EXPECT_FALSE(layout_.PanTo(320, 300)) << "no layout since the last step: nothing happens";
}

TEST(FrameViewLayout, PanDoesNothingInFitModeOrWhenTheWholeFrameIsVisible)
{
    CFrameViewLayout fitted = NewLayout(1024, 1024);
    fitted.Paint(true, 512, 512);
    fitted.BeginPan(0, 0);
    // In fit mode nothing pans. At 1:1, a 256-pixel frame in a 512-pixel window is entirely
    // visible, so its centre stays at 128.
    EXPECT_FALSE(fitted.PanTo(100, 100));

    CFrameViewLayout whole = NewLayout(256, 256);
    whole.OnZoom(kOneToOne);
    whole.Paint(true, 512, 512);
    whole.BeginPan(0, 0);
    EXPECT_FALSE(whole.PanTo(100, 100));
    EXPECT_DOUBLE_EQ(whole.GetCentreX(), 128.0);
}

TEST(FrameViewLayout, FrameThatFitsOneWayPansOnlyTheOther)
{
    // At 1:1 the frame's 256 rows fit inside 512, so y stays 0..256 while x follows the mouse,
    // moving from 256 to 156.
    CFrameViewLayout layout = NewLayout(1024, 256);
    layout.OnZoom(kOneToOne);
    layout.Paint(true, 512, 512);
    ASSERT_EQ(layout.GetSourceRect(), (CRect{256, 0, 768, 256}));
    layout.BeginPan(0, 0);
    EXPECT_TRUE(layout.PanTo(100, 100));
    layout.Paint(true, 512, 512);
    EXPECT_EQ(layout.GetSourceRect(), (CRect{156, 0, 668, 256}));
}

}  // namespace
