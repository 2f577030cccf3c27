// The description of a decoded image, and of the image to encode.
#pragma once

#include <cstdint>

struct JpegImageInfo {
    std::int32_t width;
    std::int32_t height;
    std::int32_t bitsPerSample;   // the stream's sample precision, 2 to 16
    std::int32_t bytesPerSample;  // (bitsPerSample + 7) / 8
    std::int32_t rowStep;         // bytes from one row to the next, no bytes between rows
};
