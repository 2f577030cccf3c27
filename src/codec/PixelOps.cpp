// Pixel operations over 8-bit four-channel rows.
#include "codec/PixelOps.h"

#include <algorithm>
#include <cstddef>

void PremultiplyAlpha(int rows, BYTE* pixels, int width)
{
    if (pixels == nullptr || rows <= 0 || width <= 0) {
        return;
    }
    // Pixels are taken as one run of rows x width, four bytes each, with no padding between rows.
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(width);
    for (std::size_t i = 0; i < count; ++i) {
        BYTE* pixel = pixels + 4 * i;
        const int alpha = pixel[3];
        // Channels c0 and c2 are saved first because pixel[0] is overwritten before pixel[2] is
        // computed.
        const int c0 = pixel[0];
        const int c2 = pixel[2];
        // On rounding: full alpha on a channel of 255 gives (65,025 + 1) >> 8 = 254, and alpha 0
        // gives 0.
        pixel[0] = static_cast<BYTE>((c2 * alpha + 1) >> 8);
        pixel[1] = static_cast<BYTE>((pixel[1] * alpha + 1) >> 8);
        pixel[2] = static_cast<BYTE>((c0 * alpha + 1) >> 8);
    }
}

void ReverseChannelOrder4(BYTE* pixels, int width, int height)
{
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; ++i) {
        // For example, (c0, c1, c2, c3) becomes (c3, c2, c1, c0), pixel by pixel over width x
        // height contiguous pixels.
        std::reverse(pixels + 4 * i, pixels + 4 * i + 4);
    }
}
