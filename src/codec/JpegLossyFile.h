// The lossy JPEG file functions over CJpegLossyEncoder and CJpegLossyDecoder.
#pragma once

#include "platform/WinTypes.h"

// Encode with a new encoder of the library's default quality.
HRESULT JpegLossyEncodeFile(const BYTE* pixels, int components, unsigned width, unsigned height, unsigned stride,
                            const char* fileName);
// The same with quality when it lies in 1 to 100, else the default.
HRESULT JpegLossyEncodeFileQuality(const BYTE* pixels, int components, unsigned width, unsigned height,
                                   unsigned stride, const char* fileName, int quality);
// Sets *buffer to null; E_INVALIDARG for a null file name; otherwise CJpegLossyDecoder::Decode.
HRESULT JpegLossyDecodeFile(const char* fileName, unsigned alignment, BYTE** buffer, unsigned* width,
                            unsigned* height, unsigned* components, unsigned* rowLength);
