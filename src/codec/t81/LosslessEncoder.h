// The lossless process encoder (T.81 Annex H) for one grey component: predictor 1, point
// transform 0, no restart intervals, an optimised Huffman table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace t81 {

class LosslessEncoder {
public:
    // The image: width x height samples of the precision (2 to 16), rows step bytes apart, 8-bit
    // samples up to 8 bits of precision, else 16-bit in the machine's byte order. Bits above the
    // precision are ignored.
    LosslessEncoder(const std::uint8_t* samples, std::ptrdiff_t step, int width, int height, int precision);

    // SOI, SOF3, DHT and SOS (T.81 B.2); the table comes from a first pass over the differences.
    void WriteHeader(std::vector<std::uint8_t>& stream);
    // The entropy-coded segment and EOI.
    void WriteData(std::vector<std::uint8_t>& stream) const;

private:
    template <class Visit>
    void ForEachDifference(Visit visit) const;
    template <class Sample, class Visit>
    void ForEachDifferenceOf(Visit visit) const;

    const std::uint8_t* m_samples;
    std::ptrdiff_t m_step;
    int m_width;
    int m_height;
    int m_precision;
    std::vector<std::uint32_t> m_codes;
    std::vector<int> m_lengths;
};

}  // namespace t81
