// The reconstructed samples of one component of a DCT frame over its padded block grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace t81 {

struct DctSamplePlane {
    int stride = 0;  // samples per line, a multiple of 8
    int lines = 0;
    std::vector<std::uint16_t> samples;

    const std::uint16_t* Line(int y) const
    {
        return samples.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    }
};

}  // namespace t81
