// OpenDescriptors: counts the entries of /proc/self/fd, all of them or those of regular files.
#include "support/OpenDescriptors.h"

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace TestSupport {

std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

std::size_t OpenFileDescriptors()
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        struct stat attributes {};
        const int descriptor = std::stoi(entry.path().filename().string());
        if (::fstat(descriptor, &attributes) == 0 && S_ISREG(attributes.st_mode))
            ++count;
    }
    return count;
}

}  // namespace TestSupport
