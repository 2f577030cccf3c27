// The inverse DCT stage (T.81 A.3.3): dequantisation, an accurate separable integer IDCT with
// 64-bit intermediates, the level shift and clamping to the sample range of the precision.
//
// Each 8-point pass splits the sum of T.81 A.3.3 into a sum over the even and one over the odd
// coefficients: the even sum is the same for outputs n and 7 - n, the odd sum changes sign. Cosines carry kCosineBits
// fraction bits and the first pass keeps kPassBits, so that even the largest products of a hostile
// stream (16-bit coefficient times 16-bit quantiser) stay well inside 64 bits.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace t81 {

template <int Precision>
class InverseDct {
public:
    static constexpr int kMaxSample = (1 << Precision) - 1;

    // coefficients and quantisers in natural order; 8 rows of 8 samples go to output, stride apart.
    static void Transform(const std::int16_t* coefficients, const std::array<std::uint16_t, 64>& quantisers,
                          std::uint16_t* output, std::ptrdiff_t stride)
    {
        if (OnlyDc(coefficients)) {
            // Every pass then gives the same value everywhere; computed as the full path does.
            const std::int64_t column = Descale(std::int64_t{coefficients[0]} * quantisers[0] * Cosines()[0][0], kCosineBits - kPassBits);
            const std::uint16_t sample = Clamp(Descale(column * Cosines()[0][0], kFinalShift) + kLevelShift);
            for (int y = 0; y < 8; ++y) {
                std::fill(output + y * stride, output + y * stride + 8, sample);
            }
            return;
        }
        std::array<std::int64_t, 64> columns;
        for (int u = 0; u < 8; ++u) {
            std::array<std::int64_t, 8> in;
            bool acZero = true;
            for (int v = 0; v < 8; ++v) {
                in[static_cast<std::size_t>(v)] = std::int64_t{coefficients[v * 8 + u]} * quantisers[static_cast<std::size_t>(v * 8 + u)];
                acZero = acZero && (v == 0 || in[static_cast<std::size_t>(v)] == 0);
            }
            std::array<std::int64_t, 8> out;
            if (acZero) {
                out.fill(in[0] * Cosines()[0][0]);
            } else {
                Transform8(in, out);
            }
            for (int y = 0; y < 8; ++y) {
                columns[static_cast<std::size_t>(y * 8 + u)] = Descale(out[static_cast<std::size_t>(y)], kCosineBits - kPassBits);
            }
        }
        for (int y = 0; y < 8; ++y) {
            std::array<std::int64_t, 8> in;
            for (int x = 0; x < 8; ++x) {
                in[static_cast<std::size_t>(x)] = columns[static_cast<std::size_t>(y * 8 + x)];
            }
            std::array<std::int64_t, 8> out;
            if (in[1] == 0 && in[2] == 0 && in[3] == 0 && in[4] == 0 && in[5] == 0 && in[6] == 0 && in[7] == 0) {
                out.fill(in[0] * Cosines()[0][0]);
            } else {
                Transform8(in, out);
            }
            std::uint16_t* row = output + y * stride;
            for (int x = 0; x < 8; ++x) {
                row[x] = Clamp(Descale(out[static_cast<std::size_t>(x)], kFinalShift) + kLevelShift);
            }
        }
    }

private:
    static constexpr int kCosineBits = 15;
    static constexpr int kPassBits = 8;
    static constexpr int kFinalShift = kCosineBits + kPassBits;
    static constexpr std::int64_t kLevelShift = std::int64_t{1} << (Precision - 1);

    static bool OnlyDc(const std::int16_t* coefficients)
    {
        for (int k = 1; k < 64; ++k) {
            if (coefficients[k] != 0) {
                return false;
            }
        }
        return true;
    }

    static std::uint16_t Clamp(std::int64_t sample)
    {
        return static_cast<std::uint16_t>(sample < 0 ? 0 : sample > kMaxSample ? kMaxSample : sample);
    }

    using CosineTable = std::array<std::array<std::int64_t, 8>, 8>;

    // C(u) / 2 * cos((2n + 1) u pi / 16) with kCosineBits fraction bits, indexed [n][u] (T.81 A.3.3).
    static const CosineTable& Cosines()
    {
        static const CosineTable table = [] {
            CosineTable values{};
            const double pi = std::acos(-1.0);
            for (int n = 0; n < 8; ++n) {
                for (int u = 0; u < 8; ++u) {
                    const double scale = u == 0 ? 0.5 / std::sqrt(2.0) : 0.5;
                    const double value = scale * std::cos((2 * n + 1) * u * pi / 16.0) * (1 << kCosineBits);
                    values[static_cast<std::size_t>(n)][static_cast<std::size_t>(u)] = std::llround(value);
                }
            }
            return values;
        }();
        return table;
    }

    static std::int64_t Descale(std::int64_t value, int bits)
    {
        return (value + (std::int64_t{1} << (bits - 1))) >> bits;
    }

    static void Transform8(const std::array<std::int64_t, 8>& in, std::array<std::int64_t, 8>& out)
    {
        const CosineTable& cosines = Cosines();
        for (std::size_t n = 0; n < 4; ++n) {
            const std::array<std::int64_t, 8>& c = cosines[n];
            const std::int64_t even = in[0] * c[0] + in[2] * c[2] + in[4] * c[4] + in[6] * c[6];
            const std::int64_t odd = in[1] * c[1] + in[3] * c[3] + in[5] * c[5] + in[7] * c[7];
            out[n] = even + odd;
            out[7 - n] = even - odd;
        }
    }
};

}  // namespace t81
