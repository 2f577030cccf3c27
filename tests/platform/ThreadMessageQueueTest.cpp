// CThreadMessageQueue and PostThreadMessage: order, timers without bursts, posting from any thread.
#include "platform/CThreadMessageQueue.h"

#include "platform/ThreadMessageQueues.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;

// A clock that moves only when the test moves it.
struct ManualClock {
    // Tests move the clock only by adding to now; nothing else advances it.
    CThreadTimerSet::TimePoint now{std::chrono::seconds(100)};
    CThreadMessageQueue::Clock AsClock()
    {
        // The lambda captures this, so the ManualClock must outlive any queue that uses it; each
        // test declares the clock before the queue, so the clock is destroyed last.
        return [this] { return now; };
    }
};

// Calls PeekMessage until it reports nothing left, collecting posted messages and due WM_TIMER
// messages in the order the queue hands them out.
std::vector<ThreadMessage> TakeAll(CThreadMessageQueue& queue)
{
    std::vector<ThreadMessage> taken;
    ThreadMessage message;
    while (queue.PeekMessage(message))
        taken.push_back(message);
    return taken;
}

TEST(ThreadMessageQueue, PostedMessagesComeInOrderBeforeDueTimers)
{
    ManualClock clock;
    CThreadMessageQueue queue(clock.AsClock());
    // Id 0 asks the queue for a new id; the WM_TIMER message later carries the returned id as
    // wParam.
    const UINT_PTR id = queue.SetTimer(0, 20);
    // Advancing exactly one period makes the timer due, yet the two posts made after that still
    // come out before its WM_TIMER.
    clock.now += milliseconds(20);
    queue.Post(ThreadMessage{WM_USER + 1, 1, 2});
    queue.Post(ThreadMessage{WM_USER + 2, 3, 4});
    // Only the two posts are counted here; the due timer is not.
    EXPECT_EQ(queue.GetPostedCount(), 2u);
    EXPECT_EQ(TakeAll(queue), (std::vector<ThreadMessage>{
                                  {WM_USER + 1, 1, 2}, {WM_USER + 2, 3, 4}, {WM_TIMER, id, 0}}));
    EXPECT_EQ(queue.GetPostedCount(), 0u);
}

TEST(ThreadMessageQueue, StalledTimerFiresOnceThenAfterAFullPeriod)
{
    ManualClock clock;
    CThreadMessageQueue queue(clock.AsClock());
    const UINT_PTR id = queue.SetTimer(0, 20);
    // Five seconds is 250 periods of 20 ms, yet only one WM_TIMER comes out. The next one falls
    // due a full period after that take: 19 ms later gives nothing, and 20 ms gives one.
    clock.now += std::chrono::seconds(5);
    EXPECT_EQ(TakeAll(queue), (std::vector<ThreadMessage>{{WM_TIMER, id, 0}}));
    clock.now += milliseconds(19);
    EXPECT_TRUE(TakeAll(queue).empty());
    clock.now += milliseconds(1);
    EXPECT_EQ(TakeAll(queue), (std::vector<ThreadMessage>{{WM_TIMER, id, 0}}));
}

TEST(ThreadMessageQueue, KilledTimerSendsNoMessage)
{
    ManualClock clock;
    CThreadMessageQueue queue(clock.AsClock());
    const UINT_PTR id = queue.SetTimer(0, 20);
    EXPECT_TRUE(queue.KillTimer(id));
    // A second kill of the same id reports false.
    EXPECT_FALSE(queue.KillTimer(id));
    clock.now += std::chrono::seconds(1);
    EXPECT_TRUE(TakeAll(queue).empty());
}

TEST(ThreadMessageQueue, GetMessageWaitsForAPostFromAnotherThreadAndEndsOnQuit)
{
    CThreadMessageQueue queue;
    // The posts come from another thread, so GetMessage must block until the first one arrives.
    std::thread poster([&queue] {
        queue.Post(ThreadMessage{WM_USER, 7, 0});
        queue.Post(ThreadMessage{WM_QUIT, 0, 0});
    });
    ThreadMessage message;
    EXPECT_TRUE(queue.GetMessage(message));
    EXPECT_EQ(message, (ThreadMessage{WM_USER, 7, 0}));
    // GetMessage returns false for WM_QUIT but still fills in the message, which is how the caller
    // sees why the loop ends.
    EXPECT_FALSE(queue.GetMessage(message));
    EXPECT_EQ(message.message, WM_QUIT);
    poster.join();
}

TEST(ThreadMessageQueue, GetMessageWakesForADueTimer)
{
    CThreadMessageQueue queue;
    // This test uses the real clock with nothing posted, so GetMessage must wake by itself after
    // about 10 ms for the timer.
    const UINT_PTR id = queue.SetTimer(0, 10);
    ThreadMessage message;
    EXPECT_TRUE(queue.GetMessage(message));
    EXPECT_EQ(message, (ThreadMessage{WM_TIMER, id, 0}));
}

TEST(ThreadMessageQueue, WaitMessageGivesUpWhenNothingComes)
{
    CThreadMessageQueue queue;
    // With no post and no timer, the 5 ms wait times out. After a post, even a zero wait returns
    // true at once.
    EXPECT_FALSE(queue.WaitMessage(milliseconds(5)));
    queue.Post(ThreadMessage{WM_USER, 0, 0});
    EXPECT_TRUE(queue.WaitMessage(milliseconds(0)));
}

// Each test gets a fresh queue installed under a newly allocated thread id, so PostThreadMessage
// to threadId_ lands in queue_. TearDown removes it again.
class ThreadMessageQueues_ : public testing::Test {
protected:
    void SetUp() override { ThreadMessageQueues::Install(threadId_, queue_); }
    void TearDown() override { ThreadMessageQueues::Remove(threadId_); }

    // Both members are initialised before SetUp runs, so SetUp installs this id and this queue.
    const DWORD threadId_ = ThreadMessageQueues::NewThreadId();
    const std::shared_ptr<CThreadMessageQueue> queue_ = std::make_shared<CThreadMessageQueue>();
};

TEST_F(ThreadMessageQueues_, PostThreadMessageReachesOnlyAnInstalledQueue)
{
    EXPECT_TRUE(PostThreadMessage(threadId_, WM_USER + 5, 9, -1));
    // An id just returned by NewThreadId has no queue installed, so the post fails.
    EXPECT_FALSE(PostThreadMessage(ThreadMessageQueues::NewThreadId(), WM_USER, 0, 0));
    EXPECT_EQ(TakeAll(*queue_), (std::vector<ThreadMessage>{{WM_USER + 5, 9, -1}}));
    ThreadMessageQueues::Remove(threadId_);
    EXPECT_FALSE(PostThreadMessage(threadId_, WM_USER, 0, 0));
}

TEST_F(ThreadMessageQueues_, PostsFromManyThreadsAllArriveInEachThreadsOrder)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 500;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([this, t] {
            for (int i = 0; i < kEach; ++i)
                PostThreadMessage(threadId_, WM_USER, static_cast<WPARAM>(t), i);
        });
    for (std::thread& poster : posters)
        poster.join();
    std::map<WPARAM, LPARAM> next;
    int count = 0;
    for (const ThreadMessage& message : TakeAll(*queue_)) {
        // next[wParam] starts at 0 for each thread and steps once per message. This checks that
        // each thread's messages arrive in the order they were posted while the threads interleave
        // freely; for example, thread 3's messages must carry 0, 1, 2 and so on.
        EXPECT_EQ(message.lParam, next[message.wParam]++);
        ++count;
    }
    EXPECT_EQ(count, kThreads * kEach);
}

TEST(ThreadIds, EveryThreadHasItsOwnStableNonZeroId)
{
    const DWORD mine = GetCurrentThreadId();
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(GetCurrentThreadId(), mine);
    DWORD other = 0;
    std::thread([&other] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(other, 0u);
    // A second thread must get an id of its own, not the test thread's.
    EXPECT_NE(other, mine);
}

}  // namespace
