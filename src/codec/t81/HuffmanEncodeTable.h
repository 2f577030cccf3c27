// An optimised Huffman table for lossless encoding, built from symbol frequencies (T.81 K.2).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace t81 {

class HuffmanEncodeTable {
public:
    static constexpr int kSymbols = 17;  // lossless difference categories 0 to 16

    // Code lengths by the procedure of T.81 Figures K.1 to K.4: one code point reserved so that no
    // code is all ones, lengths limited to 16 bits; then the codes of T.81 C.2.
    void Build(const std::array<std::uint64_t, kSymbols>& frequencies);

    // BITS and HUFFVAL of the DHT segment (T.81 B.2.4.2).
    const std::array<std::uint8_t, 16>& Bits() const { return m_bits; }
    const std::vector<std::uint8_t>& Values() const { return m_values; }

    std::uint32_t Code(int symbol) const { return m_codes[static_cast<std::size_t>(symbol)]; }
    int Length(int symbol) const { return m_lengths[static_cast<std::size_t>(symbol)]; }

private:
    std::array<std::uint8_t, 16> m_bits{};
    std::vector<std::uint8_t> m_values;
    std::array<std::uint32_t, kSymbols> m_codes{};
    std::array<int, kSymbols> m_lengths{};
};

}  // namespace t81
