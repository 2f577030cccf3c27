// The adapter's decoding functions and the codec calls behind them.
#include "codec/JpegDecodeApi.h"

#include "codec/CJepgEngineWr.h"
#include "codec/t81/JpegCodecError.h"
#include "codec/t81/JpegColor.h"
#include "codec/t81/JpegDecoder.h"
#include "codec/t81/JpegFrame.h"
#include "platform/PlatformSinks.h"

#include <algorithm>
#include <cstring>

namespace {

// Output colour by channel count (grey, RGB, CMYK); a stream without a colour space stays as coded.
int OutputColorOf(int channels, int streamColor)
{
    // A stream whose colour space is unknown keeps it. Otherwise 3 channels give RGB, 4 give CMYK,
    // and every other count, 2 included, gives grey.
    if (streamColor == t81::kColorUnknown) {
        return t81::kColorUnknown;
    }
    switch (channels) {
    case 3: return t81::kColorRgb;
    case 4: return t81::kColorCmyk;
    default: return t81::kColorGray;
    }
}

// The size divisor of a scale selector: 2 half, 3 quarter, 4 eighth size.
int DivisorOf(int scale)
{
    // Selector 3 means a divisor of 4, not 3, and any value other than 2, 3 or 4 keeps full size.
    switch (scale) {
    case 2: return 2;
    case 3: return 4;
    case 4: return 8;
    default: return 1;
    }
}

void StoreComment(const t81::JpegDecoder& decoder, JpegCodecParams& parameters)
{
    const std::uint8_t* comment = nullptr;
    int size = 0;
    decoder.Comment(comment, size);
    // Longer comments are cut to 128 bytes. A 200-byte comment stores 128 bytes and no terminator,
    // leaving commentLength as the only bound, while a 5-byte comment gets comment[5] = 0.
    const int length = std::min(size, JpegCodecParams::kCommentBytes);
    parameters.commentLength = length;
    if (length > 0) {
        std::memcpy(parameters.comment, comment, static_cast<std::size_t>(length));
    }
    if (length < JpegCodecParams::kCommentBytes) {
        parameters.comment[length] = 0;
    }
}

}  // namespace

HRESULT InitDecodeImage(const BYTE* data, int length, JpegImageInfo* info)
{
    if (data == nullptr || length <= 0 || info == nullptr) {
        OutputDebugString("WARNING! InitDecodeImage: parameter Not Valid!\n");
        return E_FAIL;
    }
    // The engine keeps the decoded image for GetDecodedImage and GetDecodedImageSize, so this call
    // must come first.
    return g_jpegEngine.DecodeFromMemory(data, length, info) ? S_OK : E_FAIL;
}

HRESULT GetDecodedImage(BYTE* destination, int rowLength)
{
    if (destination == nullptr || rowLength <= 0) {
        OutputDebugString("WARNING! GetDecodedImage:parameter Not Valid!\n");
        return E_FAIL;
    }
    // This overload has nothing to check the size against; the caller must size destination from
    // GetDecodedImageSize.
    return g_jpegEngine.CopyDecoded(destination, rowLength) ? S_OK : E_FAIL;
}

HRESULT GetDecodedImage(BYTE* destination, int rowLength, std::size_t capacity)
{
    if (destination == nullptr || rowLength <= 0) {
        OutputDebugString("WARNING! GetDecodedImage:parameter Not Valid!\n");
        return E_FAIL;
    }
    return g_jpegEngine.CopyDecoded(destination, rowLength, capacity) ? S_OK : E_FAIL;
}

std::int64_t GetDecodedImageSize(int rowLength)
{
    return g_jpegEngine.DecodedSize(rowLength);
}

int ReadImageJpeg(CMemBuffCodedInput& input, JpegCodecParams& parameters, CIppImage& image)
{
    t81::JpegDecoder decoder;
    // Each step runs only if the one before it succeeded, and the first failing code is returned.
    int code = decoder.SetSource(input);
    int width = 0;
    int height = 0;
    int channels = 0;
    int color = 0;
    int sampling = 0;
    int precision = 0;
    if (code == t81::kJpegOk) {
        code = decoder.ReadHeader(width, height, channels, color, sampling, precision);
    }
    if (code != t81::kJpegOk) {
        return code;
    }
    // The comment, process, colour and sampling are stored before any later failure, so they
    // describe the header even when decoding stops.
    StoreComment(decoder, parameters);
    parameters.process = decoder.Mode();
    parameters.color = color;
    parameters.sampling = sampling;

    const int outputColor = OutputColorOf(channels, color);
    int divisor = 1;
    // Reduced size applies only to baseline and progressive streams of at most 8 bits. Extended
    // and lossless streams, and deeper samples, decode at full size whatever scale holds.
    if ((parameters.process == t81::kProcessBaseline || parameters.process == t81::kProcessProgressive) &&
        precision <= 8) {
        divisor = DivisorOf(parameters.scale);
        // The DCT variant is passed on only at full size.
        if (divisor == 1) {
            decoder.SetDctVariant(parameters.dctVariant);
        }
    }
    // For example, a width of 1,000 at eighth size gives 125, while a width of 5 gives 0 and the
    // call fails with kJpegErrParams.
    if (width / divisor < 1 || height / divisor < 1) {
        return t81::kJpegErrParams;
    }
    // The image is allocated at the reduced size, and the decoder writes into its own step, width
    // and height. Samples above 8 bits are delivered as 16-bit values.
    if (image.Alloc(width / divisor, height / divisor, channels, precision) != 0) {
        image.Free();
        return t81::kJpegErrAlloc;
    }
    image.SetColor(outputColor);
    code = decoder.SetDestination(image.DataPtr(), image.Step(), image.Width(), image.Height(), channels, outputColor,
                                  precision > 8 ? 16 : 8, divisor);
    if (code != t81::kJpegOk) {
        return code;
    }
    return decoder.ReadData();
}

void InitIppLibrary()
{
}
