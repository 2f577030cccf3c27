// The decoder of the DCT processes above 8 bits (T.81 extended and progressive, Huffman coded):
// every scan into coefficient planes, then the inverse DCT and the output stage.
#pragma once

#include "codec/t81/DctCoefficientPlane.h"
#include "codec/t81/JpegParser.h"
#include "codec/t81/JpegTables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace t81 {

class DctDecoder {
public:
    // The parser has read the header; the decoder reads the scans that follow.
    explicit DctDecoder(JpegParser& parser) : m_parser(parser) {}

    // Decodes the frame into destination: its width and height, components interleaved as 16-bit
    // samples in the machine's byte order, rows step bytes apart. streamColor is the colour space
    // of the components (the codec's colour code), outputColor the one asked for. 0 or a negative
    // result code; -1 for precisions other than 12.
    int Decode(std::uint8_t* destination, std::ptrdiff_t step, int streamColor, int outputColor);

private:
    int DecodeScans();
    int LatchQuantTables(const JpegScan& scan);
    template <int Precision>
    int Reconstruct(std::uint8_t* destination, std::ptrdiff_t step, int streamColor, int outputColor) const;

    JpegParser& m_parser;
    std::vector<DctCoefficientPlane> m_coefficients;
    // Each component's quantisation table, taken when its first scan starts (T.81 B.2.4.1).
    std::vector<std::array<std::uint16_t, 64>> m_quantisers;
    std::vector<bool> m_coded;
};

}  // namespace t81
