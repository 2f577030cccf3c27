// Small file-system helpers of the file objects: path kinds and writing a buffer to a file.
#pragma once

#include "platform/WinTypes.h"

namespace FolderManagement {

// TRUE when the path is non-empty and names an existing directory (symbolic links followed).
BOOL IsDirectoryPath(const char* path);
// TRUE when the path is non-empty and names an existing entry that is not a directory.
BOOL IsFilePath(const char* path);
// Creates or truncates the file (mode 0600, a symbolic link at path is refused) and writes the bytes.
// E_INVALIDARG for a null or empty path, a null buffer or a negative length; S_OK without touching the
// disk for length 0; E_OPENING_FILE when the file cannot be opened; E_FAIL when the write fails.
HRESULT WriteBufferToFile(const char* path, const void* buffer, int length);

}  // namespace FolderManagement
