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

BitReader::Refilled BitReader::RefillStuffed(std::size_t next, std::uint64_t bits, int count)
{
    // As RefillBytewise, to 56 to 63 bits, with the bytes before the first 0xFF taken together.
    const std::size_t size = m_data.size();
    const std::size_t start = next;
    while (count < 56) {
        if (!m_stopped && next < size) {
            if (next + 8 <= size) {
                // The flag of a byte before a true 0xFF can be spurious, never missing, so the
                // bytes before the first flag are never 0xFF.
                std::uint64_t word;
                std::memcpy(&word, m_data.data() + next, 8);
                word = __builtin_bswap64(word);
                const int clean = std::countl_zero(ByteFFFlags(word)) >> 3;
                const int bytes = std::min(clean, (63 - count) >> 3);
                if (bytes > 0) {
                    bits |= (word >> (64 - 8 * bytes)) << (64 - count - 8 * bytes);
                    count += 8 * bytes;
                    next += static_cast<std::size_t>(bytes);
                    continue;
                }
            }
            const std::uint8_t byte = m_data[next];
            if (byte != 0xFF) {
                bits |= static_cast<std::uint64_t>(byte) << (56 - count);
                count += 8;
                ++next;
                continue;
            }
            if (next + 1 < size && m_data[next + 1] == 0x00) {
                bits |= static_cast<std::uint64_t>(0xFF) << (56 - count);
                count += 8;
                next += 2;
                continue;
            }
            m_stopped = true;
        }
        count += 8;
        if (m_padding < (1 << 24)) {
            m_padding += 8;
        }
    }
    return {bits, count, static_cast<std::uint32_t>(next - start)};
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
