// Small file-system helpers of the file objects: path kinds and writing a buffer to a file.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <string>

namespace FolderManagement {

// TRUE when the path is non-empty and names an existing directory (symbolic links followed).
BOOL IsDirectoryPath(const char* path);
// TRUE when the path is non-empty and names an existing entry that is not a directory.
BOOL IsFilePath(const char* path);
// Creates or truncates the file (mode 0600, a symbolic link at path is refused) and writes the bytes.
// E_INVALIDARG for a null or empty path, a null buffer or a negative length; S_OK without touching the
// disk for length 0; E_OPENING_FILE when the file cannot be opened; E_FAIL when the write fails.
HRESULT WriteBufferToFile(const char* path, const void* buffer, int length);

// Opens the folder at path (created with mode 0700 when missing) when it is a folder of the user's own
// and its last component no symbolic link, and brings its mode back to 0700. The descriptor, or -1.
int OpenPrivateFolder(const std::string& path);
// Replaces the entry name of the open folder by a file that holds the bytes: they are written to a new
// temporary file of that folder (mode 0600, or the narrower mode of the regular file it replaces) that is
// then renamed over the name, so that a FIFO, a device or a second hard link at the name never receives
// them. A symbolic link or a folder at the name is refused with E_OPENING_FILE; E_FAIL when writing fails.
HRESULT ReplaceFileInFolder(int folder, const char* name, const void* buffer, std::size_t length);

}  // namespace FolderManagement
