// CFrameViewLayout: where the frame goes in the image window: zoom, fit, centre, panning and the paint plan.
#pragma once

#include "app/view/CFramePaintPlan.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/CSize.h"
#include "platform/WinTypes.h"

namespace ViewManagement {

class CFrameViewLayout {
public:
    static constexpr double kMinimumZoom = 0.1;
    static constexpr double kMaximumZoom = 10.0;
    static constexpr double kZoomFactor = 1.2;

    // The zoom operations of the zoom command.
    enum ZoomOperation { kZoomFit = 0, kZoomOneToOne = 1, kZoomMore = 2, kZoomLess = 3 };

    // The size of the frame shown (frame pixels).
    void SetFrameSize(int width, int height);
    // A newly shown file: fit, zoom 1.0, the frame's centre, and a new layout at the next paint.
    void Reset();

    // Computes the fit zoom (in fit mode), the centre and the two rectangles for the laid-out size.
    // E_INVALIDARG when the laid-out size or the frame has no area.
    HRESULT RecalcLayout();
    // One zoom operation; other codes do nothing. Asks for a new layout at the next paint.
    void OnZoom(int operation);
    // zoom x 1.2 (more) or / 1.2 (less), held within 0.1 and 10; a zoom already outside these
    // (a fit zoom) is not moved the wrong way: zooming in never shrinks, zooming out never enlarges.
    HRESULT ZoomStep(bool more);
    // The window's new client size; the result of the layout.
    HRESULT OnSize(int cx, int cy);

    // What to paint in a client area of w x h (a new layout when the size changed). imageShown
    // is false also when there is no bitmap to copy from: the area is then black.
    CFramePaintPlan Paint(bool imageShown, int w, int h);
    // The failure pattern of a client area of w x h: red, with light green 50 pixels inside.
    static CFramePaintPlan FailurePattern(int w, int h);

    // The left-button drag. PanTo gives true when the centre moved (the window is then redrawn).
    void BeginPan(int x, int y);
    bool PanTo(int x, int y);

    double GetZoom() const { return zoom_; }
    bool IsFit() const { return fit_; }
    double GetCentreX() const { return centreX_; }
    double GetCentreY() const { return centreY_; }
    CSize GetLaidOutSize() const { return laidOutSize_; }
    CRect GetSourceRect() const { return source_; }
    CRect GetDestinationRect() const { return destination_; }

private:
    bool HasLayoutArea() const;
    double FitZoom() const;
    void LayOutSource();
    void LayOutDestination();

    int frameWidth_ = 0;
    int frameHeight_ = 0;
    double zoom_ = 1.0;
    bool fit_ = true;
    double centreX_ = 0.0;
    double centreY_ = 0.0;
    CSize laidOutSize_;
    CRect source_;
    CRect destination_;
    CPoint panStart_;
    CRect panStartRect_;
};

}  // namespace ViewManagement
