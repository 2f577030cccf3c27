// The 12-bit inverse DCT against the transform of T.81 A.3.3 computed in double precision, over
// random blocks in the ranges of the IEEE 1180 accuracy test scaled to 12 bits, and on blocks of
// the largest coefficients and quantisers a hostile stream can carry.
#include "codec/t81/InverseDct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

constexpr int kPrecision = 12;
constexpr int kMax = (1 << kPrecision) - 1;

// T.81 A.3.3 with the level shift and clamping, rounded to the nearest sample.
std::array<int, 64> ExactInverse(const std::array<std::int16_t, 64>& coefficients)
{
    const double pi = std::acos(-1.0);
    std::array<int, 64> samples{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            double sum = 0;
            for (int v = 0; v < 8; ++v) {
                for (int u = 0; u < 8; ++u) {
                    const double cu = u == 0 ? 1 / std::sqrt(2.0) : 1;
                    const double cv = v == 0 ? 1 / std::sqrt(2.0) : 1;
                    sum += cu * cv * coefficients[static_cast<std::size_t>(v * 8 + u)] * std::cos((2 * x + 1) * u * pi / 16) *
                           std::cos((2 * y + 1) * v * pi / 16);
                }
            }
            const long value = std::lround(sum / 4) + (1 << (kPrecision - 1));
            samples[static_cast<std::size_t>(y * 8 + x)] = static_cast<int>(std::clamp<long>(value, 0, kMax));
        }
    }
    return samples;
}

std::array<std::uint16_t, 64> Transform(const std::array<std::int16_t, 64>& coefficients, std::uint16_t quantiser)
{
    std::array<std::uint16_t, 64> quantisers;
    quantisers.fill(quantiser);
    std::array<std::uint16_t, 64> samples{};
    t81::InverseDct<kPrecision>::Transform(coefficients.data(), quantisers, samples.data(), 8);
    return samples;
}

struct RandomRange {
    const char* name;
    int low;
    int high;
    bool dcOnly;
};

class InverseDctAccuracy : public testing::TestWithParam<RandomRange> {};

// IEEE 1180 draws samples in [-L, H] (L = H + 1 = 256, 5 or 300) and transforms them forward;
// here the coefficients themselves are drawn, 16 times wider for 12 bits, with DC-only blocks too.
TEST_P(InverseDctAccuracy, IsWithinOneOfTheExactTransform)
{
    const RandomRange& range = GetParam();
    std::mt19937 random(1180);
    std::uniform_int_distribution<int> draw(range.low, range.high);
    int largest = 0;
    for (int block = 0; block < 2000; ++block) {
        std::array<std::int16_t, 64> coefficients{};
        for (std::size_t k = 0; k < (range.dcOnly ? 1u : 64u); ++k) {
            // Higher frequencies smaller, as in transformed images.
            coefficients[k] = static_cast<std::int16_t>(draw(random) / (1 + static_cast<int>(k) / 8));
        }
        const std::array<int, 64> exact = ExactInverse(coefficients);
        const std::array<std::uint16_t, 64> samples = Transform(coefficients, 1);
        for (std::size_t i = 0; i < 64; ++i) {
            largest = std::max(largest, std::abs(samples[i] - exact[i]));
        }
    }
    EXPECT_LE(largest, 1);
}

INSTANTIATE_TEST_SUITE_P(Ranges, InverseDctAccuracy,
                         testing::Values(RandomRange{"Wide", -4096, 4095, false}, RandomRange{"Narrow", -80, 80, false},
                                         RandomRange{"Full", -16384, 16383, false},
                                         RandomRange{"DcOnly", -16384, 16383, true}),
                         [](const testing::TestParamInfo<RandomRange>& info) { return std::string(info.param.name); });

// A hostile stream's largest coefficients times the largest 16-bit quantiser: the samples are
// clamped to the range, without overflow in the intermediates (checked in the sanitizer build).
TEST(InverseDct, ClampsTheLargestProductsToTheSampleRange)
{
    for (const std::int16_t value : {std::int16_t{32767}, std::int16_t{-32768}}) {
        std::array<std::int16_t, 64> coefficients;
        coefficients.fill(value);
        for (const std::uint16_t sample : Transform(coefficients, 65535)) {
            EXPECT_LE(sample, kMax);
        }
        coefficients.fill(0);
        coefficients[0] = value;
        const std::uint16_t expected = value > 0 ? kMax : 0;
        for (const std::uint16_t sample : Transform(coefficients, 65535)) {
            EXPECT_EQ(sample, expected);
        }
    }
}

}  // namespace
