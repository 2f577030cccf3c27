// The quantised DCT coefficients of one component, block by block over its padded MCU grid
// (T.81 A.2.3), each block's 64 coefficients in natural (row by row) order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace t81 {

struct DctCoefficientPlane {
    int blocksPerLine = 0;
    int blockRows = 0;
    std::vector<std::int16_t> coefficients;

    std::int16_t* Block(int column, int row) { return coefficients.data() + Offset(column, row); }
    const std::int16_t* Block(int column, int row) const { return coefficients.data() + Offset(column, row); }

private:
    std::size_t Offset(int column, int row) const
    {
        return (static_cast<std::size_t>(row) * static_cast<std::size_t>(blocksPerLine) + static_cast<std::size_t>(column)) * 64;
    }
};

}  // namespace t81
