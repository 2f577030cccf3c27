// Result codes of the JPEG codec and their texts.
#pragma once

namespace t81 {

inline constexpr int kJpegOk = 0;
inline constexpr int kJpegNotImplemented = -1;
inline constexpr int kJpegErrInternal = -2;
inline constexpr int kJpegErrParams = -3;
inline constexpr int kJpegErrBuffer = -4;
inline constexpr int kJpegErrFile = -5;
inline constexpr int kJpegErrAlloc = -6;
inline constexpr int kJpegErrBadData = -7;
inline constexpr int kJpegErrFrame = -8;
inline constexpr int kJpegErrQuantTable = -9;
inline constexpr int kJpegErrHuffmanTable = -10;
inline constexpr int kJpegErrScan = -11;
inline constexpr int kJpegErrRestart = -12;

// The fixed text of a result code; "unknown code" for any other value.
const char* JpegErrorText(int code);

}  // namespace t81
