// Decoding speed of the 12-bit DCT engine (extended and progressive processes) on the shared
// 12-bit test file, a noisy 256 x 256 progressive frame and the small dcmcjpeg and pvrg-jpeg streams
// of the codec tests (all made by tools/make_dct12_streams.py); reported in
// megapixels per second, like the lossless figures of jpeg_lossless_decode_bench.
#include "support/DicomPixelData.h"
#include "codec/t81/CMemBuffInput.h"
#include "codec/t81/JpegDecoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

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
        if (probe.ReadHeader(width, height, channels, color, sampling, precision) != 0 || precision != 12) {
            state.SkipWithError("not a readable 12-bit stream");
            return;
        }
    }
    const int step = width * channels * 2;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(step) * static_cast<std::size_t>(height));
    for (auto _ : state) {
        t81::JpegDecoder decoder;
        decoder.SetSource(input);
        decoder.ReadHeader(width, height, channels, color, sampling, precision);
        decoder.SetDestination(image.data(), step, width, height, channels, color, 16, 1);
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

void DecodeSharedFile(benchmark::State& state, const std::string& name)
{
    DecodeStream(state, codec_test::PixelDataOf(codec_test::ReadFileBytes(codec_test::TestDataPath("jpeg-lossy/" + name))));
}

void DecodeTestStream(benchmark::State& state, const std::string& name)
{
    const std::string path = std::string(VELTRASCOPE_SOURCE_DIR) + "/tests/codec/t81/dct12/" + name + ".dcm";
    DecodeStream(state, codec_test::PixelDataOf(codec_test::ReadFileBytes(path)));
}

}  // namespace

BENCHMARK_CAPTURE(DecodeSharedFile, Extended_12bit_256x1024, std::string("JPGExtended.dcm"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeTestStream, ProgressiveNoisy_12bit_256x256, std::string("bench-progressive-256"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeTestStream, Extended_12bit_61x45, std::string("extended-grey"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecodeTestStream, Progressive_12bit_61x45, std::string("progressive-grey"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecodeTestStream, ProgressiveYbr422_12bit_53x37, std::string("progressive-ybr422"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecodeTestStream, Restarts420_12bit_53x37, std::string("restarts-420"))->Unit(benchmark::kMicrosecond);
