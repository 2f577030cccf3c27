// OpenDescriptors: counts the entries of /proc/self/fd.
#include "support/OpenDescriptors.h"

#include <filesystem>

namespace TestSupport {

std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

}  // namespace TestSupport
