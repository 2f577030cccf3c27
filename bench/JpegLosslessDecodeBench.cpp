// Decoding speed of the lossless JPEG engine on the real test streams and on synthetic frames of
// every kind: 1, 3 and 4 components, predictors 1 to 7, 8, 12 and 16 bits, with and without restart
// intervals, 512 x 512 to 2048 x 2048, and high-entropy 16-bit frames; megapixels per second.
#include "EngineDecodeBench.h"
#include "support/DicomPixelData.h"
#include "codec/t81/LosslessEncoder.h"
#include "support/LosslessStreamBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// A smooth 16-bit frame with noise of about eight bits, as a detector frame might look.
std::vector<std::uint8_t> SyntheticFrame()
{
    // Seed 2024 is fixed, so every run decodes the same stream. The wave is scaled by 20000 and
    // the noise is -128 to 127, so values stay between 12640 and 52895.
    constexpr int kSize = 1024;
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(kSize) * kSize * 2);
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> noise(-128, 127);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double wave = std::sin(x * 0.013) * std::cos(y * 0.021);
            const int value = std::clamp(32768 + static_cast<int>(20000 * wave) + noise(random), 0, 65535);
            // Each sample takes two bytes, low byte first. For example, 0x1234 is stored as 0x34
            // then 0x12.
            const std::size_t at = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 2;
            samples[at] = static_cast<std::uint8_t>(value);
            samples[at + 1] = static_cast<std::uint8_t>(value >> 8);
        }
    }
    // The header must be appended before the scan data, because both go into the same vector in
    // stream order.
    t81::LosslessEncoder encoder(samples.data(), kSize * 2, kSize, kSize, 16);
    std::vector<std::uint8_t> stream;
    encoder.WriteHeader(stream);
    encoder.WriteData(stream);
    return stream;
}

// A synthetic frame kind: a smooth image with noise; radiograph-like noise of about half the
// precision's bits, or high-entropy noise of about 13 bits for 16-bit frames.
struct FrameKind {
    // FrameKinds() brace-initialises these fields in declaration order: components, precision,
    // predictor, size, restartRows, highEntropy. Reordering them would silently change every kind.
    int components = 1;
    int precision = 16;
    int predictor = 1;
    int size = 1024;
    int restartRows = 0;
    bool highEntropy = false;

    // The name is both the benchmark name and the cache key in DecodeFrameKind. For example, {1,
    // 16, 1, 1024} gives "1comp_16bit_p1_1024". The number of restart rows is not part of the
    // name, so two kinds that differ only in that count would share one cached stream.
    std::string Name() const
    {
        std::string name = std::to_string(components) + "comp_" + std::to_string(precision) + "bit_p" +
                           std::to_string(predictor) + "_" + std::to_string(size);
        if (restartRows > 0) {
            name += "_restarts";
        }
        if (highEntropy) {
            name += "_highentropy";
        }
        return name;
    }
};

std::vector<std::uint8_t> SyntheticStream(const FrameKind& kind)
{
    codec_test::LosslessStreamRecipe recipe;
    recipe.width = kind.size;
    recipe.height = kind.size;
    recipe.precision = kind.precision;
    recipe.predictor = kind.predictor;
    recipe.restartRows = kind.restartRows;
    recipe.optimisedTable = true;
    const int maximum = (1 << kind.precision) - 1;
    // The noise amplitude is 2^(precision/2 - 1): 128 for 16 bits, 32 for 12 and 8 for 8.
    // High-entropy frames use 4096 instead, which gives about 13 bits of noise.
    const int amplitude = kind.highEntropy ? 1 << 12 : 1 << (kind.precision / 2 - 1);
    // The seed depends only on precision, predictor and components. For example, 16 bits,
    // predictor 1 and one component give 2104, so kinds that differ only in size, restarts or
    // entropy start from the same seed.
    std::mt19937 random(static_cast<unsigned>(kind.precision * 131 + kind.predictor * 7 + kind.components));
    std::uniform_int_distribution<int> noise(-amplitude, amplitude - 1);
    // One generator serves all planes, so each component gets different noise. Shifting x by 40
    // per component also makes the planes' waves differ.
    for (int c = 0; c < kind.components; ++c) {
        std::vector<int> plane(static_cast<std::size_t>(kind.size) * static_cast<std::size_t>(kind.size));
        for (int y = 0; y < kind.size; ++y) {
            for (int x = 0; x < kind.size; ++x) {
                // Multiplying by 1024/size keeps the same number of wave periods at every size.
                // For example, at 512 the x step becomes twice 0.013.
                const double wave = std::sin((x + 40 * c) * 0.013 * 1024 / kind.size) * std::cos(y * 0.021 * 1024 / kind.size);
                const int value = (maximum + 1) / 2 + static_cast<int>(0.3 * maximum * wave) + noise(random);
                plane[static_cast<std::size_t>(y) * static_cast<std::size_t>(kind.size) + static_cast<std::size_t>(x)] =
                    std::clamp(value, 0, maximum);
            }
        }
        recipe.planes.push_back(std::move(plane));
    }
    return codec_test::BuildLosslessStream(recipe);
}

// This one takes the pixel data out of a DICOM file, whereas DecodeJpegFile passes a bare JPEG
// file's bytes unchanged.
void DecodeDicomFile(benchmark::State& state, const std::string& name)
{
    const std::string path = codec_test::TestDataPath("jpeg-lossless/" + name);
    DecodeStream(state, codec_test::PixelDataOf(codec_test::ReadFileBytes(path)));
}

void DecodeJpegFile(benchmark::State& state, const std::string& name)
{
    DecodeStream(state, codec_test::ReadFileBytes(codec_test::TestDataPath("jpeg-lossless/" + name)));
}

void DecodeSynthetic(benchmark::State& state)
{
    // The static stream is encoded once, on first use, so encoding time never falls inside the
    // measured loop.
    static const std::vector<std::uint8_t> stream = SyntheticFrame();
    DecodeStream(state, stream);
}

// Streams are made on first use, so that a filtered run makes only the ones it measures.
void DecodeFrameKind(benchmark::State& state, const FrameKind& kind)
{
    // Each cached stream lives until the process exits, so every kind is built at most once
    // however often it is run.
    static std::map<std::string, std::vector<std::uint8_t>> streams;
    auto found = streams.find(kind.Name());
    if (found == streams.end()) {
        found = streams.emplace(kind.Name(), SyntheticStream(kind)).first;
    }
    DecodeStream(state, found->second);
}

// The list has 42 kinds; all of them must have distinct names.
std::vector<FrameKind> FrameKinds()
{
    std::vector<FrameKind> kinds;
    for (int predictor = 1; predictor <= 7; ++predictor) {
        kinds.push_back({1, 16, predictor, 1024});
    }
    for (const int precision : {8, 12}) {
        for (const int predictor : {1, 2, 4, 6, 7}) {
            kinds.push_back({1, precision, predictor, 1024});
        }
    }
    for (const int predictor : {1, 4}) {
        kinds.push_back({1, 16, predictor, 1024, 16});
        kinds.push_back({1, 8, predictor, 1024, 16});
    }
    for (const int size : {512, 2048}) {
        kinds.push_back({1, 16, 1, size});
        kinds.push_back({1, 16, 6, size});
        kinds.push_back({1, 12, 1, size});
    }
    for (const int predictor : {1, 2, 4, 6}) {
        kinds.push_back({1, 16, predictor, 1024, 0, true});
    }
    kinds.push_back({1, 16, 4, 2048, 0, true});
    for (const int predictor : {1, 4, 7}) {
        kinds.push_back({3, 8, predictor, 1024});
    }
    kinds.push_back({3, 8, 1, 1024, 8});
    kinds.push_back({3, 8, 5, 512});
    kinds.push_back({3, 16, 1, 1024});
    kinds.push_back({3, 12, 6, 512, 8});
    kinds.push_back({4, 8, 1, 1024, 8});
    kinds.push_back({4, 8, 3, 512});
    kinds.push_back({4, 16, 5, 512, 8});
    return kinds;
}

// This runs during static initialisation, so the kinds are registered before main parses the
// benchmark filter. Each lambda captures its kind by value because the vector returned by
// FrameKinds() is a temporary.
const bool kFrameKindsRegistered = [] {
    for (const FrameKind& kind : FrameKinds()) {
        benchmark::RegisterBenchmark(("DecodeFrameKind/" + kind.Name()).c_str(),
                                     [kind](benchmark::State& state) { DecodeFrameKind(state, kind); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_CAPTURE(DecodeDicomFile, JPEG_LL_16bit_256x1024, std::string("JPEG-LL.dcm"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeDicomFile, SV1_08bit_1024x768, std::string("JPEGLosslessP14SV1_1s_1f_u_08_08.dcm"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeDicomFile, SV1_16bit_800x535, std::string("JPEGLosslessP14SV1_1s_1f_u_16_16.dcm"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeDicomFile, Lossless_12bit_1024x1024, std::string("JPEGLossless_1s_1f_u_16_12.dcm"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeJpegFile, O1_4comp_restarts, std::string("O1.JPG"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeJpegFile, O2_4comp_16bit, std::string("O2.JPG"))->Unit(benchmark::kMillisecond);
// Name() replaces the default name "DecodeSynthetic" so that it states the frame's depth, size and
// predictor.
BENCHMARK(DecodeSynthetic)->Name("DecodeSynthetic/16bit_1024x1024_predictor1")->Unit(benchmark::kMillisecond);
