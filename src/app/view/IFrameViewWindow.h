// IFrameViewWindow: what the image view core asks of its window.
#pragma once

namespace ViewManagement {

class IFrameViewWindow {
public:
    virtual ~IFrameViewWindow() = default;
    virtual void ShowWindow() = 0;
    // Repaints the whole client area at once.
    virtual void Redraw() = 0;
    virtual void TakeFocus() = 0;
    // The cine toolbar, when the window hosts one.
    virtual void ShowCineBar() = 0;
    virtual void HideCineBar() = 0;
    virtual void SetCineSpeedPos(int position) = 0;
};

}  // namespace ViewManagement
