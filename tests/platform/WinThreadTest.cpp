// CWinThread: a started thread runs its message loop under its own id until WM_QUIT, and is joined.
#include "platform/CWinThread.h"

#include "platform/ThreadMessageQueues.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

// Records every handled message, and the id of the thread that handled it, under a mutex. Handling
// runs on the started thread while the test reads from its own thread.
class CRecordingThread : public CWinThread {
public:
    BOOL InitInstance() override { return TRUE; }

    std::vector<ThreadMessage> Received()
    {
        std::lock_guard lock(mutex_);
        return received_;
    }
    DWORD RunningId()
    {
        std::lock_guard lock(mutex_);
        return runningId_;
    }

protected:
    void OnThreadMessage(const ThreadMessage& message) override
    {
        std::lock_guard lock(mutex_);
        received_.push_back(message);
        // Read on the handling thread, so comparing it with GetThreadId shows the loop ran under
        // the thread's own id.
        runningId_ = GetCurrentThreadId();
    }

private:
    std::mutex mutex_;
    std::vector<ThreadMessage> received_;
    DWORD runningId_ = 0;
};

TEST(WinThread, HandlesPostedMessagesInOrderUntilQuit)
{
    CRecordingThread thread;
    // Posted before the start: the queue exists from construction.
    EXPECT_TRUE(PostThreadMessage(thread.GetThreadId(), WM_USER + 1, 1, 0));
    ASSERT_TRUE(thread.CreateThread());
    // A second CreateThread on a thread already started fails.
    EXPECT_FALSE(thread.CreateThread());
    EXPECT_TRUE(thread.PostThreadMessage(WM_USER + 2, 2, 0));
    EXPECT_TRUE(thread.PostThreadMessage(WM_QUIT, 0, 0));
    EXPECT_TRUE(thread.Join(INFINITE));
    // WM_QUIT ends the loop without reaching OnThreadMessage, so only the two user messages are
    // recorded, in the order they were posted.
    EXPECT_EQ(thread.Received(), (std::vector<ThreadMessage>{{WM_USER + 1, 1, 0}, {WM_USER + 2, 2, 0}}));
    EXPECT_EQ(thread.RunningId(), thread.GetThreadId());
}

TEST(WinThread, EndedThreadTakesNoMorePosts)
{
    CRecordingThread thread;
    ASSERT_TRUE(thread.CreateThread());
    thread.PostThreadMessage(WM_QUIT, 0, 0);
    ASSERT_TRUE(thread.Join(INFINITE));
    // Once the thread has been joined, its id no longer takes posts.
    EXPECT_FALSE(PostThreadMessage(thread.GetThreadId(), WM_USER, 0, 0));
}

TEST(WinThread, JoinOfAThreadNeverStartedSucceeds)
{
    CRecordingThread thread;
    // A thread that was never started has nothing to wait for, so even a zero timeout succeeds.
    EXPECT_TRUE(thread.Join(0));
}

}  // namespace
