// Test helper: a plain, sample-by-sample lossless encoder written from T.81 Annex H.
#include "support/LosslessStreamBuilder.h"

#include "codec/t81/HuffmanEncodeTable.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace codec_test {

namespace {

// Packs codes most significant bit first into a 64-bit buffer and sends out each whole byte. Every
// 0xFF byte is followed by a zero byte, so entropy-coded data never reads as a marker.
class Bits {
public:
    explicit Bits(std::vector<std::uint8_t>& out) : m_out(out) {}
    void Put(std::uint32_t value, int count)
    {
        // Count is at most 16 here, and fewer than 8 bits stay pending between calls. Bits shifted
        // past the top of the buffer have already been sent out.
        m_buffer = (m_buffer << count) | (value & ((1u << count) - 1));
        m_count += count;
        while (m_count >= 8) {
            m_count -= 8;
            // With 11 pending bits, this sends bits 10 to 3 and keeps the lowest 3.
            Emit(static_cast<std::uint8_t>(m_buffer >> m_count));
        }
    }
    void Pad()
    {
        if (m_count != 0) {
            // Fills up to the byte boundary with 1-bits. For example, 3 pending bits get Put(0x1F,
            // 5).
            Put((1u << (8 - m_count)) - 1, 8 - m_count);
        }
    }

private:
    void Emit(std::uint8_t byte)
    {
        m_out.push_back(byte);
        if (byte == 0xFF) {
            m_out.push_back(0);
        }
    }
    std::vector<std::uint8_t>& m_out;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
};

int Predict(int predictor, int ra, int rb, int rc)
{
    // These are the predictors of T.81 Table H.1. Any other value, 7 included, gets (Ra + Rb) >>
    // 1.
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

// Category and additional bits of a difference modulo 2^16 (T.81 Table H.2).
struct Coded {
    int ssss = 0;
    std::uint32_t bits = 0;
};

// Wraps the difference to 16 bits; 0x8000 gets category 16 with no extra bits. Otherwise ssss is
// the bit length of the magnitude, and a negative value sends the low bits of value - 1. For
// example, 5 gives ssss 3 with bits 101, and -3 gives ssss 2 with bits (-4) & 3 = 00.
Coded CodeOf(int difference)
{
    const int d = difference & 0xFFFF;
    if (d == 0x8000) {
        return {16, 0};
    }
    const int value = d < 0x8000 ? d : d - 0x10000;
    Coded coded;
    while ((std::abs(value) >> coded.ssss) != 0) {
        ++coded.ssss;
    }
    coded.bits = coded.ssss > 0 ? static_cast<std::uint32_t>(value >= 0 ? value : value - 1) & ((1u << coded.ssss) - 1) : 0;
    return coded;
}

// The Huffman table of the stream: BITS, HUFFVAL, and each category's code and length.
struct Table {
    std::array<std::uint8_t, 16> bits{};
    std::vector<std::uint8_t> values;
    std::array<std::uint32_t, 17> codes{};
    std::array<int, 17> lengths{};
};

// Declares 17 codes of length 5 (bits[4] counts the 5-bit codes). Canonical assignment in symbol
// order then makes each code equal its category, 0 to 16.
Table FixedTable()
{
    Table table;
    table.bits[4] = 17;
    for (int symbol = 0; symbol <= 16; ++symbol) {
        table.values.push_back(static_cast<std::uint8_t>(symbol));
        table.codes[static_cast<std::size_t>(symbol)] = static_cast<std::uint32_t>(symbol);
        table.lengths[static_cast<std::size_t>(symbol)] = 5;
    }
    return table;
}

// Copies BITS, HUFFVAL and each category's code and length from the engine's table builder. Only
// the scan data is then independent of the engine.
Table OptimisedTable(const std::array<std::uint64_t, 17>& frequencies)
{
    t81::HuffmanEncodeTable built;
    built.Build(frequencies);
    Table table;
    table.bits = built.Bits();
    table.values = built.Values();
    for (int symbol = 0; symbol <= 16; ++symbol) {
        table.codes[static_cast<std::size_t>(symbol)] = built.Code(symbol);
        table.lengths[static_cast<std::size_t>(symbol)] = built.Length(symbol);
    }
    return table;
}

// Calls visit(difference) for every sample in scan order (T.81 A.2.3: MCU by MCU, in each the
// components' H x V samples) and restart(count) before each restart marker. The first line of each
// component in the first MCU row of an interval follows the first-row rule.
template <class Visit, class Restart>
void ForEachDifference(const LosslessStreamRecipe& recipe, Visit visit, Restart restart)
{
    const std::size_t components = recipe.planes.size();
    int restarts = 0;
    // The first-row prediction is 2^(P - Pt - 1). For example, precision 12 with point transform 2
    // gives 512.
    const int initial = 1 << (recipe.precision - recipe.pointTransform - 1);
    // Integer division, so the MCUs cover the frame only when width and height are multiples of
    // Hmax and Vmax.
    const int mcusPerRow = recipe.width / recipe.Hmax();
    const int mcuRows = recipe.height / recipe.Vmax();
    for (int row = 0; row < mcuRows; ++row) {
        // Without a restart interval, only MCU row 0 starts an interval.
        const bool intervalStart = recipe.restartRows > 0 ? row % recipe.restartRows == 0 : row == 0;
        if (intervalStart && row > 0) {
            // No marker comes before the first interval. Later intervals get counts 0, 1, 2 and so
            // on.
            restart(restarts++);
        }
        for (int mcu = 0; mcu < mcusPerRow; ++mcu) {
            for (std::size_t c = 0; c < components; ++c) {
                const std::vector<int>& plane = recipe.planes[c];
                const int planeWidth = recipe.PlaneWidth(c);
                const auto at = [&](int px, int py) { return plane[static_cast<std::size_t>(py * planeWidth + px)]; };
                for (int v = 0; v < recipe.V(c); ++v) {
                    for (int h = 0; h < recipe.H(c); ++h) {
                        const int x = mcu * recipe.H(c) + h;
                        const int y = row * recipe.V(c) + v;
                        int prediction = 0;
                        // Only the first line (v == 0) of each component in the interval's first
                        // MCU row predicts from the left neighbour. Its first sample takes the
                        // initial value. Later lines of the same MCU row use the normal rule.
                        if (intervalStart && v == 0) {
                            prediction = x == 0 ? initial : at(x - 1, y);
                        } else {
                            // The first column always predicts from the sample above.
                            prediction = x == 0 ? at(0, y - 1) : Predict(recipe.predictor, at(x - 1, y), at(x, y - 1), at(x - 1, y - 1));
                        }
                        // The difference may be negative or outside the range; CodeOf wraps it
                        // modulo 2^16.
                        visit(at(x, y) - prediction);
                    }
                }
            }
        }
    }
}

void U16(std::vector<std::uint8_t>& out, int value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

}  // namespace

std::vector<std::uint8_t> BuildLosslessStream(const LosslessStreamRecipe& recipe)
{
    Table table = FixedTable();
    // An optimised table needs a first pass that only counts categories, with restarts ignored,
    // before anything is written.
    if (recipe.optimisedTable) {
        std::array<std::uint64_t, 17> frequencies{};
        ForEachDifference(
            recipe, [&](int difference) { ++frequencies[static_cast<std::size_t>(CodeOf(difference).ssss)]; }, [](int) {});
        table = OptimisedTable(frequencies);
    }
    const int components = static_cast<int>(recipe.planes.size());
    std::vector<std::uint8_t> out = {0xFF, 0xD8};
    if (recipe.restartRows > 0) {
        out.insert(out.end(), {0xFF, 0xDD, 0, 4});
        // The restart interval is counted in MCUs. For example, width 64, Hmax 2 and 3 restart
        // rows give 96.
        U16(out, recipe.restartRows * recipe.width / recipe.Hmax());
    }
    // SOF3 (lossless, Huffman). Each component has id c + 1, H in the high nibble and V in the low
    // nibble of its factors byte, and quantisation table 0.
    out.insert(out.end(), {0xFF, 0xC3});
    U16(out, 8 + 3 * components);
    out.push_back(static_cast<std::uint8_t>(recipe.precision));
    U16(out, recipe.height);
    U16(out, recipe.width);
    out.push_back(static_cast<std::uint8_t>(components));
    for (int c = 0; c < components; ++c) {
        const auto factors = static_cast<std::uint8_t>((recipe.H(static_cast<std::size_t>(c)) << 4) | recipe.V(static_cast<std::size_t>(c)));
        out.insert(out.end(), {static_cast<std::uint8_t>(c + 1), factors, 0});
    }
    out.insert(out.end(), {0xFF, 0xC4});
    U16(out, 2 + 1 + 16 + static_cast<int>(table.values.size()));
    // Table class 0, id 0: the only table, used by every component.
    out.push_back(0x00);
    out.insert(out.end(), table.bits.begin(), table.bits.end());
    out.insert(out.end(), table.values.begin(), table.values.end());
    out.insert(out.end(), {0xFF, 0xDA});
    U16(out, 6 + 2 * components);
    out.push_back(static_cast<std::uint8_t>(components));
    for (int c = 0; c < components; ++c) {
        out.insert(out.end(), {static_cast<std::uint8_t>(c + 1), 0x00});
    }
    // Ss holds the predictor, Se is 0, and Ah/Al holds the point transform in its low nibble.
    out.insert(out.end(), {static_cast<std::uint8_t>(recipe.predictor), 0, static_cast<std::uint8_t>(recipe.pointTransform)});

    Bits bits(out);
    ForEachDifference(
        recipe,
        [&](int difference) {
            const Coded coded = CodeOf(difference);
            bits.Put(table.codes[static_cast<std::size_t>(coded.ssss)], table.lengths[static_cast<std::size_t>(coded.ssss)]);
            // Categories 0 and 16 carry no additional bits.
            if (coded.ssss > 0 && coded.ssss < 16) {
                bits.Put(coded.bits, coded.ssss);
            }
        },
        [&](int restart) {
            // Pads the pending bits first, then writes RST0 to RST7 in a cycle. The marker goes
            // straight into out, so it is never byte-stuffed.
            bits.Pad();
            out.insert(out.end(), {0xFF, static_cast<std::uint8_t>(0xD0 + (restart & 7))});
        });
    bits.Pad();
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

int LosslessStreamRecipe::Hmax() const
{
    // Starts at 1, so empty sampling gives 1.
    int largest = 1;
    for (const auto& factors : sampling) {
        largest = std::max(largest, factors.first);
    }
    return largest;
}

int LosslessStreamRecipe::Vmax() const
{
    int largest = 1;
    for (const auto& factors : sampling) {
        largest = std::max(largest, factors.second);
    }
    return largest;
}

std::vector<std::uint8_t> ExpectedSamples(const LosslessStreamRecipe& recipe)
{
    std::vector<std::uint8_t> out;
    for (int y = 0; y < recipe.height; ++y) {
        for (int x = 0; x < recipe.width; ++x) {
            for (std::size_t c = 0; c < recipe.planes.size(); ++c) {
                // Scales each pixel to the plane sample that covers it. For example, H 1 with Hmax
                // 2 maps x = 5 to px = 2.
                const int px = x * recipe.H(c) / recipe.Hmax();
                const int py = y * recipe.V(c) / recipe.Vmax();
                const int value = recipe.planes[c][static_cast<std::size_t>(py * recipe.PlaneWidth(c) + px)] << recipe.pointTransform;
                out.push_back(static_cast<std::uint8_t>(value));
                if (recipe.precision > 8) {
                    out.push_back(static_cast<std::uint8_t>(value >> 8));
                }
            }
        }
    }
    return out;
}

}  // namespace codec_test
