// EngineDecodeBench: the timed loop shared by the decode benchmarks of the T.81 engine.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

// Decodes the stream once per iteration into one buffer made beforehand (16-bit samples above 8
// bits of precision); reports megapixels per second as "MP/s".
void DecodeStream(benchmark::State& state, const std::vector<std::uint8_t>& original);
