// File-system helpers over POSIX stat, open and write.
#include "app/folder/FileSystemPaths.h"

#include "app/utility/ResultCodes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderManagement {

namespace {

bool ReadAttributes(const char* path, struct stat& attributes)
{
    return path && *path && ::stat(path, &attributes) == 0;
}

bool WriteAll(int descriptor, const BYTE* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

BOOL IsDirectoryPath(const char* path)
{
    struct stat attributes {};
    return ReadAttributes(path, attributes) && S_ISDIR(attributes.st_mode) ? TRUE : FALSE;
}

BOOL IsFilePath(const char* path)
{
    struct stat attributes {};
    return ReadAttributes(path, attributes) && !S_ISDIR(attributes.st_mode) ? TRUE : FALSE;
}

HRESULT WriteBufferToFile(const char* path, const void* buffer, int length)
{
    if (!path || !*path || !buffer || length < 0)
        return E_INVALIDARG;
    if (length == 0)
        return S_OK;
    const int descriptor = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Utility::E_OPENING_FILE;
    const bool written = WriteAll(descriptor, static_cast<const BYTE*>(buffer), static_cast<std::size_t>(length));
    const bool closed = ::close(descriptor) == 0;
    return written && closed ? S_OK : E_FAIL;
}

}  // namespace FolderManagement
