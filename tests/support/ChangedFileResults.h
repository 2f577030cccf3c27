// ChangedFileResults: what reading a frame may answer, besides success, while another program changes the file.
#pragma once

#include "app/folder/CDicomImageFile.h"
#include "app/utility/ResultCodes.h"

namespace TestSupport {

// The file changed since its header was loaded; the frame runs past the end of the file as it was loaded (cut
// short while it was loaded); a read ended early; the file cannot be opened or sized; a JPEG stream read
// while it was being written does not decode; the file loaded again while it was being written could not be
// read whole, or its header or frame layout failed.
inline bool FailsForAChangedFile(HRESULT code)
{
    return code == FolderManagement::CDicomImageFile::kChangedOnDisk || code == E_INVALIDARG || code == Utility::E_MAPPING_FILE ||
           code == Utility::E_OPENING_FILE || code == Utility::E_FILE_SIZE || code == Utility::E_FRAME_DECODING ||
           code == Utility::E_LOADING_FILE || code == Utility::E_DECODING_HEADER ||
           code == Utility::E_FRAME_PARAMETERS || code == Utility::E_FILE_UNLOADED;
}

}  // namespace TestSupport
