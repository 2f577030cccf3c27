// CWindowPlacement: the opening rectangle of a dialog or window.
#include "app/view/CWindowPlacement.h"

#include <algorithm>
#include <utility>

namespace ViewManagement {

CRect CWindowPlacement::Place(CSize wanted, const CRect& available, CSize largest)
{
    // The free area shrinks by the borders and the title bar, so that the outer window, frame
    // included, stays on the screen.
    const CRect inside{available.left + kFrameBorder, available.top + kFrameTitle, available.right - kFrameBorder,
                       available.bottom - kFrameBorder};
    // The least of wanted, limit and room, but at least 1: wanted 1600, largest 1280 and room 1350
    // give 1280.
    const int width = std::max(1, std::min({wanted.cx, largest.cx, inside.Width()}));
    const int height = std::max(1, std::min({wanted.cy, largest.cy, inside.Height()}));
    // With room 1350 and width 1280, left is 35 px in; when the room is narrower than the width,
    // the max keeps the offset at 0.
    const int left = inside.left + std::max(0, (inside.Width() - width) / 2);
    const int top = inside.top + std::max(0, (inside.Height() - height) / 2);
    return CRect{left, top, left + width, top + height};
}

std::optional<CRect> CWindowPlacement::InsideFrame(const CRect& outer, const CRect& frameMargins, CSize smallest)
{
    // In 64 bits, which hold every sum and difference of a few ints.
    using Wide = long long;
    const Wide left = Wide{outer.left} + frameMargins.left;
    const Wide top = Wide{outer.top} + frameMargins.top;
    // When the frame leaves less than smallest.cx, right moves out to left + smallest.cx, so the
    // window keeps its top left and extends past outer.
    const Wide right = std::max(Wide{outer.right} - frameMargins.right, left + smallest.cx);
    const Wide bottom = std::max(Wide{outer.bottom} - frameMargins.bottom, top + smallest.cy);
    for (const Wide number : {left, top, right, bottom, right - left, bottom - top}) {
        if (!std::in_range<int>(number))
            return std::nullopt;
    }
    return CRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

}  // namespace ViewManagement
