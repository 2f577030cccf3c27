// CFramePaintPlan: what painting the image window draws, in order: filled rectangles, then the frame's copy.
#pragma once

#include "platform/CRect.h"
#include "platform/WinTypes.h"

#include <vector>

namespace ViewManagement {

struct CFramePaintPlan {
    struct Fill {
        CRect rect;
        BYTE red = 0;
        BYTE green = 0;
        BYTE blue = 0;

        friend bool operator==(const Fill&, const Fill&) = default;
    };

    // S_OK, or E_FAIL when the window should show the failure pattern instead.
    HRESULT result = S_OK;
    // Filled first, in this order (client coordinates; rectangles without area are left out).
    std::vector<Fill> fills;
    // Then, when copy is true: the source rectangle of the frame drawn onto the destination
    // rectangle; smooth (half-tone) scaling when the two differ in size, a plain copy otherwise.
    bool copy = false;
    bool smooth = false;
    CRect source;
    CRect destination;
};

}  // namespace ViewManagement
