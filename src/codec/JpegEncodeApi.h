// The JPEG codec adapter's encoding interface: one grey image into a lossless stream in memory.
#pragma once

#include "codec/CIppImage.h"
#include "codec/CMemBuffCodedOutput.h"
#include "codec/JpegCodecParams.h"
#include "codec/JpegImageInfo.h"
#include "platform/WinTypes.h"

// Encodes the image (all five fields of source non-zero) into the global engine; encodedSize
// receives the stream's size. E_FAIL for invalid arguments (with a warning on the debugger output)
// and when encoding fails (with the message "Error writting JPEG: %s").
HRESULT InitEncodeImage(const BYTE* pixels, const JpegImageInfo* source, int* encodedSize);

// Copies the encoded stream (as many bytes as InitEncodeImage reported) to destination.
HRESULT GetEncodedImage(BYTE* destination);

// Encodes image into output with the codec; the codec's result code, 0 for success.
int SaveImageJpeg(const CIppImage& image, JpegCodecParams parameters, CMemBuffCodedOutput& output);
