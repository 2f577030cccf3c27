// CFrameViewMouse: the image window's mouse gestures: left drag pans, middle drag sets window and level.
#pragma once

#include "platform/WinTypes.h"

namespace ViewManagement {

class CFrameViewCore;

class CFrameViewMouse {
public:
    // The key flags of a mouse message: which buttons are held.
    static constexpr UINT MK_LBUTTON = 0x0001;
    static constexpr UINT MK_MBUTTON = 0x0010;

    void SetCore(CFrameViewCore* core) { core_ = core; }

    void OnLButtonDown(UINT flags, int x, int y);
    void OnLButtonUp(UINT flags, int x, int y);
    void OnMButtonDown(UINT flags, int x, int y);
    void OnMButtonUp(UINT flags, int x, int y);
    void OnMouseMove(UINT flags, int x, int y);
    void OnMButtonDblClk();
    void OnMouseWheel(int delta);

    bool IsPanning() const { return panning_; }
    bool IsWindowing() const { return windowing_; }

private:
    void EndPan(int x, int y);
    void EndWindowLevel(int x, int y);

    CFrameViewCore* core_ = nullptr;
    bool panning_ = false;
    bool windowing_ = false;
};

}  // namespace ViewManagement
