// CFrameViewLayout: the layout arithmetic of the image window, without any drawing.
#include "app/view/CFrameViewLayout.h"

#include <algorithm>
#include <cmath>

namespace ViewManagement {

namespace {

void AddFill(CFramePaintPlan& plan, const CRect& rect, BYTE red, BYTE green, BYTE blue)
{
    if (rect.Width() > 0 && rect.Height() > 0)
        plan.fills.push_back(CFramePaintPlan::Fill{rect, red, green, blue});
}

void AddBlack(CFramePaintPlan& plan, const CRect& rect)
{
    AddFill(plan, rect, 0, 0, 0);
}

// The first visible frame pixel of a visible length around a centre, held inside the frame.
int VisibleStart(double centre, int visible, int frameLength)
{
    // Rounds half up, then holds the span inside the frame. With a frame of 200 and a visible
    // length of 50: centre 100 gives 75; centre 10 gives -15, raised to 0; centre 190 gives 165,
    // lowered to 150. VisibleLength never exceeds the frame length, so the lower clamp cannot go
    // negative.
    int start = static_cast<int>(std::floor(centre - visible / 2.0 + 0.5));
    if (start < 0)
        start = 0;
    if (start + visible > frameLength)
        start = frameLength - visible;
    return start;
}

// How many frame pixels of a frame length fill a client length at a zoom.
int VisibleLength(int clientLength, double zoom, int frameLength)
{
    // A client of 500 at zoom 2 covers 250 frame pixels. The cap keeps a zoomed-out view from
    // reading past the frame.
    return static_cast<int>(std::min(std::floor(clientLength / zoom + 0.5), static_cast<double>(frameLength)));
}

// The offset of a length centred in a client length.
int CentredOffset(int length, int clientLength)
{
    // A client of 500 and a length of 301 give floor(99.5 + 0.5) = 100, so the image spans 100 to
    // 401.
    int offset = static_cast<int>(std::floor((clientLength - length) / 2.0 + 0.5));
    if (offset + length > clientLength)
        offset = clientLength - length;
    return offset;
}

// The pan offset of a mouse move: the frame follows the mouse.
int PanOffset(int from, int to, double zoom)
{
    // A mouse move of +30 at zoom 2 gives -15 frame pixels. The source rectangle moves the
    // opposite way, so the image moves with the mouse.
    return static_cast<int>(std::floor(-(to - from) / zoom + 0.5));
}

}  // namespace

void CFrameViewLayout::SetFrameSize(int width, int height)
{
    frameWidth_ = width;
    frameHeight_ = height;
}

void CFrameViewLayout::Reset()
{
    fit_ = true;
    // An empty laid-out size makes HasLayoutArea false and differs from any real size, so the next
    // Paint recalculates the layout.
    laidOutSize_ = CSize{};
    centreX_ = frameWidth_ / 2.0;
    centreY_ = frameHeight_ / 2.0;
    zoom_ = 1.0;
}

HRESULT CFrameViewLayout::RecalcLayout()
{
    if (!HasLayoutArea()) {
        // Placeholder 1 x 1 rectangles. Paint does not draw from them; it retries the layout
        // instead.
        source_ = destination_ = CRect{0, 0, 1, 1};
        return E_INVALIDARG;
    }
    // The fit zoom may lie outside 0.1 to 10; a zoom taken over from it stays allowed.
    const double fitZoom = FitZoom();
    // The bounds widen to include the fit zoom, so leaving fit mode at zoom 0.05 keeps 0.05
    // instead of jumping to 0.1. The lower bound never exceeds the upper bound.
    zoom_ = std::clamp(zoom_, std::min(kMinimumZoom, fitZoom), std::max(kMaximumZoom, fitZoom));
    if (fit_) {
        zoom_ = fitZoom;
        centreX_ = frameWidth_ / 2.0;
        centreY_ = frameHeight_ / 2.0;
        source_ = CRect{0, 0, frameWidth_, frameHeight_};
    } else {
        // The source rectangle must be settled first, because LayOutDestination scales its size.
        LayOutSource();
    }
    LayOutDestination();
    return S_OK;
}

void CFrameViewLayout::OnZoom(int operation)
{
    switch (operation) {
    case kZoomFit:
        // zoom_ is not set here; RecalcLayout replaces it with the fit zoom at the next layout.
        fit_ = true;
        centreX_ = frameWidth_ / 2.0;
        centreY_ = frameHeight_ / 2.0;
        break;
    case kZoomOneToOne:
        fit_ = false;
        zoom_ = 1.0;
        break;
    case kZoomMore:
        // Stepping from fit mode starts from the last fit zoom still held in zoom_.
        fit_ = false;
        ZoomStep(true);
        break;
    case kZoomLess:
        fit_ = false;
        ZoomStep(false);
        break;
    default:
        break;
    }
    laidOutSize_ = CSize{};
}

HRESULT CFrameViewLayout::ZoomStep(bool more)
{
    // Zooming in from 9 gives min(10.8, 10) = 10. From a fit zoom of 12 it gives min(14.4, 12) =
    // 12, so the zoom does not shrink.
    if (more)
        zoom_ = std::min(zoom_ * kZoomFactor, std::max(kMaximumZoom, zoom_));
    else
        zoom_ = std::max(zoom_ / kZoomFactor, std::min(kMinimumZoom, zoom_));
    return S_OK;
}

HRESULT CFrameViewLayout::OnSize(int cx, int cy)
{
    laidOutSize_ = CSize{cx, cy};
    return RecalcLayout();
}

CFramePaintPlan CFrameViewLayout::Paint(bool imageShown, int w, int h)
{
    CFramePaintPlan plan;
    if (!imageShown) {
        AddBlack(plan, CRect{0, 0, w, h});
        return plan;
    }
    // A layout that failed at this size is tried again rather than painted from its placeholder.
    if (laidOutSize_ != CSize{w, h} || !HasLayoutArea()) {
        laidOutSize_ = CSize{w, h};
        if (FAILED(RecalcLayout())) {
            // Clearing the size makes the next Paint retry; until then the area is grey.
            laidOutSize_ = CSize{};
            AddFill(plan, CRect{0, 0, w, h}, 128, 128, 128);
            plan.result = E_FAIL;
            return plan;
        }
    }
    const CRect& d = destination_;
    // Black bands surround the destination. The top and bottom bands span the full width, so they
    // overlap the side bands at the corners.
    if (d.left > 0)
        AddBlack(plan, CRect{0, 0, d.left, h});
    if (d.right < w)
        AddBlack(plan, CRect{d.right, 0, w, h});
    if (d.top > 0)
        AddBlack(plan, CRect{0, 0, w, d.top});
    if (d.bottom < h)
        AddBlack(plan, CRect{0, d.bottom, w, h});
    plan.copy = true;
    // Smoothing is asked for only when the copy scales; at zoom 1 both rectangles have the same
    // size.
    plan.smooth = source_.Width() != d.Width() || source_.Height() != d.Height();
    plan.source = source_;
    plan.destination = d;
    return plan;
}

CFramePaintPlan CFrameViewLayout::FailurePattern(int w, int h)
{
    CFramePaintPlan plan;
    plan.result = E_FAIL;
    AddFill(plan, CRect{0, 0, w, h}, 255, 0, 0);
    // When w or h is 100 or less, this inner rectangle has no area, so only the red fill remains.
    AddFill(plan, CRect{50, 50, w - 50, h - 50}, 128, 255, 128);
    return plan;
}

void CFrameViewLayout::BeginPan(int x, int y)
{
    panStart_ = CPoint{x, y};
    // PanTo measures from this start point and rectangle, not from the previous move, so rounding
    // does not build up during a drag.
    panStartRect_ = source_;
}

bool CFrameViewLayout::PanTo(int x, int y)
{
    // There is nothing to pan in fit mode, or when the whole frame shows in both directions.
    if (!HasLayoutArea() || fit_ || (source_.Width() >= frameWidth_ && source_.Height() >= frameHeight_))
        return false;
    const int dx = PanOffset(panStart_.x, x, zoom_);
    const int dy = PanOffset(panStart_.y, y, zoom_);
    CRect moved{panStartRect_.left + dx, panStartRect_.top + dy, panStartRect_.right + dx, panStartRect_.bottom + dy};
    int shiftX = 0;
    int shiftY = 0;
    // Moves the rectangle back inside the frame. For a frame 1000 wide, 790..990 moved by +30
    // becomes 820..1020 and is shifted by -20 to 800..1000.
    if (moved.left < 0)
        shiftX = -moved.left;
    else if (moved.right > frameWidth_)
        shiftX = frameWidth_ - moved.right;
    if (moved.top < 0)
        shiftY = -moved.top;
    else if (moved.bottom > frameHeight_)
        shiftY = frameHeight_ - moved.bottom;
    moved = CRect{moved.left + shiftX, moved.top + shiftY, moved.right + shiftX, moved.bottom + shiftY};

    const double centreX = (moved.left + moved.right) / 2.0;
    const double centreY = (moved.top + moved.bottom) / 2.0;
    // Both centres are halves of integer sums, so an exact comparison works. A drag held at an
    // edge gives false, and nothing is redrawn.
    if (centreX == centreX_ && centreY == centreY_)
        return false;
    centreX_ = centreX;
    centreY_ = centreY;
    // Forces LayOutSource to rebuild the source rectangle from the new centre at the next paint.
    laidOutSize_ = CSize{};
    return true;
}

bool CFrameViewLayout::HasLayoutArea() const
{
    return laidOutSize_.cx > 0 && laidOutSize_.cy > 0 && frameWidth_ > 0 && frameHeight_ > 0;
}

double CFrameViewLayout::FitZoom() const
{
    // The smaller ratio makes the whole frame fit. A client of 800 x 600 and a frame of 1000 x 500
    // give min(0.6, 0.8)... no: min(600/500, 800/1000) = min(1.2, 0.8) = 0.8.
    return std::min(static_cast<double>(laidOutSize_.cy) / frameHeight_, static_cast<double>(laidOutSize_.cx) / frameWidth_);
}

void CFrameViewLayout::LayOutSource()
{
    const int a = VisibleLength(laidOutSize_.cx, zoom_, frameWidth_);
    const int b = VisibleLength(laidOutSize_.cy, zoom_, frameHeight_);
    const int x0 = VisibleStart(centreX_, a, frameWidth_);
    const int y0 = VisibleStart(centreY_, b, frameHeight_);
    // The centre is derived again from the clamped rectangle, so a pan or zoom past an edge does
    // not leave a centre outside the view. A width of 51 gives x0 + 25.5.
    centreX_ = x0 + a / 2.0;
    centreY_ = y0 + b / 2.0;
    source_ = CRect{x0, y0, x0 + a, y0 + b};
}

void CFrameViewLayout::LayOutDestination()
{
    const double cx = laidOutSize_.cx;
    const double cy = laidOutSize_.cy;
    // A 250-pixel source at zoom 2 gives 500, capped at the client size.
    const int dw = static_cast<int>(std::min(std::floor(source_.Width() * zoom_ + 0.5), cx));
    const int dh = static_cast<int>(std::min(std::floor(source_.Height() * zoom_ + 0.5), cy));
    const int dx = CentredOffset(dw, laidOutSize_.cx);
    const int dy = CentredOffset(dh, laidOutSize_.cy);
    destination_ = CRect{dx, dy, dx + dw, dy + dh};
}

}  // namespace ViewManagement
