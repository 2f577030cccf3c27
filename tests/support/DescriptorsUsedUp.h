// DescriptorsUsedUp: while it lives, the process has no file descriptor to spare, so that every open fails with
// EMFILE, as it does for a viewer that runs out of them.
#pragma once

#include <vector>

#include <sys/resource.h>

namespace TestSupport {

class DescriptorsUsedUp {
public:
    DescriptorsUsedUp();
    ~DescriptorsUsedUp();
    DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
    DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;

    // Whether an open now fails for want of descriptors.
    bool Holds() const;

private:
    rlimit previous_{};
    std::vector<int> held_;
};

}  // namespace TestSupport
