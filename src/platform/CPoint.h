// CPoint: a point in pixels, x and y.
#pragma once

struct CPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const CPoint&, const CPoint&) = default;
};
