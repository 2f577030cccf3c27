// Reading a report file whole and replacing one through a temporary file.
#include "dicom/sr/report/DcmSRReportFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Dicom::DicomSR {

namespace {

// The kernel's own limit on the links it follows in one path before giving up with ELOOP.
constexpr int kMaxLinksFollowed = 40;
constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kGroupBits = 0070;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kUsualUmask = 022;

bool WriteAll(int fd, const BYTE* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// The process umask, read without changing it (umask(2) can only set it); 022 when it cannot be read.
mode_t ProcessUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return kUsualUmask;
}

// The folder part of a path with its last "/", empty for a name alone.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path with the symbolic links at its last component followed to the entry they name, which need not
// exist; empty when the links cannot be read or do not end.
std::string FollowLinks(std::string path)
{
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<size_t>(length) >= target.size())
            return std::string();
        target.resize(static_cast<size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path) + target;
    }
    return std::string();
}

bool MayReplace(const std::string& path, const struct stat& existing)
{
    return S_ISREG(existing.st_mode) && (existing.st_mode & kWriteBits) != 0 &&
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// The mode of the replacing file: the replaced file's, with the group's permissions dropped when the new
// file could not be given the same group.
bool TakeOverOwnership(int fd, const struct stat& existing, mode_t& mode)
{
    mode = existing.st_mode & kPermissionBits;
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
        ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    struct stat created {};
    if (::fstat(fd, &created) != 0)
        return false;
    if (created.st_gid != existing.st_gid)
        mode &= ~kGroupBits;
    return true;
}

}  // namespace

// Only a regular file is read. O_NONBLOCK keeps a FIFO at the path from blocking the open.
bool ReadWholeFile(const char* path, std::vector<BYTE>& bytes)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= 0x7FFFFFFF;
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            ok = got > 0;
            if (ok)
                done += static_cast<size_t>(got);
        }
    }
    ::close(fd);
    return ok;
}

// The temporary file's name is the target's, shortened where need be so that it stays within the file
// name limit.
bool ReplaceFile(const char* path, const BYTE* data, size_t size)
{
    const std::string target = FollowLinks(path);
    const std::string folder = FolderOf(target);
    const std::string name = target.substr(folder.size());
    if (name.empty())
        return false;
    struct stat existing {};
    const bool exists = ::lstat(target.c_str(), &existing) == 0;
    if (exists ? !MayReplace(target, existing) : errno != ENOENT)
        return false;

    const std::string suffix = ".XXXXXX";
    std::string temporary = folder + ("." + name).substr(0, NAME_MAX - suffix.size()) + suffix;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    mode_t mode = kNewFileMode & ~ProcessUmask();
    bool ok = !exists || TakeOverOwnership(fd, existing, mode);
    ok = ok && ::fchmod(fd, mode) == 0 && WriteAll(fd, data, size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

}  // namespace Dicom::DicomSR
