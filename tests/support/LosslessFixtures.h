// Test helper: small images and their lossless streams, made with the engine's own encoder.
#pragma once

#include <cstdint>
#include <vector>

namespace codec_test {

// width x height samples of the precision: 8-bit samples up to 8 bits, else 16-bit little endian.
struct TestImage {
    int width = 0;
    int height = 0;
    int precision = 0;
    std::vector<std::uint8_t> bytes;

    int BytesPerSample() const { return precision > 8 ? 2 : 1; }
    int RowStep() const { return width * BytesPerSample(); }
};

TestImage RandomImage(int width, int height, int precision, unsigned seed);
TestImage RampImage(int width, int height, int precision);
TestImage ConstantImage(int width, int height, int precision, int value);

// The image as a lossless stream (predictor 1, optimised table).
std::vector<std::uint8_t> EncodeLossless(const TestImage& image);

}  // namespace codec_test
