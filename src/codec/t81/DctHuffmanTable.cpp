// Building and reading the Huffman codes of the DCT processes.
#include "codec/t81/DctHuffmanTable.h"

#include "codec/t81/JpegCodecError.h"

namespace t81 {

int DctHuffmanTable::Build(const JpegHuffmanDefinition& definition)
{
    // Everything is cleared first so a rebuilt table keeps nothing of the definition it replaces;
    // a 0 left in m_fast marks a prefix of a longer code.
    m_fast.fill(0);
    m_maxCode.fill(-1);
    m_valueOffset.fill(0);
    m_values.fill(0);
    std::size_t total = 0;
    for (const std::uint8_t count : definition.bits) {
        total += count;
    }
    if (total == 0 || total > definition.values.size() || total > m_values.size()) {
        return kJpegErrHuffmanTable;
    }
    for (std::size_t i = 0; i < total; ++i) {
        m_values[i] = definition.values[i];
    }
    // Canonical codes, T.81 C.2; a length that runs out of code space is a bad table.
    std::uint32_t code = 0;
    int index = 0;
    for (int length = 1; length <= 16; ++length) {
        const int count = definition.bits[static_cast<std::size_t>(length - 1)];
        // Offset from code to value index: if length 1 has one code (0), length 2 starts at code 2
        // and index 1, so the offset -1 maps code 3 to index 2.
        m_valueOffset[static_cast<std::size_t>(length)] = index - static_cast<int>(code);
        for (int i = 0; i < count; ++i, ++index, ++code) {
            // Too many codes of one length: with three codes of length 1, the third is code 2,
            // which needs two bits.
            if (code >= (1u << length)) {
                return kJpegErrHuffmanTable;
            }
            if (length <= kLookaheadBits) {
                const int freeBits = kLookaheadBits - length;
                const std::uint16_t entry = static_cast<std::uint16_t>(length | (m_values[static_cast<std::size_t>(index)] << 8));
                // A code within the lookahead fills every slot it prefixes: a 3-bit code fills 1
                // << 6 = 64 of the 512 entries.
                for (std::uint32_t fill = 0; fill < (1u << freeBits); ++fill) {
                    m_fast[(code << freeBits) | fill] = entry;
                }
            }
        }
        // Lengths without codes get -1, which no non-negative code is at or below, so
        // DecodeLongCode passes over them.
        m_maxCode[static_cast<std::size_t>(length)] = count > 0 ? static_cast<std::int32_t>(code) - 1 : -1;
        code <<= 1;
    }
    return kJpegOk;
}

int DctHuffmanTable::DecodeLongCode(BitReader& reader) const
{
    const std::uint32_t next16 = reader.PeekBits(16);
    for (int length = kLookaheadBits + 1; length <= 16; ++length) {
        const std::int32_t code = static_cast<std::int32_t>(next16 >> (16 - length));
        if (code <= m_maxCode[static_cast<std::size_t>(length)]) {
            reader.SkipBits(length);
            return m_values[static_cast<std::size_t>(code + m_valueOffset[static_cast<std::size_t>(length)])];
        }
    }
    // With no match, 16 bits are dropped so decoding still moves on; the caller rejects the scan
    // through BadCode.
    reader.SetBadCode();
    reader.SkipBits(16);
    return 0;
}

}  // namespace t81
