// Writes grey or RGB images as lossy JPEG files through libjpeg-turbo's IJG interface.
#pragma once

#include "platform/WinTypes.h"

class CJpegLossyEncoder {
public:
    CJpegLossyEncoder() = default;
    virtual ~CJpegLossyEncoder() = default;

    // Keeps quality when it lies in 1 to 100; returns the argument.
    int SetQuality(int quality);
    // Writes width x height pixels of 1 (grey) or 3 (RGB) components, rows stride bytes apart.
    // E_INVALIDARG for null pixels or name, a width or height outside 100 to 20,000, other
    // component counts or a stride below width x components; E_FAIL when the file cannot be
    // written or the library fails (its message goes to the message sink); else S_OK.
    HRESULT Encode(const BYTE* pixels, int components, unsigned width, unsigned height, unsigned stride,
                   const char* fileName);

private:
    int m_quality = -1;  // -1: the library's default quality
};
