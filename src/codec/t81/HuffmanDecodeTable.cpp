// Building the lossless decoding tables from a DHT segment's code lengths and symbols.
#include "codec/t81/HuffmanDecodeTable.h"

#include "codec/t81/JpegCodecError.h"

namespace t81 {

namespace {

// Above this estimated share of combined-lookup misses the split lookup is faster: the miss
// branch stops being predictable.
constexpr double kCombinedMissLimit = 0.02;

}  // namespace

int HuffmanDecodeTable::Build(std::span<const std::uint8_t, 16> bits, std::span<const std::uint8_t> values)
{
    m_fast.fill(0);
    m_symbols.fill(0);
    m_split.fill(0);
    m_mode = LookupMode::Combined;
    m_maxCode.fill(-1);
    m_valueOffset.fill(0);
    m_values.fill(0);

    std::size_t total = 0;
    for (const std::uint8_t count : bits) {
        total += count;
    }
    if (total == 0 || total > values.size() || total > m_values.size()) {
        return kJpegErrHuffmanTable;
    }
    for (std::size_t i = 0; i < total; ++i) {
        if (values[i] > 16) {
            return kJpegErrHuffmanTable;
        }
        m_values[i] = values[i];
    }

    // Canonical codes, T.81 C.2: codes of one length are consecutive; a length that runs out of
    // code space (code >= 2^length) is a bad table.
    std::uint32_t code = 0;
    int index = 0;
    double combinedMisses = 0.0;
    for (int length = 1; length <= 16; ++length) {
        const int count = bits[static_cast<std::size_t>(length - 1)];
        // Each length's offset is chosen so that code plus offset is the index of that code's
        // symbol in m_values. For example, with bits {0, 2, 1, ...}, length 2 gets offset 0 (codes
        // 0 and 1 map to indices 0 and 1), and length 3 starts at code 4 with index 2, so its
        // offset is -2.
        m_valueOffset[static_cast<std::size_t>(length)] = index - static_cast<int>(code);
        for (int i = 0; i < count; ++i, ++index, ++code) {
            if (code >= (1u << length)) {
                return kJpegErrHuffmanTable;
            }
            const int symbol = m_values[static_cast<std::size_t>(index)];
            if (length <= kLookaheadBits) {
                FillLookahead(code, length, symbol);
            }
            if (length <= kSplitLookaheadBits) {
                FillSplit(code, length, symbol);
            }
            // The combined lookup misses when the code plus its additional bits exceed 13 bits,
            // and each such code is weighted by 2^-length. For example, a 6-bit code of category 9
            // needs 15 bits and adds 1/64, about 0.0156.
            if (length + (symbol == 16 ? 0 : symbol) > kLookaheadBits) {
                combinedMisses += 1.0 / static_cast<double>(1u << length);
            }
        }
        // The code has already been advanced past this length's last code, so code - 1 is the
        // largest code of this length. The -1 for an empty length means no non-negative prefix can
        // match it in DecodeLong.
        m_maxCode[static_cast<std::size_t>(length)] = count > 0 ? static_cast<std::int32_t>(code) - 1 : -1;
        // Doubling moves the next code to the start of the following length, as in T.81 C.2.
        code <<= 1;
    }
    m_mode = combinedMisses > kCombinedMissLimit ? LookupMode::Split : LookupMode::Combined;
    return kJpegOk;
}

void HuffmanDecodeTable::FillSplit(std::uint32_t code, int length, int symbol)
{
    // The code fills the top bits of a 10-bit index, and every index sharing that prefix gets the
    // same entry. The symbol's additional bits are read later by the caller.
    const int freeBits = kSplitLookaheadBits - length;
    const std::uint32_t entry = symbol == 16 ? static_cast<std::uint32_t>(length) | (1u << 16)
                                             : static_cast<std::uint32_t>(length) | (static_cast<std::uint32_t>(symbol) << 8);
    const std::uint32_t first = code << freeBits;
    for (std::uint32_t fill = 0; fill < (1u << freeBits); ++fill) {
        m_split[first | fill] = entry;
    }
}

HuffmanDecodeTable::LongCode HuffmanDecodeTable::DecodeLong(std::uint64_t bits) const
{
    // An entry of 0 means the code is longer than 13 bits, because a filled entry always has a
    // length of at least 1.
    const std::uint16_t entry = m_symbols[static_cast<std::size_t>(bits >> (64 - kLookaheadBits))];
    if (entry != 0) {
        const int length = entry & 0xFF;
        const int symbol = entry >> 8;
        if (symbol == 0 || symbol == 16) {
            return {ExtendDifference(0, symbol), length};
        }
        // Shifting the code out leaves the additional bits at the top, and the next symbol bits of
        // them are taken from there.
        const auto additional = static_cast<std::uint32_t>((bits << length) >> (64 - symbol));
        return {ExtendDifference(additional, symbol), length + symbol};
    }
    // The canonical search of T.81 F.2.2.3 tries each longer length's prefix against the largest
    // code of that length.
    for (int length = kLookaheadBits + 1; length <= 16; ++length) {
        const std::int32_t code = static_cast<std::int32_t>(bits >> (64 - length));
        if (code <= m_maxCode[static_cast<std::size_t>(length)]) {
            const int symbol = m_values[static_cast<std::size_t>(code + m_valueOffset[static_cast<std::size_t>(length)])];
            if (symbol == 0 || symbol == 16) {
                return {ExtendDifference(0, symbol), length};
            }
            const auto additional = static_cast<std::uint32_t>((bits << length) >> (64 - symbol));
            return {ExtendDifference(additional, symbol), length + symbol};
        }
    }
    // Returning 0 consumed bits tells the caller that no code matched.
    return {0, 0};
}

void HuffmanDecodeTable::FillLookahead(std::uint32_t code, int length, int symbol)
{
    const int freeBits = kLookaheadBits - length;
    const std::uint32_t first = code << freeBits;
    for (std::uint32_t fill = 0; fill < (1u << freeBits); ++fill) {
        const std::uint32_t entry = first | fill;
        m_symbols[entry] = static_cast<std::uint16_t>(length | (symbol << 8));
        const int extra = symbol == 16 ? 0 : symbol;
        if (length + extra <= kLookaheadBits) {
            // When the additional bits fit, they are the extra bits that follow the code inside
            // fill. For example, with length 3 and category 2, they are (fill >> 8) & 3, and 5
            // bits are consumed. Entries that do not fit keep 0, which marks them as unresolved.
            const std::uint32_t additional = extra == 0 ? 0 : (fill >> (freeBits - extra)) & ((1u << extra) - 1);
            const std::int32_t difference = ExtendDifference(additional, symbol);
            m_fast[entry] = static_cast<std::int32_t>(static_cast<std::uint32_t>(difference) << 8) | (length + extra);
        }
    }
}

}  // namespace t81
