// A Huffman table of the DCT processes (T.81 C, F.2.2.3): any 8-bit symbols, DC categories and
// AC run/size pairs, decoded with a lookahead table and the canonical procedure for long codes.
#pragma once

#include "codec/t81/BitReader.h"
#include "codec/t81/JpegTables.h"

#include <array>
#include <cstdint>

namespace t81 {

class DctHuffmanTable {
public:
    static constexpr int kLookaheadBits = 9;

    // Builds the codes of a DHT table; 0 or -10 (bad huffman table segment) when the code lengths
    // run out of code space.
    int Build(const JpegHuffmanDefinition& definition);

    // Decodes one symbol; at least 16 bits must be buffered. A code that matches no entry flags the
    // reader (BadCode) and gives symbol 0.
    int DecodeSymbol(BitReader& reader) const
    {
        const std::uint16_t entry = m_fast[reader.PeekBits(kLookaheadBits)];
        if (entry != 0) {
            reader.SkipBits(entry & 0xFF);
            return entry >> 8;
        }
        return DecodeLongCode(reader);
    }

private:
    int DecodeLongCode(BitReader& reader) const;

    std::array<std::uint16_t, 1 << kLookaheadBits> m_fast{};  // code length | symbol << 8; 0: longer
    std::array<std::int32_t, 18> m_maxCode{};
    std::array<std::int32_t, 17> m_valueOffset{};
    std::array<std::uint8_t, 256> m_values{};
};

}  // namespace t81
