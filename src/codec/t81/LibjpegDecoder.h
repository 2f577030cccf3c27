// 8-bit DCT decoding (baseline, extended, progressive) through libjpeg-turbo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace t81 {

class LibjpegDecoder {
public:
    LibjpegDecoder();
    LibjpegDecoder(const LibjpegDecoder&) = delete;
    LibjpegDecoder& operator=(const LibjpegDecoder&) = delete;
    ~LibjpegDecoder();

    // Reads the header of the stream; color receives the codec's colour space code of the stream.
    // The data must stay valid until Decode has returned. 0 or a result code.
    int ReadHeader(std::span<const std::uint8_t> data, int& color);
    // Decodes into destination (width x height pixels of channels 8-bit samples, rows step bytes
    // apart) converted to outputColor (0: no conversion), at 1/scaleDenominator size with the DCT
    // variant (0 accurate integer, 1 fast integer, 2 floating point). 0 or a result code.
    int Decode(std::uint8_t* destination, std::ptrdiff_t step, int width, int height, int channels,
               int outputColor, int scaleDenominator, int dctVariant);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace t81
