// EngineDecodeBench: the timed loop shared by the decode benchmarks of the T.81 engine.
#include "EngineDecodeBench.h"

#include "codec/t81/CMemBuffInput.h"
#include "codec/t81/JpegDecoder.h"

#include <cstddef>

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
        // The header is read once, outside the timed loop, to size the buffer; a nonzero return
        // means failure.
        if (probe.ReadHeader(width, height, channels, color, sampling, precision) != 0) {
            state.SkipWithError("the stream's header cannot be read");
            return;
        }
    }
    // For example, 512 x 512 with one channel at 12-bit precision gives 2 bytes per sample, a step
    // of 1024 and a buffer of 524288 bytes.
    const int bytes = precision > 8 ? 2 : 1;
    const int step = width * channels * bytes;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(step) * static_cast<std::size_t>(height));
    for (auto _ : state) {
        t81::JpegDecoder decoder;
        decoder.SetSource(input);
        // Each new decoder must read the header before a destination is set, so parsing it is part
        // of the timed cost.
        decoder.ReadHeader(width, height, channels, color, sampling, precision);
        decoder.SetDestination(image.data(), step, width, height, channels, color, bytes * 8, 1);
        if (decoder.ReadData() != 0) {
            state.SkipWithError("the stream does not decode");
            return;
        }
        // These keep the decode's writes to the buffer from being optimized away.
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    // kIsRate divides the total megapixels by the elapsed time; 100 iterations of 512 x 512 give
    // 26.2144 MP.
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(width) * height * static_cast<double>(state.iterations()) / 1e6,
                                                benchmark::Counter::kIsRate);
}
