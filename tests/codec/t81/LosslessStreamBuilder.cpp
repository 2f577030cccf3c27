// Test helper: a plain, sample-by-sample lossless encoder written from T.81 Annex H.
#include "LosslessStreamBuilder.h"

#include <cstdlib>

namespace codec_test {

namespace {

// A bit writer that appends to out, most significant bit first. After each full byte of 0xFF it
// adds a 0 byte, so coded data never forms a marker.
class Bits {
public:
    explicit Bits(std::vector<std::uint8_t>& out) : m_out(out) {}
    // Writes the low count bits of value, highest first. For example, Put(16, 5) writes 10000.
    void Put(std::uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = (m_byte << 1) | ((value >> i) & 1);
            if (++m_count == 8) {
                Emit();
            }
        }
    }
    // Fills the partial byte with 1 bits up to a byte boundary, as needed before a restart marker
    // or EOI. With 3 bits pending, it writes five 1 bits.
    void Pad()
    {
        while (m_count != 0) {
            Put(1, 1);
        }
    }

private:
    void Emit()
    {
        m_out.push_back(static_cast<std::uint8_t>(m_byte));
        // A byte padded with 1 bits can be 0xFF, so the stuffing applies there too.
        if (m_byte == 0xFF) {
            m_out.push_back(0);
        }
        m_byte = 0;
        m_count = 0;
    }
    std::vector<std::uint8_t>& m_out;
    std::uint32_t m_byte = 0;
    int m_count = 0;
};

// ra is the sample to the left, rb the one above and rc the one above-left; any predictor outside
// 1 to 6 takes the predictor 7 formula. For example, predictor 5 with ra 10, rb 7 and rc 4 gives
// 10 + (3 >> 1) = 11.
int Predict(int predictor, int ra, int rb, int rc)
{
    switch (predictor) {
    case 1: return ra;
    case 2: return rb;
    case 3: return rc;
    case 4: return ra + rb - rc;
    case 5: return ra + ((rb - rc) >> 1);
    case 6: return rb + ((ra - rc) >> 1);
    default: return (ra + rb) >> 1;
    }
}

// Works modulo 2^16. 0x8000 is category 16 with no extra bits; otherwise the category is the bit
// length of the signed value. The 5-bit code equals the category because the table gives each of
// the 17 symbols a 5-bit code.
void PutDifference(Bits& bits, int difference)
{
    const int d = difference & 0xFFFF;
    if (d == 0x8000) {
        bits.Put(16, 5);
        return;
    }
    const int value = d < 0x8000 ? d : d - 0x10000;
    int ssss = 0;
    while ((std::abs(value) >> ssss) != 0) {
        ++ssss;
    }
    bits.Put(static_cast<std::uint32_t>(ssss), 5);
    if (ssss > 0) {
        // Negative values send the low bits of value - 1. For example, -3 gives category 2 and
        // bits 00, while +3 gives 11.
        bits.Put(static_cast<std::uint32_t>(value >= 0 ? value : value - 1) & ((1u << ssss) - 1), ssss);
    }
}

// Big-endian, as the segment lengths and sizes need.
void U16(std::vector<std::uint8_t>& out, int value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

}  // namespace

// Writes SOI, an optional DRI, SOF3 with 1x1 components numbered from 1, one DHT, and an SOS
// naming every component with table 0 (Ss = predictor, Se 0, Al = point transform). Then come the
// interleaved differences and EOI.
std::vector<std::uint8_t> BuildLosslessStream(const LosslessStreamRecipe& recipe)
{
    const int components = static_cast<int>(recipe.planes.size());
    std::vector<std::uint8_t> out = {0xFF, 0xD8};
    if (recipe.restartRows > 0) {
        out.insert(out.end(), {0xFF, 0xDD, 0, 4});
        // With 1x1 sampling an MCU holds one sample per component, so rows times width gives the
        // interval in MCUs.
        U16(out, recipe.restartRows * recipe.width);
    }
    out.insert(out.end(), {0xFF, 0xC3});
    U16(out, 8 + 3 * components);
    out.push_back(static_cast<std::uint8_t>(recipe.precision));
    U16(out, recipe.height);
    U16(out, recipe.width);
    out.push_back(static_cast<std::uint8_t>(components));
    for (int c = 0; c < components; ++c) {
        out.insert(out.end(), {static_cast<std::uint8_t>(c + 1), 0x11, 0});
    }
    // Table class 0, id 0, 17 codes of length 5 (the BITS entry for length 5), followed by symbols
    // 0 to 16.
    out.insert(out.end(), {0xFF, 0xC4, 0, 36, 0x00, 0, 0, 0, 0, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int symbol = 0; symbol <= 16; ++symbol) {
        out.push_back(static_cast<std::uint8_t>(symbol));
    }
    out.insert(out.end(), {0xFF, 0xDA});
    U16(out, 6 + 2 * components);
    out.push_back(static_cast<std::uint8_t>(components));
    for (int c = 0; c < components; ++c) {
        out.insert(out.end(), {static_cast<std::uint8_t>(c + 1), 0x00});
    }
    out.insert(out.end(), {static_cast<std::uint8_t>(recipe.predictor), 0, static_cast<std::uint8_t>(recipe.pointTransform)});

    Bits bits(out);
    int restarts = 0;
    // The first sample of each interval is predicted from half the range. For example, 12 bits
    // with no point transform gives 2048.
    const int initial = 1 << (recipe.precision - recipe.pointTransform - 1);
    for (int y = 0; y < recipe.height; ++y) {
        // The first row of the scan, and of every restart interval, uses only the left neighbour.
        const bool intervalStart = recipe.restartRows > 0 ? y % recipe.restartRows == 0 : y == 0;
        if (intervalStart && y > 0) {
            bits.Pad();
            // Restart numbers cycle through D0 to D7.
            out.insert(out.end(), {0xFF, static_cast<std::uint8_t>(0xD0 + (restarts++ & 7))});
        }
        for (int x = 0; x < recipe.width; ++x) {
            for (int c = 0; c < components; ++c) {
                const std::vector<int>& plane = recipe.planes[static_cast<std::size_t>(c)];
                const auto at = [&](int px, int py) { return plane[static_cast<std::size_t>(py * recipe.width + px)]; };
                int prediction = 0;
                if (intervalStart) {
                    prediction = x == 0 ? initial : at(x - 1, y);
                } else {
                    // The first column of later rows predicts from the sample above.
                    prediction = x == 0 ? at(0, y - 1) : Predict(recipe.predictor, at(x - 1, y), at(x, y - 1), at(x - 1, y - 1));
                }
                PutDifference(bits, at(x, y) - prediction);
            }
        }
    }
    bits.Pad();
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

// Interleaves components sample by sample. Above 8 bits each value is written low byte first.
std::vector<std::uint8_t> ExpectedSamples(const LosslessStreamRecipe& recipe)
{
    std::vector<std::uint8_t> out;
    for (int i = 0; i < recipe.width * recipe.height; ++i) {
        for (const std::vector<int>& plane : recipe.planes) {
            const int value = plane[static_cast<std::size_t>(i)] << recipe.pointTransform;
            out.push_back(static_cast<std::uint8_t>(value));
            if (recipe.precision > 8) {
                out.push_back(static_cast<std::uint8_t>(value >> 8));
            }
        }
    }
    return out;
}

}  // namespace codec_test
