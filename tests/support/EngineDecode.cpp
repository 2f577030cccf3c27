// EngineDecode: a whole JPEG stream decoded by the T.81 engine into one buffer.
#include "support/EngineDecode.h"

#include "codec/t81/CMemBuffInput.h"
#include "codec/t81/JpegCodecError.h"
#include "codec/t81/JpegColor.h"
#include "codec/t81/JpegDecoder.h"

#include <cstring>

namespace codec_test {

std::vector<std::uint16_t> EngineDecoded::Samples16() const
{
    // Reads the byte buffer as host-order 16-bit values, and any odd trailing byte is dropped.
    // memcpy avoids reading the byte buffer through a misaligned pointer.
    std::vector<std::uint16_t> values(samples.size() / 2);
    std::memcpy(values.data(), samples.data(), values.size() * 2);
    return values;
}

EngineDecoded DecodeWithEngine(std::vector<std::uint8_t> stream, EngineOutput output)
{
    EngineDecoded decoded;
    CMemBuffInput input;
    // The stream is taken by value, so the buffer the input reads stays alive for the whole
    // decode.
    input.Open(stream.data(), static_cast<int>(stream.size()));
    t81::JpegDecoder decoder;
    decoder.SetSource(input);
    int color = 0;
    int sampling = 0;
    decoded.result =
        decoder.ReadHeader(decoded.width, decoded.height, decoded.channels, color, sampling, decoded.precision);
    // If the header fails, samples stay empty and process stays 0.
    if (decoded.result != t81::kJpegOk)
        return decoded;
    decoded.process = decoder.Mode();
    // An explicit bit depth wins. Otherwise, for example, 12-bit precision gives 16-bit output and
    // 8-bit precision gives 8.
    const int bits = output.bits != 0 ? output.bits : (decoded.precision > 8 ? 16 : 8);
    // Only a YCbCr frame is converted, and only when ycbcrToRgb is asked for; every other color is
    // kept as it is.
    const int outputColor = output.ycbcrToRgb && color == t81::kColorYCbCr ? t81::kColorRgb : color;
    // Row length in bytes, with no padding; for example, width 64 with 3 channels at 8 bits gives
    // 192.
    const int step = decoded.width * decoded.channels * (bits / 8);
    decoded.samples.assign(static_cast<std::size_t>(step) * static_cast<std::size_t>(decoded.height), 0);
    decoded.result = decoder.SetDestination(decoded.samples.data(), step, decoded.width, decoded.height,
                                            decoded.channels, outputColor, bits, 1);
    if (decoded.result == t81::kJpegOk)
        decoded.result = decoder.ReadData();
    return decoded;
}

}  // namespace codec_test
