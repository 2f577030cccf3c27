// CSize: a width and a height in pixels.
#pragma once

struct CSize {
    int cx = 0;
    int cy = 0;

    friend bool operator==(const CSize&, const CSize&) = default;
};
