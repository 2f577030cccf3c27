// Decoding speed of the 12-bit DCT engine (extended and progressive processes) on the shared
// 12-bit test file, a noisy 256 x 256 progressive frame and the small dcmcjpeg and pvrg-jpeg streams
// of the codec tests (all made by tools/make_dct12_streams.py); reported in
// megapixels per second, like the lossless figures of jpeg_lossless_decode_bench.
#include "EngineDecodeBench.h"
#include "support/DicomPixelData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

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
