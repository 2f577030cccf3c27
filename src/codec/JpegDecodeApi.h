// The JPEG codec adapter's decoding interface: one frame held in memory into a caller's buffer.
#pragma once

#include "codec/CIppImage.h"
#include "codec/CMemBuffCodedInput.h"
#include "codec/JpegCodecParams.h"
#include "codec/JpegImageInfo.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>

// Decodes the stream into the global engine and describes the image in info. E_FAIL for invalid
// arguments (with a warning on the debugger output) and for a stream the codec cannot decode
// (with the message "Error when decoding JPEG data - %s").
HRESULT InitDecodeImage(const BYTE* data, int length, JpegImageInfo* info);

// Copies the decoded image into destination, rows rowLength bytes apart; the destination must
// hold GetDecodedImageSize(rowLength) bytes. E_FAIL without a decoded image or for invalid arguments.
HRESULT GetDecodedImage(BYTE* destination, int rowLength);
// The same, refused (E_FAIL) when capacity is below GetDecodedImageSize(rowLength).
HRESULT GetDecodedImage(BYTE* destination, int rowLength, std::size_t capacity);
// The bytes GetDecodedImage writes with rowLength; 0 without a decoded image.
std::int64_t GetDecodedImageSize(int rowLength);

// Decodes the input stream into image with the codec; the codec's result code, 0 for success.
int ReadImageJpeg(CMemBuffCodedInput& input, JpegCodecParams& parameters, CIppImage& image);

// Chooses processor-specific code of the image primitives; nothing to choose here.
void InitIppLibrary();
