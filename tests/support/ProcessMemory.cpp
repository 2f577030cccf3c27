// The process's resident sizes from getrusage and /proc.
#include "support/ProcessMemory.h"

#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

namespace TestSupport {

namespace {

constexpr double kKibibytesPerMebibyte = 1024.0;
constexpr double kBytesPerMebibyte = 1024.0 * 1024.0;

}  // namespace

double PeakResidentMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / kKibibytesPerMebibyte;  // ru_maxrss counts KiB on Linux
}

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / kBytesPerMebibyte;
}

}  // namespace TestSupport
