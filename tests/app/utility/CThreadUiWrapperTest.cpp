// CThreadUiWrapper: creation with the ready signal, and ending that joins or gives up after its time.
#include "app/utility/CThreadUiWrapper.h"

#include "platform/ThreadMessageQueues.h"

#include <gtest/gtest.h>

namespace {

// A thread whose handler waits for the test to let it go.
class CBlockingThread : public Utility::CThreadUiWrapper {
public:
    ~CBlockingThread() override
    {
        release.SetEvent();
        QuitThread(INFINITE);
    }

    CEvent entered;
    CEvent release{FALSE, TRUE};

protected:
    void OnThreadMessage(const ThreadMessage&) override
    {
        entered.SetEvent();
        release.Lock(INFINITE);
    }
};

TEST(ThreadUiWrapper, CreatedThreadPumpsMessagesAndEndsOnQuit)
{
    std::unique_ptr<CBlockingThread> thread = Utility::CThreadUiWrapper::CreateUiThread<CBlockingThread>();
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->QuitThread(INFINITE));
    EXPECT_TRUE(thread->IsReady());
    EXPECT_FALSE(PostThreadMessage(thread->GetThreadId(), WM_USER, 0, 0));
}

TEST(ThreadUiWrapper, QuitGivesUpWhileTheThreadIsBusyThenJoins)
{
    std::unique_ptr<CBlockingThread> thread = Utility::CThreadUiWrapper::CreateUiThread<CBlockingThread>();
    ASSERT_NE(thread, nullptr);
    thread->PostThreadMessage(WM_USER, 0, 0);
    ASSERT_TRUE(thread->entered.Lock(INFINITE));
    EXPECT_FALSE(thread->QuitThread(10));
    thread->release.SetEvent();
    EXPECT_TRUE(thread->QuitThread(INFINITE));
}

}  // namespace
