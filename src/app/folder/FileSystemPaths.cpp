// File-system helpers over POSIX stat, open and write.
#include "app/folder/FileSystemPaths.h"

#include "app/utility/ResultCodes.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderManagement {

namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kPermissionBits = 07777;
// Each attempt uses suffix 0 to 99; when all 100 names are taken, CreateTemporaryFile gives -1.
constexpr int kTemporaryNameAttempts = 100;

// A null or empty path answers false without calling stat. stat follows symbolic links.
bool ReadAttributes(const char* path, struct stat& attributes)
{
    return path && *path && ::stat(path, &attributes) == 0;
}

// write may take fewer bytes than asked, so the loop goes on until count reaches 0. An EINTR is
// retried; any other failure, or a write of 0 bytes, answers false. A count of 0 answers true at
// once.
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

// Creates a new file name.N in the folder, exclusively and without following links; -1 on failure.
int CreateTemporaryFile(int folder, const std::string& name, std::string& temporary)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        // For name DicomdirDump.txt, process 4242 and attempt 0, this gives
        // DicomdirDump.txt.4242.0.
        temporary = name + "." + std::to_string(::getpid()) + "." + std::to_string(attempt);
        const int descriptor = ::openat(folder, temporary.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFileMode);
        // Only EEXIST moves on to the next name; success or any other error ends the loop with
        // that descriptor.
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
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
    // Any entry that is not a directory counts, FIFOs and devices included.
    return ReadAttributes(path, attributes) && !S_ISDIR(attributes.st_mode) ? TRUE : FALSE;
}

HRESULT WriteBufferToFile(const char* path, const void* buffer, int length)
{
    if (!path || !*path || !buffer || length < 0)
        return E_INVALIDARG;
    if (length == 0)
        return S_OK;
    // O_NOFOLLOW refuses a symbolic link at the last component. Mode 0600 applies only when the
    // file is created; an existing file keeps its mode and is truncated.
    const int descriptor = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Utility::E_OPENING_FILE;
    const bool written = WriteAll(descriptor, static_cast<const BYTE*>(buffer), static_cast<std::size_t>(length));
    // A failing close fails the write as well.
    const bool closed = ::close(descriptor) == 0;
    return written && closed ? S_OK : E_FAIL;
}

int OpenPrivateFolder(const std::string& path)
{
    // The mkdir result is ignored: an existing folder is fine, and any other cause shows up at the
    // open.
    if (path.empty())
        return -1;
    ::mkdir(path.c_str(), kPrivateFolderMode);
    // O_NONBLOCK: whatever was planted at the path, opening it never waits.
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (folder < 0)
        return -1;
    struct stat attributes {};
    const bool own = ::fstat(folder, &attributes) == 0 && S_ISDIR(attributes.st_mode) &&
                     attributes.st_uid == ::geteuid();
    // Exactly 0700 is left as it is; any other mode is set to 0700, so 0755 becomes 0700. If
    // fchmod fails, the folder is refused.
    const bool private_ = own && ((attributes.st_mode & kPermissionBits) == kPrivateFolderMode ||
                                  ::fchmod(folder, kPrivateFolderMode) == 0);
    if (!private_) {
        ::close(folder);
        return -1;
    }
    return folder;
}

HRESULT ReplaceFileInFolder(int folder, const char* name, const void* buffer, std::size_t length)
{
    if (folder < 0 || !name || !*name || (!buffer && length > 0))
        return E_INVALIDARG;
    struct stat existing {};
    // AT_SYMLINK_NOFOLLOW makes a link at name show as a link, not as its target. A missing entry
    // is no error here.
    const bool exists = ::fstatat(folder, name, &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && (S_ISLNK(existing.st_mode) || S_ISDIR(existing.st_mode)))
        return Utility::E_OPENING_FILE;

    std::string temporary;
    const int descriptor = CreateTemporaryFile(folder, name, temporary);
    if (descriptor < 0)
        return Utility::E_OPENING_FILE;
    struct stat created {};
    bool written = ::fstat(descriptor, &created) == 0;
    // Never more open than the regular file that is replaced.
    if (written && exists && S_ISREG(existing.st_mode))
        written = ::fchmod(descriptor, created.st_mode & existing.st_mode & kPermissionBits) == 0;
    written = written && WriteAll(descriptor, static_cast<const BYTE*>(buffer), length);
    // close comes first in the expression, so the descriptor is closed even when an earlier step
    // failed.
    written = ::close(descriptor) == 0 && written;
    // The rename replaces the name within the one folder, so a reader sees either the old bytes or
    // the new ones.
    written = written && ::renameat(folder, temporary.c_str(), folder, name) == 0;
    if (!written) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return E_FAIL;
    }
    return S_OK;
}

}  // namespace FolderManagement
