// Decoding speed of the lossless JPEG engine on the real test streams and on a synthetic
// 1024 x 1024, 16-bit, predictor 1 frame; reported in megapixels per second.
#include "DicomPixelData.h"
#include "codec/t81/CMemBuffInput.h"
#include "codec/t81/JpegDecoder.h"
#include "codec/t81/LosslessEncoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// A smooth 16-bit frame with noise of about eight bits, as a detector frame might look.
std::vector<std::uint8_t> SyntheticFrame()
{
    constexpr int kSize = 1024;
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(kSize) * kSize * 2);
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> noise(-128, 127);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double wave = std::sin(x * 0.013) * std::cos(y * 0.021);
            const int value = std::clamp(32768 + static_cast<int>(20000 * wave) + noise(random), 0, 65535);
            const std::size_t at = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 2;
            samples[at] = static_cast<std::uint8_t>(value);
            samples[at + 1] = static_cast<std::uint8_t>(value >> 8);
        }
    }
    t81::LosslessEncoder encoder(samples.data(), kSize * 2, kSize, kSize, 16);
    std::vector<std::uint8_t> stream;
    encoder.WriteHeader(stream);
    encoder.WriteData(stream);
    return stream;
}

void DecodeStream(benchmark::State& state, const std::vector<std::uint8_t>& original)
{
    std::vector<std::uint8_t> stream = original;
    CMemBuffInput input;
    input.Open(stream.data(), static_cast<int>(stream.size()));
    int width = 0;
    int height = 0;
    int channels = 0;
    int color = 0;
    int sampling = 0;
    int precision = 0;
    {
        t81::JpegDecoder probe;
        probe.SetSource(input);
        if (probe.ReadHeader(width, height, channels, color, sampling, precision) != 0) {
            state.SkipWithError("the stream's header cannot be read");
            return;
        }
    }
    const int bytes = precision > 8 ? 2 : 1;
    const int step = width * channels * bytes;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(step) * static_cast<std::size_t>(height));
    for (auto _ : state) {
        t81::JpegDecoder decoder;
        decoder.SetSource(input);
        decoder.ReadHeader(width, height, channels, color, sampling, precision);
        decoder.SetDestination(image.data(), step, width, height, channels, color, bytes * 8, 1);
        if (decoder.ReadData() != 0) {
            state.SkipWithError("the stream does not decode");
            return;
        }
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(width) * height * static_cast<double>(state.iterations()) / 1e6,
                                                benchmark::Counter::kIsRate);
}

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
    static const std::vector<std::uint8_t> stream = SyntheticFrame();
    DecodeStream(state, stream);
}

}  // namespace

BENCHMARK_CAPTURE(DecodeDicomFile, JPEG_LL_16bit_256x1024, std::string("JPEG-LL.dcm"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeDicomFile, SV1_08bit_1024x768, std::string("JPEGLosslessP14SV1_1s_1f_u_08_08.dcm"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeDicomFile, SV1_16bit_800x535, std::string("JPEGLosslessP14SV1_1s_1f_u_16_16.dcm"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeDicomFile, Lossless_12bit_1024x1024, std::string("JPEGLossless_1s_1f_u_16_12.dcm"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeJpegFile, O1_4comp_restarts, std::string("O1.JPG"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeJpegFile, O2_4comp_16bit, std::string("O2.JPG"))->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeSynthetic)->Name("DecodeSynthetic/16bit_1024x1024_predictor1")->Unit(benchmark::kMillisecond);
