// CRect: a rectangle of screen pixels, left, top, right and bottom, with no ordering required.
#pragma once

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }

    friend bool operator==(const CRect&, const CRect&) = default;
};
