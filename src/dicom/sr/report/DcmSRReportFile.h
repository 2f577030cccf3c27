// Reading a report file whole and replacing one without a moment in which it is cut short.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <vector>

namespace Dicom::DicomSR {

// The bytes of the regular file at path; false for anything else (a folder, a FIFO, a device) and for a
// failed read. Opening never waits on a FIFO.
bool ReadWholeFile(const char* path, std::vector<BYTE>& bytes);

// Replaces the file at path by the bytes: they go to a temporary file beside it that is renamed over it
// once complete, so the file is untouched on any failure. A symbolic link at path is followed to the file
// it names, which is replaced while the link stays. An existing target must be a regular file that the
// process may write: the kernel allows it to the effective user, and the file's mode grants writing to
// someone, so that a file marked read-only for everybody (0444) is refused even to root, whose access
// checks ignore the mode. The new file keeps the mode, owner and group of the file it replaces where the
// process may set them, and is never more open: when the group cannot be kept its permissions are dropped.
// A new file gets 0666 less the umask.
bool ReplaceFile(const char* path, const BYTE* data, std::size_t size);

}  // namespace Dicom::DicomSR
