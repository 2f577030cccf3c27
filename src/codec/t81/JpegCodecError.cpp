// Texts of the JPEG codec's result codes.
#include "codec/t81/JpegCodecError.h"

namespace t81 {

// Maps a result code to a fixed string literal, so the pointer needs no freeing and stays valid
// for the whole run. Success is 0 and every failure is negative.
const char* JpegErrorText(int code)
{
    switch (code) {
    case kJpegOk: return "no error";
    case kJpegNotImplemented: return "requested feature is not implemented";
    case kJpegErrInternal: return "internal error";
    case kJpegErrParams: return "wrong parameters";
    case kJpegErrBuffer: return "buffer too small";
    case kJpegErrFile: return "file io operation failed";
    case kJpegErrAlloc: return "memory allocation failed";
    case kJpegErrBadData: return "bad segment data";
    case kJpegErrFrame: return "bad frame segment";
    case kJpegErrQuantTable: return "bad quant table segment";
    case kJpegErrHuffmanTable: return "bad huffman table segment";
    case kJpegErrScan: return "bad scan segment";
    case kJpegErrRestart: return "wrong restart marker";
    // Any value other than the thirteen constants, positive values included, gets this text.
    default: return "unknown code";
    }
}

}  // namespace t81
