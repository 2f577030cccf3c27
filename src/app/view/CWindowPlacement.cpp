// CWindowPlacement: the opening rectangle of a dialog or window.
#include "app/view/CWindowPlacement.h"

#include <algorithm>

namespace ViewManagement {

CRect CWindowPlacement::Place(CSize wanted, const CRect& available, CSize largest)
{
    const CRect inside{available.left + kFrameBorder, available.top + kFrameTitle, available.right - kFrameBorder,
                       available.bottom - kFrameBorder};
    const int width = std::max(1, std::min({wanted.cx, largest.cx, inside.Width()}));
    const int height = std::max(1, std::min({wanted.cy, largest.cy, inside.Height()}));
    const int left = inside.left + std::max(0, (inside.Width() - width) / 2);
    const int top = inside.top + std::max(0, (inside.Height() - height) / 2);
    return CRect{left, top, left + width, top + height};
}

CRect CWindowPlacement::InsideFrame(const CRect& outer, const CRect& frameMargins)
{
    return CRect{outer.left + frameMargins.left, outer.top + frameMargins.top, outer.right - frameMargins.right,
                 outer.bottom - frameMargins.bottom};
}

}  // namespace ViewManagement
