// FileIdentity: what tells one version of a file from another: device, inode, size, modification and change time.
#pragma once

#include <cstdint>
#include <string>

struct stat;

namespace FolderManagement {

// A file replaced by another one (renamed over it, or deleted and written again) has another inode, or the same
// inode number with another change time; a file written in place has another size, modification or change time.
// The change time is the one that no program can set back: every write, rename and attribute change sets it,
// also where an archive tool restores the modification time. A path that names nothing has the absent identity.
struct FileIdentity {
    bool present = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    static FileIdentity Of(const struct stat& attributes);
    // What the path names now (symbolic links followed, as opening the path does).
    static FileIdentity OfPath(const std::string& path);

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

}  // namespace FolderManagement
