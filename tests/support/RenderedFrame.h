// RenderedFrame: what an image file object renders of a frame, and the picture that the image view shows. Header
// only: its users link the viewer core.
#pragma once

#include "app/folder/CDicomImageFile.h"
#include "app/view/CFrameViewCore.h"

#include <optional>
#include <string>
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

// What a file object that loads the file afresh shows of the frame, through the window when one is given, else
// through the file's own: rows x columns 8-bit samples, as a viewer started on the file shows them; empty when
// the file cannot be loaded or the frame shown.
inline std::vector<BYTE> ShownByAFreshLoad(const std::string& path, unsigned frame,
                                           std::optional<FolderManagement::CDicomImageFile::Window> window = {})
{
    FolderManagement::CDicomImageFile fresh;
    fresh.SetPath(path);
    fresh.SetName("fresh.dcm");
    std::vector<BYTE> shown;
    if (fresh.Load() == S_OK && (!window || fresh.SetWindow(window->start, window->width) == S_OK))
        RenderFrameInto(fresh, frame, &shown);
    return shown;
}

// The image view's picture: the frame's columns of each bitmap row, without the columns that pad a row to a
// multiple of 8.
inline std::vector<BYTE> ShownPicture(const ViewManagement::CFrameViewCore& core)
{
    std::vector<BYTE> picture;
    const std::vector<unsigned char>& bitmap = core.GetBitmap();
    for (unsigned row = 0; row < core.GetFrameHeight(); ++row) {
        const auto start = bitmap.begin() + static_cast<std::ptrdiff_t>(row) * core.GetBitmapWidth();
        picture.insert(picture.end(), start, start + core.GetFrameWidth());
    }
    return picture;
}

}  // namespace TestSupport
