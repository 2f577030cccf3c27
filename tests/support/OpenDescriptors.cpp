// OpenDescriptors: counts the entries of /proc/self/fd, all of them, those of regular files or of deleted ones.
#include "support/OpenDescriptors.h"

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace TestSupport {

namespace {

// The entries of /proc/self/fd whose attributes pass the test.
template <typename Test>
std::size_t CountDescriptors(Test test)
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        struct stat attributes {};
        const int descriptor = std::stoi(entry.path().filename().string());
        if (::fstat(descriptor, &attributes) == 0 && test(attributes))
            ++count;
    }
    return count;
}

}  // namespace

std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

std::size_t OpenFileDescriptors()
{
    return CountDescriptors([](const struct stat& attributes) { return S_ISREG(attributes.st_mode); });
}

std::size_t DeletedFileDescriptors()
{
    return CountDescriptors(
        [](const struct stat& attributes) { return S_ISREG(attributes.st_mode) && attributes.st_nlink == 0; });
}

}  // namespace TestSupport
