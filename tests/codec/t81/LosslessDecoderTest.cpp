// The lossless decoder against streams written independently sample by sample: every predictor
// with the first-row and first-column rules, point transforms, restart intervals, interleaved and
// sub-sampled components, tables of either lookup mode, destination rows with padding; and streams
// it must refuse with the right result code.
#include "codec/t81/JpegDecoder.h"

#include "support/EngineDecode.h"
#include "support/LosslessStreamBuilder.h"
#include "codec/t81/CMemBuffInput.h"
#include "codec/t81/JpegCodecError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using codec_test::BuildLosslessStream;
using codec_test::ExpectedSamples;
using codec_test::LosslessStreamRecipe;

// The outcome of one decode: the engine's result code and the bytes it wrote, compared against
// ExpectedSamples or a refusal code.
struct Result {
    int code = 0;
    std::vector<std::uint8_t> samples;
};

// Takes the stream by value so callers can pass a temporary, then keeps only the result code and
// samples of what DecodeWithEngine returns.
Result Decode(std::vector<std::uint8_t> stream)
{
    codec_test::EngineDecoded decoded = codec_test::DecodeWithEngine(std::move(stream));
    return {decoded.result, std::move(decoded.samples)};
}

// Builds full-size planes of uniform random samples. The seed depends only on precision, predictor
// and component count, so equal arguments always give the same stream. For example, Valid's call
// (precision 12, predictor 4, 1 component) seeds with 1241.
LosslessStreamRecipe RandomRecipe(int width, int height, int precision, int predictor, int pointTransform, int components,
                              int restartRows)
{
    LosslessStreamRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.precision = precision;
    recipe.predictor = predictor;
    recipe.pointTransform = pointTransform;
    recipe.restartRows = restartRows;
    std::mt19937 random(static_cast<unsigned>(precision * 100 + predictor * 10 + components));
    // Samples are drawn already shifted right by the point transform; ExpectedSamples shifts them
    // back. For example, precision 8 with point transform 1 gives 0..127.
    std::uniform_int_distribution<int> sample(0, (1 << (precision - pointTransform)) - 1);
    for (int c = 0; c < components; ++c) {
        std::vector<int> plane(static_cast<std::size_t>(width * height));
        for (int& value : plane) {
            value = sample(random);
        }
        recipe.planes.push_back(std::move(plane));
    }
    return recipe;
}

// Layouts: components, point transform, restart interval in MCU rows, sampling factors, the kind of
// Huffman table and samples. Random samples under the optimised table make long codes (the split
// lookup); smooth ones, a random walk of small steps, short ones (the combined lookup).
struct Layout {
    const char* name;
    int components;
    int pointTransform;
    int restartRows;
    // Empty means every component is full size and the frame is 23 x 11; otherwise there is one
    // pair per component, and the plane sizes come from the recipe's PlaneWidth and PlaneHeight.
    std::vector<std::pair<int, int>> sampling = {};
    bool optimisedTable = false;
    // Chooses the random-walk values over the uniform ones; the walk is drawn either way.
    bool smooth = false;
};

// Like RandomRecipe, but each plane is sized for its component's sampling and may hold smooth
// values instead of uniform ones.
LosslessStreamRecipe LayoutRecipe(int predictor, int precision, const Layout& layout)
{
    LosslessStreamRecipe recipe;
    // Sub-sampled frames are a whole number of 2 x 2 MCUs; the others have odd sizes.
    recipe.width = layout.sampling.empty() ? 23 : 24;
    recipe.height = layout.sampling.empty() ? 11 : 12;
    recipe.precision = precision;
    recipe.predictor = predictor;
    recipe.pointTransform = layout.pointTransform;
    recipe.restartRows = layout.restartRows;
    recipe.sampling = layout.sampling;
    recipe.optimisedTable = layout.optimisedTable;
    // The layout name is not part of the seed, so layouts with the same component count share a
    // seed for a given predictor and precision.
    std::mt19937 random(static_cast<unsigned>(precision * 100 + predictor * 10 + layout.components));
    // For example, precision 2 with point transform 1 gives 1, so every sample is 0 or 1;
    // precision 16 with no point transform gives 65535.
    const int maximum = (1 << (precision - layout.pointTransform)) - 1;
    std::uniform_int_distribution<int> sample(0, maximum);
    std::uniform_int_distribution<int> step(-2, 2);
    for (int c = 0; c < layout.components; ++c) {
        std::vector<int> plane(static_cast<std::size_t>(recipe.PlaneWidth(static_cast<std::size_t>(c)) *
                                                        recipe.PlaneHeight(static_cast<std::size_t>(c))));
        int walk = maximum / 2;
        for (int& value : plane) {
            // The walk advances on every sample, even when uniform values are kept. The uniform
            // draws therefore interleave with the step draws, and changing the step range changes
            // the random samples too.
            walk = std::clamp(walk + step(random), 0, maximum);
            value = layout.smooth ? walk : sample(random);
        }
        recipe.planes.push_back(std::move(plane));
    }
    return recipe;
}

// Fields in order: name, components, point transform, restart rows, sampling, optimised table,
// smooth. For example, "SubsampledFourRestarts" has 4 components, restarts every 2 MCU rows and
// uses the default table with random samples.
const Layout kLayouts[] = {
    {"OneComponent", 1, 0, 0},
    {"OneComponentRestartsPointTransform", 1, 1, 2},
    {"OneComponentRestartsOptimisedTable", 1, 0, 3, {}, true},
    {"OneComponentSmooth", 1, 0, 0, {}, true, true},
    {"OneComponentSmoothRestarts", 1, 0, 4, {}, true, true},
    {"TwoInterleavedPointTransform", 2, 1, 0},
    {"ThreeInterleaved", 3, 0, 0, {}, true},
    {"ThreeInterleavedRestarts", 3, 0, 3},
    {"ThreeInterleavedSmoothRestarts", 3, 0, 5, {}, true, true},
    {"FourInterleavedRestarts", 4, 0, 1, {}, true},
    {"FourInterleavedSmooth", 4, 0, 0, {}, true, true},
    {"SubsampledThree", 3, 0, 0, {{2, 2}, {1, 1}, {1, 1}}, true, true},
    {"SubsampledFourRestarts", 4, 0, 2, {{2, 2}, {1, 2}, {2, 1}, {1, 1}}},
    {"SubsampledFourRestartsPointTransform", 4, 1, 1, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, true, true}};

// Parameters: predictor, precision in bits, layout.
class PredictorDecode : public testing::TestWithParam<std::tuple<int, int, Layout>> {};

// ASSERT_EQ stops the test on a refused stream, so the samples are only compared after a
// successful decode.
TEST_P(PredictorDecode, MatchesTheIndependentlyWrittenStream)
{
    const auto [predictor, precision, layout] = GetParam();
    const LosslessStreamRecipe recipe = LayoutRecipe(predictor, precision, layout);
    const Result result = Decode(BuildLosslessStream(recipe));
    ASSERT_EQ(result.code, t81::kJpegOk) << t81::JpegErrorText(result.code);
    EXPECT_EQ(result.samples, ExpectedSamples(recipe));
}

// Range(1, 8) excludes 8, giving predictors 1 to 7. With 4 precisions and 14 layouts that makes
// 392 cases.
INSTANTIATE_TEST_SUITE_P(
    AllPredictors, PredictorDecode,
    testing::Combine(testing::Range(1, 8), testing::Values(2, 8, 12, 16), testing::ValuesIn(kLayouts)),
    [](const testing::TestParamInfo<std::tuple<int, int, Layout>>& info) {
        // For example "Predictor4_12bit_ThreeInterleaved".
        return "Predictor" + std::to_string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param)) +
               "bit_" + std::get<2>(info.param).name;
    });

// Rows of the destination further apart than the samples they hold: the padding is left alone and
// lines read back from the destination (16 bits, no point transform) find the line above.
class PaddedRowsDecode : public testing::TestWithParam<std::tuple<int, int>> {};

// Drives the decoder directly, in the order ReadHeader, SetDestination, ReadData, so the row step
// can be set. Predictor 6 reads the line above, so a decoder that took that line from the
// destination at the wrong step would go wrong.
TEST_P(PaddedRowsDecode, WritesEachRowAtItsStep)
{
    const auto [precision, components] = GetParam();
    const LosslessStreamRecipe recipe = LayoutRecipe(6, precision, {"Padded", components, 0, 2, {}, true, true});
    std::vector<std::uint8_t> stream = BuildLosslessStream(recipe);
    CMemBuffInput input;
    input.Open(stream.data(), static_cast<int>(stream.size()));
    t81::JpegDecoder decoder;
    decoder.SetSource(input);
    int width = 0;
    int height = 0;
    int channels = 0;
    int color = 0;
    int sampling = 0;
    int bits = 0;
    ASSERT_EQ(decoder.ReadHeader(width, height, channels, color, sampling, bits), t81::kJpegOk);
    // Samples above 8 bits take two bytes each, matching ExpectedSamples.
    const int bytes = bits > 8 ? 2 : 1;
    const int rowBytes = width * channels * bytes;
    // Six padding bytes per row. For example, 8-bit with 3 components gives 69 sample bytes and a
    // step of 75; 16-bit with 1 component gives 46 and 52.
    const int step = rowBytes + 6;
    // 0xAB marks untouched bytes, so any write into the padding shows up.
    std::vector<std::uint8_t> image(static_cast<std::size_t>(step * height), 0xAB);
    ASSERT_EQ(decoder.SetDestination(image.data(), step, width, height, channels, color, bytes * 8, 1), t81::kJpegOk);
    ASSERT_EQ(decoder.ReadData(), t81::kJpegOk);
    const std::vector<std::uint8_t> expected = ExpectedSamples(recipe);
    for (int y = 0; y < height; ++y) {
        const auto row = image.begin() + static_cast<std::ptrdiff_t>(y * step);
        // The expected samples are packed at rowBytes per row, while the destination rows sit at
        // step.
        EXPECT_TRUE(std::equal(row, row + rowBytes, expected.begin() + static_cast<std::ptrdiff_t>(y * rowBytes))) << "row " << y;
        EXPECT_TRUE(std::all_of(row + rowBytes, row + step, [](std::uint8_t byte) { return byte == 0xAB; })) << "row " << y;
    }
}

// Four cases, such as "16bit_3Components".
INSTANTIATE_TEST_SUITE_P(Precisions, PaddedRowsDecode, testing::Combine(testing::Values(8, 16), testing::Values(1, 3)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::to_string(std::get<0>(info.param)) + "bit_" + std::to_string(std::get<1>(info.param)) +
                                    "Components";
                         });

// Predictor 1 at 16 bits starts from 32768. The differences 0-32768, 32768-0 and 0-32768 all
// reduce to 0x8000 modulo 2^16, so every sample is coded as category 16 with no extra bits.
TEST(LosslessDecoder, DifferenceOf32768DecodesFromCategory16)
{
    LosslessStreamRecipe recipe;
    recipe.width = 3;
    recipe.height = 1;
    recipe.precision = 16;
    recipe.planes = {{0, 32768, 0}};  // the first difference is -32768, coded as category 16
    const Result result = Decode(BuildLosslessStream(recipe));
    ASSERT_EQ(result.code, t81::kJpegOk);
    EXPECT_EQ(result.samples, ExpectedSamples(recipe));
}

// Offsets into a stream of BuildLosslessStream with one component and a restart interval:
// SOI 0, DRI 2, SOF3 8 (P 12, Y 13, Nf 17, HV 19), DHT 21 (length 23, BITS 26, HUFFVAL 42),
// SOS 59 (Td/Ta 65, Ss 66, Al 68), entropy-coded data from 69.
std::vector<std::uint8_t> Valid()
{
    // A 16 x 8 frame, 12-bit, predictor 4, one component, restarting every 2 rows (interval 32
    // MCUs). Restart markers therefore follow rows 1, 3 and 5.
    return BuildLosslessStream(RandomRecipe(16, 8, 12, 4, 0, 1, 2));
}

// Changes one byte of the valid stream at an offset from the table above; at() throws if the
// offset is past the end.
std::vector<std::uint8_t> With(std::size_t offset, std::uint8_t value)
{
    std::vector<std::uint8_t> stream = Valid();
    stream.at(offset) = value;
    return stream;
}

// A zero Y in SOF3 (offsets 13 and 14) means the height would come from a DNL segment.
std::vector<std::uint8_t> WithoutHeight()
{
    std::vector<std::uint8_t> stream = Valid();
    stream[13] = 0;
    stream[14] = 0;
    return stream;
}

// Searches only from the entropy-coded data on, so header bytes are never matched. Stuffed 0xFF
// bytes are followed by 0, so they never match 0xFF 0xD0. Returns the first restart marker, or 0
// if there is none.
std::size_t FindRestart(const std::vector<std::uint8_t>& stream)
{
    for (std::size_t i = 69; i + 1 < stream.size(); ++i) {
        if (stream[i] == 0xFF && stream[i + 1] == 0xD0) {
            return i;
        }
    }
    return 0;
}

std::vector<std::uint8_t> WrongRestartNumber()
{
    std::vector<std::uint8_t> stream = Valid();
    // The first restart must be numbered D0; D3 is out of order.
    stream[FindRestart(stream) + 1] = 0xD3;
    return stream;
}

std::vector<std::uint8_t> MissingRestart()
{
    std::vector<std::uint8_t> stream = Valid();
    // Removing the two marker bytes makes the second interval's padded data follow the first
    // directly.
    const auto at = stream.begin() + static_cast<std::ptrdiff_t>(FindRestart(stream));
    stream.erase(at, at + 2);
    return stream;
}

std::vector<std::uint8_t> Truncated(std::size_t keep)
{
    std::vector<std::uint8_t> stream = Valid();
    stream.resize(keep);
    return stream;
}

std::vector<std::uint8_t> ComponentWithoutScan()
{
    // A 4 x 4, 8-bit stream without restarts, so there is no DRI and SOF3 starts right after SOI.
    LosslessStreamRecipe recipe = RandomRecipe(4, 4, 8, 1, 0, 1, 0);
    std::vector<std::uint8_t> stream = BuildLosslessStream(recipe);
    // Declare two components in SOF3 (at offset 2, 13 bytes long) but code only the first.
    static constexpr std::uint8_t kTwoComponentFrame[] = {0xFF, 0xC3, 0, 14, 8, 0, 4, 0, 4, 2, 1, 0x11, 0, 2, 0x11, 0};
    // SOF3 with one component is 2 + 11 = 13 bytes, covering offsets 2 to 14. The replacement is
    // 16 bytes, with length 14, Nf 2 and component 2 at 0x11, while the scan still names only
    // component 1.
    stream.erase(stream.begin() + 2, stream.begin() + 15);
    stream.insert(stream.begin() + 2, std::begin(kTwoComponentFrame), std::end(kTwoComponentFrame));
    return stream;
}

// Each stream is built when the suite is instantiated, not when the test runs.
struct Refusal {
    const char* name;
    std::vector<std::uint8_t> stream;
    int code;
};

class LosslessDecoderRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(LosslessDecoderRefuses, WithItsResultCode)
{
    // Decodes twice. gtest evaluates the streamed message only on failure, so the second decode
    // runs only to print the error text.
    EXPECT_EQ(Decode(GetParam().stream).code, GetParam().code) << t81::JpegErrorText(Decode(GetParam().stream).code);
}

// Offsets follow Valid's layout. 30 is BITS for length 5 (40 codes cannot fit in 5 bits), 58 is
// the last HUFFVAL, 23 is the high byte of the DHT length, and 90 cuts the stream 21 bytes into
// the entropy-coded data.
INSTANTIATE_TEST_SUITE_P(
    Streams, LosslessDecoderRefuses,
    testing::Values(Refusal{"WrongRestartMarker", WrongRestartNumber(), t81::kJpegErrRestart},
                    Refusal{"MissingRestartMarker", MissingRestart(), t81::kJpegErrRestart},
                    Refusal{"PredictorZero", With(66, 0), t81::kJpegErrScan},
                    Refusal{"PredictorEight", With(66, 8), t81::kJpegErrScan},
                    Refusal{"PointTransformNotBelowPrecision", With(68, 12), t81::kJpegErrScan},
                    Refusal{"UndefinedHuffmanTable", With(65, 0x10), t81::kJpegErrHuffmanTable},
                    Refusal{"CategoryAbove16InTable", With(58, 17), t81::kJpegErrHuffmanTable},
                    Refusal{"OverfullHuffmanTable", With(30, 40), t81::kJpegErrHuffmanTable},
                    Refusal{"PrecisionOne", With(12, 1), t81::kJpegErrFrame},
                    Refusal{"NoComponents", With(17, 0), t81::kJpegErrFrame},
                    Refusal{"SamplingFactorZero", With(19, 0x01), t81::kJpegErrFrame},
                    Refusal{"SegmentLengthPastTheEnd", With(23, 0xFF), t81::kJpegErrBadData},
                    Refusal{"HeightFromDnl", WithoutHeight(), t81::kJpegNotImplemented},
                    Refusal{"TruncatedInTheScan", Truncated(90), t81::kJpegErrBadData},
                    Refusal{"TruncatedInTheHeader", Truncated(40), t81::kJpegErrBadData},
                    Refusal{"ComponentThatNoScanCodes", ComponentWithoutScan(), t81::kJpegErrBadData}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
