// EngineDecode: a whole JPEG stream decoded by the T.81 engine into one buffer, for the codec tests.
#pragma once

#include <cstdint>
#include <vector>

namespace codec_test {

struct EngineDecoded {
    int result = 0;  // the engine's result code: t81::kJpegOk once the whole stream is decoded
    int width = 0;
    int height = 0;
    int channels = 0;
    int precision = 0;
    int process = 0;  // the decoder's Mode() after the header
    // Interleaved samples in rows without padding; 16-bit samples in host order.
    std::vector<std::uint8_t> samples;

    std::vector<std::uint16_t> Samples16() const;
};

struct EngineOutput {
    int bits = 0;                    // 8 or 16; 0 takes 16 above 8 bits of precision, else 8
    bool ycbcrToRgb = false;         // YCbCr frames come out as RGB, as the codec adapter asks
};

// Reads the header, then decodes into a buffer of the header's size. The samples are allocated
// (zeroed) once the header reads, even when the decode then fails.
EngineDecoded DecodeWithEngine(std::vector<std::uint8_t> stream, EngineOutput output = {});

}  // namespace codec_test
