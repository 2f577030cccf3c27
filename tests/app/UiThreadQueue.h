// UiThreadQueue: installs a plain message queue as the test thread's own, as the GUI's event loop would be; and
// takes what waits in a queue.
#pragma once

#include "platform/CThreadMessageQueue.h"
#include "platform/ThreadMessageQueues.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

// The messages waiting in the queue, oldest first; the queue is emptied.
inline std::vector<ThreadMessage> TakeMessages(CThreadMessageQueue& queue)
{
    std::vector<ThreadMessage> taken;
    ThreadMessage message;
    while (queue.PeekMessage(message))
        taken.push_back(message);
    return taken;
}

class UiThreadQueue : public testing::Test {
protected:
    // Long enough for any machine; a test only waits this long when it is about to fail.
    static constexpr std::chrono::seconds kPatience{10};

    void SetUp() override { ThreadMessageQueues::Install(GetCurrentThreadId(), queue_); }
    void TearDown() override { ThreadMessageQueues::Remove(GetCurrentThreadId()); }

    // Waits for the next message; false when none came within the patience.
    bool NextMessage(ThreadMessage& message)
    {
        return queue_->WaitMessage(kPatience) && queue_->PeekMessage(message);
    }

    const std::shared_ptr<CThreadMessageQueue> queue_ = std::make_shared<CThreadMessageQueue>();
};
