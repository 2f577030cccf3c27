// RenderedFrame: renders a frame of an image file object and copies out what it shows.
#pragma once

#include "app/folder/CDicomImageFile.h"

#include <vector>

namespace TestSupport {

// The render's result; on success shown receives the frame's rows x columns 8-bit samples.
inline HRESULT RenderFrameInto(FolderManagement::CDicomImageFile& image, unsigned frame, std::vector<BYTE>* shown)
{
    unsigned width = 0, height = 0, frames = 0;
    int stride = 0;
    BYTE* buffer = nullptr;
    const HRESULT result = image.GetFrameBuffer(static_cast<int>(frame), &width, &height, &stride, &buffer, &frames);
    if (SUCCEEDED(result))
        shown->assign(buffer, buffer + std::size_t{width} * height);
    return result;
}

}  // namespace TestSupport
