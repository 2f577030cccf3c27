// Test helper: lossless streams written independently of the engine's encoder, with any predictor,
// point transform, restart interval and number of interleaved components, full-size or sub-sampled. Every
// difference category has a 5-bit code equal to the category, so the streams are easy to follow;
// or, on request, an optimised table from the categories' frequencies, as real encoders write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace codec_test {

struct LosslessStreamRecipe {
    int width = 0;
    int height = 0;
    int precision = 8;
    int predictor = 1;
    int pointTransform = 0;
    int restartRows = 0;  // restart interval in MCU rows, 0 for none
    bool optimisedTable = false;
    // Sampling factors H x V per component, 1 x 1 when empty; width and height must then be
    // multiples of the largest, so that the MCUs cover the frame exactly.
    std::vector<std::pair<int, int>> sampling;
    // One plane per component, width * H / Hmax x height * V / Vmax values below
    // 2^(precision - pointTransform).
    std::vector<std::vector<int>> planes;

    int H(std::size_t component) const { return sampling.empty() ? 1 : sampling[component].first; }
    int V(std::size_t component) const { return sampling.empty() ? 1 : sampling[component].second; }
    int Hmax() const;
    int Vmax() const;
    int PlaneWidth(std::size_t component) const { return width * H(component) / Hmax(); }
    int PlaneHeight(std::size_t component) const { return height * V(component) / Vmax(); }
};

std::vector<std::uint8_t> BuildLosslessStream(const LosslessStreamRecipe& recipe);

// The samples a decoder gives for the recipe: components interleaved, sub-sampled ones repeated
// over the pixels they cover, values shifted left by the point transform, 8-bit up to 8 bits of
// precision, else 16-bit little endian.
std::vector<std::uint8_t> ExpectedSamples(const LosslessStreamRecipe& recipe);

}  // namespace codec_test
