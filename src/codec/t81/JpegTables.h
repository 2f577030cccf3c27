// The table segments that the DCT processes use: Huffman tables as defined (T.81 B.2.4.2),
// quantisation tables (T.81 B.2.4.1) and the zig-zag order of coefficients (T.81 Figure A.6).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace t81 {

struct JpegHuffmanDefinition {
    std::array<std::uint8_t, 16> bits{};  // number of codes of each length 1 to 16
    std::vector<std::uint8_t> values;     // symbols in code order
    bool defined = false;
};

struct JpegQuantTable {
    std::array<std::uint16_t, 64> values{};  // in natural (row by row) order
    bool defined = false;
};

// Position in the 8x8 block, row by row, of the k-th coefficient in zig-zag order.
inline constexpr std::array<std::uint8_t, 64> kZigzagToNatural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

}  // namespace t81
