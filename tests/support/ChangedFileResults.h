// ChangedFileResults: what reading a frame may answer, besides success, while another program changes the file.
#pragma once

#include "app/folder/CDicomImageFile.h"
#include "app/utility/ResultCodes.h"

namespace TestSupport {

// Rendering a frame of a file object that another program rewrites whole, each time cut short, copied over,
// renamed over or deleted first, when the caller loads the file again once a render finds it changed or not
// loaded: the file changed since its header was loaded (also while a frame was read); the frame runs past the end
// of the file as it was loaded (cut short while it was loaded); the file is not loaded (its load again found it
// missing or could not read its header); its frame layout failed. Never a read error: a read that ends early
// is a file that changed.
inline bool RenderFailsForAChangedFile(HRESULT code)
{
    return code == FolderManagement::CDicomImageFile::kChangedOnDisk || code == E_INVALIDARG ||
           code == Utility::E_FILE_UNLOADED || code == Utility::E_FRAME_PARAMETERS;
}

// A frame step of the image view while another program rewrites the file whole: the view loads a changed file
// again itself and answers why that failed (the file could not be read whole, or its header or frame layout
// failed) instead of a file that is not loaded.
inline bool ViewFailsForAChangedFile(HRESULT code)
{
    return code == FolderManagement::CDicomImageFile::kChangedOnDisk || code == E_INVALIDARG ||
           code == Utility::E_LOADING_FILE || code == Utility::E_DECODING_HEADER || code == Utility::E_FRAME_PARAMETERS;
}

}  // namespace TestSupport
