// The entropy-coded segment reader: a 64-bit bit buffer over the bytes of a scan (T.81 F.2.2.5).
//
// Bits are kept left-justified. Refills take eight bytes at once when none of them is 0xFF, else
// byte by byte, dropping the 0x00 stuffed after 0xFF (T.81 B.1.1.5). At a marker or the end of the
// data the reader stops and supplies zero bits; Overran tells whether any of them were consumed.
//
// A decoding loop keeps the reader's state in a Cursor, a plain value the compiler holds in
// registers: TakeCursor at the start of a row, Refill, RefillAhead, Look and DecodeLooked on the
// cursor, PutCursor at its end.
// Between the two the reader's own Refill must not be used.
#pragma once

#include "codec/t81/HuffmanDecodeTable.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace t81 {

class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> data) : m_data(data), m_next(0) {}

    struct Cursor {
        const std::uint8_t* data;
        std::size_t fastEnd;  // eight-byte refills while next + 8 <= fastEnd; 0 once stopped
        std::size_t next;
        std::uint64_t bits;
        int count;
        bool badCode;
    };

    Cursor TakeCursor() const
    {
        return {m_data.data(), m_stopped ? 0 : m_data.size(), m_next, m_bits, m_count, m_badCode};
    }

    void PutCursor(const Cursor& cursor)
    {
        m_next = cursor.next;
        m_bits = cursor.bits;
        m_count = cursor.count;
        m_badCode = cursor.badCode;
    }

    // Makes 56 to 63 bits available in the cursor: eight bytes at once when none of them is 0xFF,
    // else out of line. At most 43 bits may be in it.
    [[gnu::always_inline]] void Refill(Cursor& cursor)
    {
        if (cursor.next + 8 <= cursor.fastEnd) {
            std::uint64_t word;
            std::memcpy(&word, cursor.data + cursor.next, 8);
            word = __builtin_bswap64(word);
            if (!HasByteFF(word)) [[likely]] {
                const int bytes = (63 - cursor.count) >> 3;
                cursor.bits |= (word >> (64 - 8 * bytes)) << (64 - cursor.count - 8 * bytes);
                cursor.count += 8 * bytes;
                cursor.next += static_cast<std::size_t>(bytes);
                return;
            }
        }
        // Plain values in and out, so that the cursor itself never leaves the registers.
        const Refilled refilled = RefillStuffed(cursor.next, cursor.bits, cursor.count);
        cursor.bits = refilled.bits;
        cursor.count = refilled.count;
        cursor.next += refilled.advanced;
        if (m_stopped) {
            cursor.fastEnd = 0;
        }
    }

    // Tops the cursor up to at least 44 bits while a lookup made from the bits already there is in
    // flight, so that the refill stays off the lookup's path: eight bytes at once when none of them
    // is 0xFF, else out of line when fewer than 44 bits are left. At least 13 bits must be in the
    // cursor. The bits below the count may then hold the start of the next byte, which any later
    // refill ORs in again unchanged.
    [[gnu::always_inline]] void RefillAhead(Cursor& cursor)
    {
        if (cursor.next + 8 <= cursor.fastEnd) [[likely]] {
            std::uint64_t word;
            std::memcpy(&word, cursor.data + cursor.next, 8);
            word = __builtin_bswap64(word);
            if (!HasByteFF(word)) [[likely]] {
                // Whole bytes up to 56 to 63 bits (a cursor never holds 64).
                cursor.bits |= word >> cursor.count;
                cursor.next += static_cast<std::size_t>((63 - cursor.count) >> 3);
                cursor.count |= 56;
                return;
            }
        }
        if (cursor.count < 44) {
            Refill(cursor);
        }
    }

    // The lookahead entry of the mode for the next bits: at least 13 bits must be in the cursor.
    template <HuffmanDecodeTable::LookupMode Mode>
    [[gnu::always_inline]] static std::uint32_t Look(const Cursor& cursor, const HuffmanDecodeTable& table)
    {
        if constexpr (Mode == HuffmanDecodeTable::LookupMode::Combined) {
            return static_cast<std::uint32_t>(table.CombinedEntries()[cursor.bits >> (64 - HuffmanDecodeTable::kLookaheadBits)]);
        } else {
            return table.SplitEntries()[cursor.bits >> (64 - HuffmanDecodeTable::kSplitLookaheadBits)];
        }
    }

    // Decodes one difference (T.81 H.1.2.2) from the entry Look gave for the cursor's bits; at least
    // 32 bits must be in the cursor.
    template <HuffmanDecodeTable::LookupMode Mode>
    [[gnu::always_inline]] static std::int32_t DecodeLooked(Cursor& cursor, const HuffmanDecodeTable& table, std::uint32_t looked)
    {
        std::uint32_t entry = looked;
        if constexpr (Mode == HuffmanDecodeTable::LookupMode::Combined) {
            if (looked != 0) [[likely]] {
                Consume(cursor, static_cast<int>(looked & 0xFF));
                return static_cast<std::int32_t>(looked) >> 8;
            }
            entry = Look<HuffmanDecodeTable::LookupMode::Split>(cursor, table);
        }
        if (entry == 0) [[unlikely]] {
            const HuffmanDecodeTable::LongCode code = table.DecodeLong(cursor.bits);
            if (code.consumed == 0) {
                cursor.badCode = true;
                Consume(cursor, 16);
            } else {
                Consume(cursor, code.consumed);
            }
            return code.difference;
        }
        const int length = static_cast<int>(entry & 0xFF);
        const int ssss = static_cast<int>((entry >> 8) & 0xFF);
        // The additional bits, none for category 0, without a branch; then EXTEND (T.81 F.2.2.1).
        const auto additional = static_cast<std::uint32_t>(((cursor.bits << length) >> 1) >> (63 - ssss));
        const std::uint32_t half = (1u << ssss) >> 1;
        const std::int32_t below = static_cast<std::int32_t>(additional - half) >> 31;
        const std::int32_t difference = static_cast<std::int32_t>(additional) + (below & (1 - (1 << ssss)));
        Consume(cursor, length + ssss);
        return difference + static_cast<std::int32_t>((entry >> 16) << 15);
    }

    // Makes at least 57 bits available (zeros past a marker or the end).
    void Refill()
    {
        if (m_count > 56) {
            return;
        }
        if (m_data.size() - m_next >= 8 && !m_stopped) {
            std::uint64_t word;
            std::memcpy(&word, m_data.data() + m_next, 8);
            word = __builtin_bswap64(word);
            if (!HasByteFF(word)) {
                const int bytes = (64 - m_count) >> 3;
                m_bits |= (word >> (64 - 8 * bytes)) << (64 - m_count - 8 * bytes);
                m_count += 8 * bytes;
                m_next += static_cast<std::size_t>(bytes);
                return;
            }
        }
        RefillBytewise();
    }

    // The DCT processes read codes and bits of their own: the next n (1 to 32) buffered bits
    // without consuming them, consuming n bits, and flagging a code that no table entry matches.
    std::uint32_t PeekBits(int n) const { return static_cast<std::uint32_t>(m_bits >> (64 - n)); }
    void SkipBits(int n) { Skip(n); }
    void SetBadCode() { m_badCode = true; }

    // Bits still buffered, real and supplied zeros together.
    int Count() const { return m_count; }
    // True when zero bits supplied past a marker or the end of the data were consumed.
    bool Overran() const { return m_count < m_padding; }
    // True when a code matched no entry of its table.
    bool BadCode() const { return m_badCode; }
    // Offset of the first byte not taken into the bit buffer.
    std::size_t Position() const { return m_next; }

    // Drops the buffered bits and, from the first unread byte, finds the next marker (skipping
    // anything before it); its offset, or the data size when there is none.
    std::size_t FindMarker() const;
    // Starts again right after a restart marker at offset.
    void RestartAt(std::size_t offset);

private:
    // The top bit of each byte flags a 0xFF byte; exact for the lowest flagged byte.
    static std::uint64_t ByteFFFlags(std::uint64_t word)
    {
        return (~word - 0x0101010101010101ull) & word & 0x8080808080808080ull;
    }

    static bool HasByteFF(std::uint64_t word) { return ByteFFFlags(word) != 0; }

    void Skip(int bits)
    {
        m_bits <<= bits;
        m_count -= bits;
    }

    [[gnu::always_inline]] static void Consume(Cursor& cursor, int bits)
    {
        cursor.bits <<= bits;
        cursor.count -= bits;
    }

    // The bit buffer after a refill and the bytes it took from the data.
    struct Refilled {
        std::uint64_t bits;
        std::int32_t count;
        std::uint32_t advanced;
    };

    void RefillBytewise();
    // A refill to 56 to 63 bits at stuffed bytes, a marker or the end of the data, from next.
    [[gnu::noinline]] Refilled RefillStuffed(std::size_t next, std::uint64_t bits, int count);

    std::span<const std::uint8_t> m_data;
    std::size_t m_next;
    std::uint64_t m_bits = 0;
    int m_count = 0;
    int m_padding = 0;
    bool m_stopped = false;
    bool m_badCode = false;
};

}  // namespace t81
