// The lossy JPEG file functions.
#include "codec/JpegLossyFile.h"

#include "codec/CJpegLossyDecoder.h"
#include "codec/CJpegLossyEncoder.h"

HRESULT JpegLossyEncodeFile(const BYTE* pixels, int components, unsigned width, unsigned height, unsigned stride,
                            const char* fileName)
{
    // Each call makes a fresh encoder, so quality never carries over from one file to the next.
    CJpegLossyEncoder encoder;
    return encoder.Encode(pixels, components, width, height, stride, fileName);
}

HRESULT JpegLossyEncodeFileQuality(const BYTE* pixels, int components, unsigned width, unsigned height,
                                   unsigned stride, const char* fileName, int quality)
{
    CJpegLossyEncoder encoder;
    // An out-of-range quality is ignored silently and the library default is used, since the
    // result of SetQuality is not checked.
    encoder.SetQuality(quality);
    return encoder.Encode(pixels, components, width, height, stride, fileName);
}

HRESULT JpegLossyDecodeFile(const char* fileName, unsigned alignment, BYTE** buffer, unsigned* width,
                            unsigned* height, unsigned* components, unsigned* rowLength)
{
    // Nulling *buffer before any check means every failure leaves it null, including Decode's own
    // E_INVALIDARG returns.
    if (buffer != nullptr) {
        *buffer = nullptr;
    }
    // A null name is reported here as E_INVALIDARG, where Decode alone would return E_FAIL.
    if (fileName == nullptr) {
        return E_INVALIDARG;
    }
    CJpegLossyDecoder decoder;
    return decoder.Decode(fileName, alignment, buffer, width, height, components, rowLength);
}
