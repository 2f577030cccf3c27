// CWindowPlacement: where a large window opens: at the size its content asks for, but no larger than a
// limit nor the free area of its screen, centred on that area. The content scrolls or shrinks inside
// whatever is left to it.
#pragma once

#include "platform/CRect.h"
#include "platform/CSize.h"

#include <optional>

namespace ViewManagement {

class CWindowPlacement {
public:
    // The largest size a dialog opens at (the default limit), so that it fits a 1366 x 768 laptop screen with its panel.
    static constexpr CSize kLargestOpeningSize{1280, 720};
    // Room kept around the window for the frame that the window manager adds: the borders and the
    // title bar, which are not known before the window is shown.
    static constexpr int kFrameBorder = 8;
    static constexpr int kFrameTitle = 32;

    // The window's rectangle (without its frame) on a screen whose free area is available.
    static CRect Place(CSize wanted, const CRect& available, CSize largest = kLargestOpeningSize);

    // The rectangle inside a window frame whose outer rectangle is given: each side of frameMargins is
    // the thickness of the frame on that side (the title bar is part of the top). A window that cannot be
    // smaller than smallest grows to it from its top left corner. None when an edge, the width or the height
    // of that rectangle does not fit an int: the window is then not placed there.
    static std::optional<CRect> InsideFrame(const CRect& outer, const CRect& frameMargins, CSize smallest = CSize{});
};

}  // namespace ViewManagement
