// CFrameViewMouse: one drag at a time; a message without the drag's button ends the drag there.
#include "app/view/CFrameViewMouse.h"

#include "app/view/CFrameViewCore.h"

namespace ViewManagement {

void CFrameViewMouse::EndPan(int x, int y)
{
    if (core_)
        core_->EndPan(x, y);
    panning_ = false;
}

void CFrameViewMouse::EndWindowLevel(int x, int y)
{
    if (core_)
        core_->EndWindowLevel(x, y);
    windowing_ = false;
}

void CFrameViewMouse::OnLButtonDown(UINT flags, int x, int y)
{
    // A left-down whose flags lack the left button is ignored.
    if (!(flags & MK_LBUTTON))
        return;
    // While the middle button is still held, the middle drag keeps going and no pan starts.
    // Otherwise the middle drag is ended here, so only one drag runs at a time.
    if (windowing_) {
        if (flags & MK_MBUTTON)
            return;
        EndWindowLevel(x, y);
    }
    if (core_)
        core_->BeginPan(flags, x, y);
    panning_ = true;
}

void CFrameViewMouse::OnLButtonUp(UINT flags, int x, int y)
{
    // A left-up also ends a middle drag whose button has been released.
    if (windowing_) {
        if (flags & MK_MBUTTON)
            return;
        EndWindowLevel(x, y);
    }
    if (panning_)
        EndPan(x, y);
}

void CFrameViewMouse::OnMButtonDown(UINT flags, int x, int y)
{
    if (!(flags & MK_MBUTTON))
        return;
    // The mirror of OnLButtonDown: a pan whose left button is still held blocks the middle drag.
    if (panning_) {
        if (flags & MK_LBUTTON)
            return;
        EndPan(x, y);
    }
    if (core_)
        core_->BeginWindowLevel(flags, x, y);
    windowing_ = true;
}

void CFrameViewMouse::OnMButtonUp(UINT flags, int x, int y)
{
    if (panning_) {
        if (flags & MK_LBUTTON)
            return;
        EndPan(x, y);
    }
    if (windowing_)
        EndWindowLevel(x, y);
}

void CFrameViewMouse::OnMouseMove(UINT flags, int x, int y)
{
    // A move without the drag's button held, such as after a release outside the window, ends the
    // drag at this point.
    if (panning_) {
        if (flags & MK_LBUTTON) {
            if (core_)
                core_->MovePan(flags, x, y);
            return;
        }
        EndPan(x, y);
    }
    if (windowing_) {
        if (flags & MK_MBUTTON) {
            if (core_)
                core_->MoveWindowLevel(flags, x, y);
        } else {
            EndWindowLevel(x, y);
        }
    }
}

void CFrameViewMouse::OnMButtonDblClk()
{
    // Forwarded to the core to reset the LUT; the mouse state is not changed.
    if (core_)
        core_->ResetLut();
}

void CFrameViewMouse::OnMouseWheel(int delta)
{
    if (core_)
        core_->OnMouseWheel(delta);
}

}  // namespace ViewManagement
