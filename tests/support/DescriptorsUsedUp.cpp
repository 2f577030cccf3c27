// DescriptorsUsedUp: a soft descriptor limit a little above what is open, and every descriptor below it taken.
#include "support/DescriptorsUsedUp.h"

#include "support/OpenDescriptors.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// The headroom above the descriptors already open, so the loop below opens only about this many
// more instead of filling the previous limit.
constexpr rlim_t kSpareDescriptors = 16;

}  // namespace

DescriptorsUsedUp::DescriptorsUsedUp()
{
    ::getrlimit(RLIMIT_NOFILE, &previous_);
    rlimit lowered = previous_;
    // Only the soft limit is lowered. previous_ keeps both limits so the destructor can restore
    // them.
    lowered.rlim_cur = static_cast<rlim_t>(OpenDescriptors()) + kSpareDescriptors;
    ::setrlimit(RLIMIT_NOFILE, &lowered);
    // Opens /dev/null until open fails at the lowered limit; every descriptor it got is kept in
    // held_ for the destructor to close.
    for (int descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC); descriptor >= 0;
         descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC))
        held_.push_back(descriptor);
}

DescriptorsUsedUp::~DescriptorsUsedUp()
{
    for (int descriptor : held_)
        ::close(descriptor);
    ::setrlimit(RLIMIT_NOFILE, &previous_);
}

bool DescriptorsUsedUp::Holds() const
{
    // One more open is tried. If it succeeds a descriptor was free, and it is closed at once; a
    // failure counts only when errno is EMFILE.
    const int descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::close(descriptor);
        return false;
    }
    return errno == EMFILE;
}

}  // namespace TestSupport
