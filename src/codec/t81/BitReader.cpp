// The entropy-coded segment reader: byte-wise refills, long codes, markers and restarts.
#include "codec/t81/BitReader.h"

#include <algorithm>

namespace t81 {

void BitReader::RefillBytewise()
{
    while (m_count <= 56) {
        if (!m_stopped && m_next < m_data.size()) {
            const std::uint8_t byte = m_data[m_next];
            if (byte != 0xFF) {
                m_bits |= static_cast<std::uint64_t>(byte) << (56 - m_count);
                m_count += 8;
                ++m_next;
                continue;
            }
            if (m_next + 1 < m_data.size() && m_data[m_next + 1] == 0x00) {
                m_bits |= static_cast<std::uint64_t>(0xFF) << (56 - m_count);
                m_count += 8;
                m_next += 2;
                continue;
            }
            m_stopped = true;
        }
        // A marker or the end of the data: supply zeros, counted so that Overran can tell. The
        // count is capped so that it cannot overflow on a long run of supplied bits.
        m_count += 8;
        if (m_padding < (1 << 24)) {
            m_padding += 8;
        }
    }
}

BitReader::Cursor BitReader::RefillBytewise(Cursor cursor)
{
    // As RefillBytewise, on the cursor: a stopped reader has fastEnd 0.
    const std::size_t size = m_data.size();
    while (cursor.count <= 56) {
        if (cursor.fastEnd != 0 && cursor.next < size) {
            if (cursor.next + 8 <= size) {
                // The bytes before the first 0xFF at once (the flag of an earlier byte can be
                // spurious, never missing, so the bytes taken are never 0xFF).
                std::uint64_t word;
                std::memcpy(&word, cursor.data + cursor.next, 8);
                word = __builtin_bswap64(word);
                const std::uint64_t flags = (~word - 0x0101010101010101ull) & word & 0x8080808080808080ull;
                const int clean = flags == 0 ? 8 : __builtin_clzll(flags) >> 3;
                const int bytes = std::min(clean, (64 - cursor.count) >> 3);
                if (bytes > 0) {
                    cursor.bits |= (word >> (64 - 8 * bytes)) << (64 - cursor.count - 8 * bytes);
                    cursor.count += 8 * bytes;
                    cursor.next += static_cast<std::size_t>(bytes);
                    continue;
                }
            }
            const std::uint8_t byte = cursor.data[cursor.next];
            if (byte != 0xFF) {
                cursor.bits |= static_cast<std::uint64_t>(byte) << (56 - cursor.count);
                cursor.count += 8;
                ++cursor.next;
                continue;
            }
            if (cursor.next + 1 < size && cursor.data[cursor.next + 1] == 0x00) {
                cursor.bits |= static_cast<std::uint64_t>(0xFF) << (56 - cursor.count);
                cursor.count += 8;
                cursor.next += 2;
                continue;
            }
            m_stopped = true;
            cursor.fastEnd = 0;
        }
        cursor.count += 8;
        if (m_padding < (1 << 24)) {
            m_padding += 8;
        }
    }
    return cursor;
}

std::int32_t BitReader::DecodeDifferenceSlow(const HuffmanDecodeTable& table)
{
    int length = 0;
    const int symbol = table.SlowSymbol(static_cast<std::uint32_t>(m_bits >> 48), length);
    if (symbol < 0) {
        m_badCode = true;
        Skip(16);
        return 0;
    }
    Skip(length);
    if (symbol == 0 || symbol == 16) {
        return ExtendDifference(0, symbol);
    }
    const std::uint32_t additional = static_cast<std::uint32_t>(m_bits >> (64 - symbol));
    Skip(symbol);
    return ExtendDifference(additional, symbol);
}

std::size_t BitReader::FindMarker() const
{
    std::size_t offset = m_next;
    while (offset + 1 < m_data.size()) {
        if (m_data[offset] == 0xFF && m_data[offset + 1] != 0x00 && m_data[offset + 1] != 0xFF) {
            return offset;
        }
        ++offset;
    }
    return m_data.size();
}

void BitReader::RestartAt(std::size_t offset)
{
    m_next = offset;
    m_bits = 0;
    m_count = 0;
    m_padding = 0;
    m_stopped = false;
}

}  // namespace t81
