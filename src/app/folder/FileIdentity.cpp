// FileIdentity: the identity of a file from its attributes.
#include "app/folder/FileIdentity.h"

#include <sys/stat.h>

namespace FolderManagement {

// Both times keep their nanoseconds, so two writes within one second still give different
// identities. present marks a value that came from real attributes.
FileIdentity FileIdentity::Of(const struct stat& attributes)
{
    FileIdentity identity;
    identity.present = true;
    identity.device = static_cast<std::uint64_t>(attributes.st_dev);
    identity.inode = static_cast<std::uint64_t>(attributes.st_ino);
    identity.size = static_cast<std::int64_t>(attributes.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(attributes.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<std::int64_t>(attributes.st_mtim.tv_nsec);
    identity.changedSeconds = static_cast<std::int64_t>(attributes.st_ctim.tv_sec);
    identity.changedNanoseconds = static_cast<std::int64_t>(attributes.st_ctim.tv_nsec);
    return identity;
}

FileIdentity FileIdentity::OfPath(const std::string& path)
{
    struct stat attributes {};
    // A failing stat (a missing path, a dangling link, a denied search) gives the default
    // identity: present is false and every field is 0, so any two such paths compare equal.
    return ::stat(path.c_str(), &attributes) == 0 ? Of(attributes) : FileIdentity{};
}

}  // namespace FolderManagement
