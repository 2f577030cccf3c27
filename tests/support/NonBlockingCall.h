// NonBlockingCall: runs a call that must not wait on a FIFO, and frees it if it does.
#pragma once

#include <chrono>
#include <filesystem>
#include <future>

#include <fcntl.h>
#include <unistd.h>

namespace TestSupport {

// True when the call returns within a generous limit. A call that hangs in opening the FIFO is freed by
// opening the FIFO for reading and writing (which completes any open waiting on it), so that the test
// fails instead of hanging.
template <class Call>
bool ReturnsWithoutWaitingOn(const std::filesystem::path& fifo, Call call)
{
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        done.get();
        return true;
    }
    const int release = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    done.wait();
    if (release >= 0)
        ::close(release);
    return false;
}

}  // namespace TestSupport
