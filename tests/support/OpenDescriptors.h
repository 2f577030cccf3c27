// OpenDescriptors: how many file descriptors this process holds open, for tests of what a walk through
// many files leaves open.
#pragma once

#include <cstddef>

namespace TestSupport {

// The entries of /proc/self/fd; the descriptor of the listing itself is counted every time.
std::size_t OpenDescriptors();
// Those of them that name a regular file: what image files hold open. Qt's event loop opens and closes
// descriptors of its own (eventfds, pipes) while it paints, which are not counted.
std::size_t OpenFileDescriptors();
// Those that name a regular file that no longer has a name ("(deleted)" in /proc/self/fd): a file that was
// deleted or renamed over while it was held open, whose disk space stays taken until it is closed.
std::size_t DeletedFileDescriptors();

}  // namespace TestSupport
