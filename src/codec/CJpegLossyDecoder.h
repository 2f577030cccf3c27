// Reads grey or RGB lossy JPEG files through libjpeg-turbo's IJG interface.
#pragma once

#include "platform/WinTypes.h"

class CJpegLossyDecoder {
public:
    CJpegLossyDecoder() = default;
    virtual ~CJpegLossyDecoder() = default;

    // Reads the file into a new block (the caller's to delete[]) of rowLength x height bytes, rows
    // of width x components bytes rounded up to a multiple of alignment. E_INVALIDARG for an
    // alignment outside 1 to 256; E_FAIL when the file cannot be opened, is not a JPEG file of 1 or
    // 3 components and 100 to 10,000 pixels each way, or is corrupt (the library's message goes to
    // the message sink, and *buffer stays null); else S_OK.
    HRESULT Decode(const char* fileName, unsigned alignment, BYTE** buffer, unsigned* width, unsigned* height,
                   unsigned* components, unsigned* rowLength);
};
