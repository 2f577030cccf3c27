// A Huffman table for lossless decoding (T.81 C, F.2.2.3) with lookahead tables.
//
// Two tables are indexed by the next kLookaheadBits bits of the stream: one gives the decoded
// difference of T.81 H.1.2.2 directly when the code and its additional bits both fit, the other
// gives the code length and symbol; longer codes use the canonical procedure of T.81 F.2.2.3.
//
// For the row decoders a third, shorter table gives code length and category, the additional bits
// being read apart; Build chooses which lookup suits the table from how often the combined one
// would miss, estimating each code's probability as 2^-length.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace t81 {

class HuffmanDecodeTable {
public:
    // 13 bits take a code and its additional bits in one lookup for differences of up to about eight
    // bits, the common case of noisy 12- and 16-bit frames.
    static constexpr int kLookaheadBits = 13;
    // Bits of the split lookup: short enough to stay in the first-level cache.
    static constexpr int kSplitLookaheadBits = 10;

    enum class LookupMode {
        Combined,  // the 13-bit difference lookup, the split one when it misses
        Split,     // the split lookup alone: high-entropy tables with long additional bits
    };

    // A difference of a code that no lookahead resolves: the bits it took, 0 when no code matches.
    struct LongCode {
        std::int32_t difference;
        int consumed;
    };

    // bits[i] is the number of codes of length i + 1 (16 lengths), values the symbols in code order.
    // Symbols above 16 are refused: a lossless difference category is 0 to 16 (T.81 H.1.2.2).
    // Returns 0 or -10 (bad huffman table segment).
    int Build(std::span<const std::uint8_t, 16> bits, std::span<const std::uint8_t> values);

    LookupMode Mode() const { return m_mode; }
    // Entries of the combined lookup, indexed by the next kLookaheadBits bits: bits consumed in the
    // low 8 bits (0: not resolved here), the difference in the upper bits.
    const std::int32_t* CombinedEntries() const { return m_fast.data(); }
    // Entries of the split lookup: code length in bits 0-7, number of additional bits in bits 8-15,
    // bit 16 set for category 16 (difference 32768, no additional bits); 0 for a longer code.
    const std::uint32_t* SplitEntries() const { return m_split.data(); }
    // Decodes a difference whose code is longer than the split lookahead; bits holds the next
    // bits left-justified, at least 32 of them.
    LongCode DecodeLong(std::uint64_t bits) const;

private:
    void FillLookahead(std::uint32_t code, int length, int symbol);
    void FillSplit(std::uint32_t code, int length, int symbol);

    std::array<std::int32_t, 1 << kLookaheadBits> m_fast{};
    std::array<std::uint32_t, 1 << kSplitLookaheadBits> m_split{};
    LookupMode m_mode = LookupMode::Combined;
    std::array<std::uint16_t, 1 << kLookaheadBits> m_symbols{};
    std::array<std::int32_t, 18> m_maxCode{};
    std::array<std::int32_t, 17> m_valueOffset{};
    std::array<std::uint8_t, 256> m_values{};
};

// The difference of category ssss from its additional bits (T.81 F.2.2.1, EXTEND; H.1.2.2).
inline std::int32_t ExtendDifference(std::uint32_t bits, int ssss)
{
    if (ssss == 16) {
        return 32768;
    }
    if (ssss == 0) {
        return 0;
    }
    const std::int32_t value = static_cast<std::int32_t>(bits);
    return value < (1 << (ssss - 1)) ? value - (1 << ssss) + 1 : value;
}

}  // namespace t81
