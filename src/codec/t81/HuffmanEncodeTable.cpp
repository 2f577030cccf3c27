// Optimised Huffman code lengths (T.81 K.2) and the canonical codes that follow from them.
#include "codec/t81/HuffmanEncodeTable.h"

namespace t81 {

namespace {

constexpr int kReserved = HuffmanEncodeTable::kSymbols;  // the reserved code point of T.81 K.2
constexpr int kAll = HuffmanEncodeTable::kSymbols + 1;

// Least frequency above 0, the larger symbol on ties (T.81 Figure K.2); -1 when none is left.
int LeastFrequent(const std::array<std::uint64_t, kAll>& frequency, int other)
{
    int found = -1;
    for (int v = 0; v < kAll; ++v) {
        if (v != other && frequency[static_cast<std::size_t>(v)] > 0 &&
            (found < 0 || frequency[static_cast<std::size_t>(v)] <= frequency[static_cast<std::size_t>(found)])) {
            found = v;
        }
    }
    return found;
}

}  // namespace

void HuffmanEncodeTable::Build(const std::array<std::uint64_t, kSymbols>& frequencies)
{
    std::array<std::uint64_t, kAll> frequency{};
    for (int v = 0; v < kSymbols; ++v) {
        frequency[static_cast<std::size_t>(v)] = frequencies[static_cast<std::size_t>(v)];
    }
    frequency[kReserved] = 1;
    std::array<int, kAll> codeSize{};
    std::array<int, kAll> others;
    others.fill(-1);

    // T.81 Figure K.1: merge the two least frequent trees until one is left.
    for (;;) {
        const int v1 = LeastFrequent(frequency, -1);
        const int v2 = LeastFrequent(frequency, v1);
        if (v2 < 0) {
            break;
        }
        frequency[static_cast<std::size_t>(v1)] += frequency[static_cast<std::size_t>(v2)];
        frequency[static_cast<std::size_t>(v2)] = 0;
        int v = v1;
        ++codeSize[static_cast<std::size_t>(v)];
        while (others[static_cast<std::size_t>(v)] >= 0) {
            v = others[static_cast<std::size_t>(v)];
            ++codeSize[static_cast<std::size_t>(v)];
        }
        others[static_cast<std::size_t>(v)] = v2;
        v = v2;
        ++codeSize[static_cast<std::size_t>(v)];
        while (others[static_cast<std::size_t>(v)] >= 0) {
            v = others[static_cast<std::size_t>(v)];
            ++codeSize[static_cast<std::size_t>(v)];
        }
    }

    // T.81 Figure K.2 and K.3: count codes per length, then limit lengths to 16 bits.
    std::array<int, 33> bits{};
    for (int v = 0; v < kAll; ++v) {
        if (codeSize[static_cast<std::size_t>(v)] > 0) {
            ++bits[static_cast<std::size_t>(codeSize[static_cast<std::size_t>(v)])];
        }
    }
    for (int i = 32; i > 16; --i) {
        while (bits[static_cast<std::size_t>(i)] > 0) {
            int j = i - 2;
            while (bits[static_cast<std::size_t>(j)] == 0) {
                --j;
            }
            bits[static_cast<std::size_t>(i)] -= 2;
            ++bits[static_cast<std::size_t>(i - 1)];
            bits[static_cast<std::size_t>(j + 1)] += 2;
            --bits[static_cast<std::size_t>(j)];
        }
    }
    int longest = 16;
    while (bits[static_cast<std::size_t>(longest)] == 0) {
        --longest;
    }
    --bits[static_cast<std::size_t>(longest)];  // drop the reserved code point

    // T.81 Figure K.4: symbols in order of code size, then their canonical codes (T.81 C.2).
    m_values.clear();
    for (int size = 1; size <= 32; ++size) {
        for (int v = 0; v < kSymbols; ++v) {
            if (codeSize[static_cast<std::size_t>(v)] == size) {
                m_values.push_back(static_cast<std::uint8_t>(v));
            }
        }
    }
    m_codes.fill(0);
    m_lengths.fill(0);
    std::uint32_t code = 0;
    std::size_t index = 0;
    for (int length = 1; length <= 16; ++length) {
        m_bits[static_cast<std::size_t>(length - 1)] = static_cast<std::uint8_t>(bits[static_cast<std::size_t>(length)]);
        for (int i = 0; i < bits[static_cast<std::size_t>(length)]; ++i, ++index, ++code) {
            const int symbol = m_values[index];
            m_codes[static_cast<std::size_t>(symbol)] = code;
            m_lengths[static_cast<std::size_t>(symbol)] = length;
        }
        code <<= 1;
    }
}

}  // namespace t81
