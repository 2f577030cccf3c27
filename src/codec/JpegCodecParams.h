// The JPEG engine's parameter block, shared by decoding and encoding: 43 signed 32-bit words.
#pragma once

#include <cstdint>

struct JpegCodecParams {
    static constexpr int kCommentBytes = 128;

    std::int32_t quality;            // word 0
    std::int32_t restartInterval;    // word 1
    std::int32_t huffmanOptimize;    // word 2
    std::int32_t pointTransform;     // word 3, lossless
    std::int32_t predictor;          // word 4, lossless
    std::int32_t commentLength;      // word 5, 0 to 128, written by decoding
    std::int32_t dctVariant;         // word 6, read by decoding
    std::uint8_t comment[kCommentBytes];  // words 7 to 38, written by decoding
    std::int32_t process;            // word 39: 1 baseline, 2 extended, 3 progressive, 4 lossless
    std::int32_t color;              // word 40: the codec's colour space code
    std::int32_t sampling;           // word 41: the codec's sampling code
    std::int32_t scale;              // word 42: 2 half, 3 quarter, 4 eighth size; else full size
};

static_assert(sizeof(JpegCodecParams) == 43 * 4, "the parameter block is 43 words");
