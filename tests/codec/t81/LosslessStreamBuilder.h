// Test helper: lossless streams written independently of the engine's encoder, with any predictor,
// point transform, restart interval and number of full-size interleaved components. Every
// difference category has a 5-bit code equal to the category, so the streams are easy to follow;
// or, on request, an optimised table from the categories' frequencies, as real encoders write.
#pragma once

#include <cstdint>
#include <vector>

namespace codec_test {

struct LosslessStreamRecipe {
    int width = 0;
    int height = 0;
    int precision = 8;
    int predictor = 1;
    int pointTransform = 0;
    int restartRows = 0;  // restart interval in rows, 0 for none
    bool optimisedTable = false;
    // One plane per component, width x height values below 2^(precision - pointTransform).
    std::vector<std::vector<int>> planes;
};

std::vector<std::uint8_t> BuildLosslessStream(const LosslessStreamRecipe& recipe);

// The samples a decoder gives for the recipe: components interleaved, values shifted left by the
// point transform, 8-bit up to 8 bits of precision, else 16-bit little endian.
std::vector<std::uint8_t> ExpectedSamples(const LosslessStreamRecipe& recipe);

}  // namespace codec_test
