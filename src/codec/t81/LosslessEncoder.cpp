// The lossless process encoder: differences from predictor 1 (T.81 H.1.2.1), their categories and
// additional bits (T.81 H.1.2.2, F.1.2.1), byte stuffing and padding (T.81 B.1.1.5, F.1.2.3).
#include "codec/t81/LosslessEncoder.h"

#include "codec/t81/HuffmanEncodeTable.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace t81 {

namespace {

// Selection value written as Ss in the scan header. ForEachDifferenceOf computes the matching
// left-neighbour prediction itself, so this constant and that loop have to change together or the
// decoder will predict differently.
constexpr int kPredictor = 1;

// Category and additional bits of a difference modulo 2^16 (T.81 Table H.2).
struct Category {
    int ssss;
    std::uint32_t bits;
};

// Values of 0x8000 and above are negative differences. For example, 0xFFFD is −3: the bit width of
// 3 gives ssss 2, and −3 − 1 = −4 masked to two bits gives bits 00. A difference of 5 gives ssss 3
// and bits 101. A difference of 0 gives ssss 0 and, through the empty mask, bits 0.
Category CategoryOf(std::uint32_t difference)
{
    // 0x8000 stands for both +32768 and −32768 modulo 2^16, so it takes category 16 and no
    // additional bits.
    if (difference == 0x8000) {
        return {16, 0};
    }
    const int value = difference < 0x8000 ? static_cast<int>(difference) : static_cast<int>(difference) - 0x10000;
    const int ssss = std::bit_width(static_cast<unsigned>(std::abs(value)));
    const std::uint32_t bits = static_cast<std::uint32_t>(value >= 0 ? value : value - 1) & ((1u << ssss) - 1);
    return {ssss, bits};
}

// Collects bits most significant first, writes out each completed byte, and follows every 0xFF
// with a stuffed 0x00 so that no marker appears inside the data. Put expects bits to have nothing
// set above count.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& stream) : m_stream(stream) {}

    void Put(std::uint32_t bits, int count)
    {
        m_buffer = (m_buffer << count) | bits;
        m_count += count;
        while (m_count >= 8) {
            m_count -= 8;
            // After m_count drops by 8, the byte is the eight bits just above the bits still
            // pending. Older bits higher in m_buffer are cut off by the cast.
            const auto byte = static_cast<std::uint8_t>(m_buffer >> m_count);
            m_stream.push_back(byte);
            if (byte == 0xFF) {
                m_stream.push_back(0x00);
            }
        }
    }

    // Pads the last byte with 1-bits.
    void Flush()
    {
        // With 3 bits pending, this puts five 1-bits (0x1F), which completes the byte.
        if (m_count > 0) {
            Put((1u << (8 - m_count)) - 1, 8 - m_count);
        }
    }

private:
    std::vector<std::uint8_t>& m_stream;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
};

// Big endian, as marker segment fields are.
void PutU16(std::vector<std::uint8_t>& stream, int value)
{
    stream.push_back(static_cast<std::uint8_t>(value >> 8));
    stream.push_back(static_cast<std::uint8_t>(value));
}

void PutMarker(std::vector<std::uint8_t>& stream, int marker)
{
    stream.push_back(0xFF);
    stream.push_back(static_cast<std::uint8_t>(marker));
}

}  // namespace

// Keeps only the pointer, so the sample buffer must stay valid and unchanged until WriteData has
// returned.
LosslessEncoder::LosslessEncoder(const std::uint8_t* samples, std::ptrdiff_t step, int width, int height, int precision)
    : m_samples(samples), m_step(step), m_width(width), m_height(height), m_precision(precision)
{
}

// Predicts the first sample of each row from the first sample of the row above, and every other
// sample from its left neighbour. At 8 bits, a first sample of 130 gives 130 − 128 = 2; a sample
// of 0 after 128 gives −128, or 0xFF80 modulo 2^16.
template <class Sample, class Visit>
void LosslessEncoder::ForEachDifferenceOf(Visit visit) const
{
    const int mask = (1 << m_precision) - 1;
    int rowStart = 1 << (m_precision - 1);  // the first sample of the image is predicted from 2^(P-1)
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t* row = m_samples + y * m_step;
        int prediction = rowStart;
        for (int x = 0; x < m_width; ++x) {
            Sample sample;
            // memcpy reads the sample whatever the alignment of row.
            std::memcpy(&sample, row + x * static_cast<std::ptrdiff_t>(sizeof(Sample)), sizeof(Sample));
            const int value = sample & mask;
            visit(static_cast<std::uint32_t>(value - prediction) & 0xFFFF);
            prediction = value;
            if (x == 0) {
                rowStart = value;  // Rb of the next row's first sample
            }
        }
    }
}

template <class Visit>
void LosslessEncoder::ForEachDifference(Visit visit) const
{
    // Sample width follows the header's rule: 8-bit storage up to 8 bits of precision.
    if (m_precision <= 8) {
        ForEachDifferenceOf<std::uint8_t>(visit);
    } else {
        ForEachDifferenceOf<std::uint16_t>(visit);
    }
}

// Two passes over the samples: this one counts categories to build the table. WriteData indexes
// m_codes and m_lengths, so it needs WriteHeader to have run first.
void LosslessEncoder::WriteHeader(std::vector<std::uint8_t>& stream)
{
    std::array<std::uint64_t, HuffmanEncodeTable::kSymbols> frequencies{};
    ForEachDifference([&frequencies](std::uint32_t difference) {
        ++frequencies[static_cast<std::size_t>(CategoryOf(difference).ssss)];
    });
    HuffmanEncodeTable table;
    table.Build(frequencies);
    m_codes.assign(HuffmanEncodeTable::kSymbols, 0);
    m_lengths.assign(HuffmanEncodeTable::kSymbols, 0);
    for (int symbol = 0; symbol < HuffmanEncodeTable::kSymbols; ++symbol) {
        m_codes[static_cast<std::size_t>(symbol)] = table.Code(symbol);
        m_lengths[static_cast<std::size_t>(symbol)] = table.Length(symbol);
    }

    PutMarker(stream, 0xD8);  // SOI
    PutMarker(stream, 0xC3);  // SOF3, T.81 B.2.2: one component, id 1, sampling 1x1, table 0
    // Lf 11 = 2 for the length, 1 for P, 2 for Y, 2 for X, 1 for Nf, 3 for the one component.
    PutU16(stream, 11);
    stream.push_back(static_cast<std::uint8_t>(m_precision));
    PutU16(stream, m_height);
    PutU16(stream, m_width);
    stream.insert(stream.end(), {1, 1, 0x11, 0});
    PutMarker(stream, 0xC4);  // DHT, T.81 B.2.4.2: class 0, id 0
    // Lh = 2 for the length, 1 for Tc/Th, 16 code-length counts, and one byte per symbol value.
    PutU16(stream, 2 + 1 + 16 + static_cast<int>(table.Values().size()));
    stream.push_back(0x00);
    stream.insert(stream.end(), table.Bits().begin(), table.Bits().end());
    stream.insert(stream.end(), table.Values().begin(), table.Values().end());
    PutMarker(stream, 0xDA);  // SOS, T.81 B.2.3: Ss = predictor, Se = 0, Ah = 0, Al = point transform 0
    // Ls 8 = 2 for the length, 1 for Ns, 2 for the component selector and table byte, 3 for Ss, Se
    // and Ah/Al.
    PutU16(stream, 8);
    stream.insert(stream.end(), {1, 1, 0x00, kPredictor, 0, 0x00});
}

void LosslessEncoder::WriteData(std::vector<std::uint8_t>& stream) const
{
    BitWriter writer(stream);
    // Recomputes the same differences as WriteHeader, so the table covers every category emitted
    // here.
    ForEachDifference([&](std::uint32_t difference) {
        const Category category = CategoryOf(difference);
        writer.Put(m_codes[static_cast<std::size_t>(category.ssss)], m_lengths[static_cast<std::size_t>(category.ssss)]);
        // Category 0 has no additional bits, and category 16 has none either.
        if (category.ssss > 0 && category.ssss < 16) {
            writer.Put(category.bits, category.ssss);
        }
    });
    // Padding first, so that EOI starts on a byte boundary.
    writer.Flush();
    PutMarker(stream, 0xD9);  // EOI
}

}  // namespace t81
