// CCineLoopTimerThread's handlers, called directly: the thread timer's states and one pending tick at a time.
#include "app/view/CCineLoopTimerThread.h"

#include "UiThreadQueue.h"
#include "app/view/CineLoopMessages.h"
#include "platform/PlatformSinks.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using ViewManagement::CCineLoopTimerThread;

class CineLoopTimerThreadHandlers : public UiThreadQueue {
protected:
    void SetUp() override
    {
        // The base's SetUp runs first; then the UI thread id is set to the test thread, so ticks
        // the handlers post reach queue_.
        UiThreadQueue::SetUp();
        thread_.SetUiThreadId(GetCurrentThreadId());
    }

    // The thread is not started: its handlers run on the test thread.
    CCineLoopTimerThread thread_;
};

TEST_F(CineLoopTimerThreadHandlers, StartRunsATimerOfThePeriod)
{
    // Before any start there is no timer, id 0, and the period starts at 500.
    EXPECT_EQ(thread_.GetTimerId(), 0u);
    EXPECT_EQ(thread_.GetPeriod(), 500u);
    EXPECT_EQ(thread_.OnStartTimer(40, 0), S_OK);
    EXPECT_NE(thread_.GetTimerId(), 0u);
    EXPECT_EQ(thread_.GetPeriod(), 40u);
}

TEST_F(CineLoopTimerThreadHandlers, StartWithTheSamePeriodKeepsTheTimerAndClearsPending)
{
    thread_.StartTimer(40);
    const UINT_PTR id = thread_.GetTimerId();
    thread_.OnTimer(id, 0);
    EXPECT_EQ(queue_->GetPostedCount(), 1u);
    // The first tick left one pending; a start with the same period keeps the timer id but clears
    // it, so the next tick is posted too, making 2.
    EXPECT_EQ(thread_.StartTimer(40), S_OK);
    EXPECT_EQ(thread_.GetTimerId(), id);
    thread_.OnTimer(id, 0);
    EXPECT_EQ(queue_->GetPostedCount(), 2u) << "the start cleared the pending tick";
}

TEST_F(CineLoopTimerThreadHandlers, StartWithAnotherPeriodRestartsTheTimer)
{
    thread_.StartTimer(40);
    EXPECT_EQ(thread_.StartTimer(100), S_OK);
    EXPECT_NE(thread_.GetTimerId(), 0u);
    EXPECT_EQ(thread_.GetPeriod(), 100u);
}

TEST_F(CineLoopTimerThreadHandlers, StopEndsTheTimerAndStartRunsItAgain)
{
    thread_.StartTimer(40);
    const UINT_PTR stopped = thread_.GetTimerId();
    EXPECT_EQ(thread_.OnStopTimer(0, 0), S_OK);
    EXPECT_EQ(thread_.GetTimerId(), 0u);
    // A tick from the stopped timer's old id posts nothing.
    thread_.OnTimer(stopped, 0);
    EXPECT_EQ(queue_->GetPostedCount(), 0u);
    thread_.StartTimer(40);
    EXPECT_NE(thread_.GetTimerId(), 0u);
}

TEST_F(CineLoopTimerThreadHandlers, ChangePeriodActsOnlyOnARunningTimerAndKeepsPending)
{
    // With no timer running, a change does nothing and the period stays 500.
    EXPECT_EQ(thread_.OnChangePeriod(80, 0), S_OK);
    EXPECT_EQ(thread_.GetTimerId(), 0u);
    EXPECT_EQ(thread_.GetPeriod(), 500u);
    thread_.StartTimer(40);
    thread_.OnTimer(thread_.GetTimerId(), 0);
    // On a running timer the period changes but the pending tick is not cleared, so the next tick
    // is dropped and the count stays 1.
    EXPECT_EQ(thread_.ChangePeriod(80), S_OK);
    EXPECT_EQ(thread_.GetPeriod(), 80u);
    thread_.OnTimer(thread_.GetTimerId(), 0);
    EXPECT_EQ(queue_->GetPostedCount(), 1u) << "the tick is still pending";
}

TEST_F(CineLoopTimerThreadHandlers, TickWaitingForItsAcknowledgementDropsTheNextOnes)
{
    thread_.StartTimer(20);
    const UINT_PTR id = thread_.GetTimerId();
    // Five ticks with no acknowledgement: only the first is posted, so once it is taken the queue
    // is empty; ResetPending then lets the next tick through.
    for (int i = 0; i < 5; ++i)
        thread_.OnTimer(id, 0);
    ThreadMessage message;
    ASSERT_TRUE(queue_->PeekMessage(message));
    EXPECT_EQ(message, (ThreadMessage{WM_CINELOOP_TICK, 0, 0}));
    EXPECT_EQ(queue_->GetPostedCount(), 0u);
    EXPECT_EQ(thread_.ResetPending(), S_OK);
    thread_.OnTimer(id, 0);
    EXPECT_EQ(queue_->GetPostedCount(), 1u);
}

// A user-interface thread that shows the frame and acknowledges it before the post returns.
class CAcknowledgingQueue : public IThreadMessageQueue {
public:
    explicit CAcknowledgingQueue(CCineLoopTimerThread& thread) : thread_(thread) {}
    // Acknowledges inside Post, before OnTimer returns: if pending were marked only after posting,
    // it would overwrite this reset, the second tick would be dropped and ticks would stay 1.
    bool Post(const ThreadMessage&) override
    {
        ++ticks;
        thread_.ResetPending();
        return true;
    }
    int ticks = 0;

private:
    CCineLoopTimerThread& thread_;
};

TEST_F(CineLoopTimerThreadHandlers, PendingIsMarkedBeforeTheTickIsPosted)
{
    const auto acknowledging = std::make_shared<CAcknowledgingQueue>(thread_);
    // Ticks go to the UI thread id, here the test thread, so installing this queue under that id
    // routes them through the acknowledging Post.
    ThreadMessageQueues::Install(GetCurrentThreadId(), acknowledging);
    thread_.StartTimer(20);
    thread_.OnTimer(thread_.GetTimerId(), 0);
    thread_.OnTimer(thread_.GetTimerId(), 0);
    EXPECT_EQ(acknowledging->ticks, 2) << "an acknowledgement right after the post was lost";
}

TEST_F(CineLoopTimerThreadHandlers, TimerMessageOfAnotherTimerBeepsAndPostsNothing)
{
    std::vector<std::pair<UINT, UINT>> tones;
    const auto previous = PlatformSinks::SetToneSink(
        [&tones](UINT frequency, UINT duration) { tones.emplace_back(frequency, duration); });
    thread_.StartTimer(20);
    // One past the running timer's id is a foreign timer: one tone with frequency 500 and duration
    // 300 is recorded and nothing posted; the old sink is restored before the checks so a failure
    // does not leave the recorder installed.
    thread_.OnTimer(thread_.GetTimerId() + 1, 0);
    PlatformSinks::SetToneSink(previous);
    const std::vector<std::pair<UINT, UINT>> expected{{500, 300}};
    EXPECT_EQ(tones, expected);
    EXPECT_EQ(queue_->GetPostedCount(), 0u);
}

TEST_F(CineLoopTimerThreadHandlers, NoTickIsPostedWithoutAUserInterfaceThread)
{
    // With UI thread id 0 there is no thread to post ticks to, so running ticks are not posted.
    thread_.SetUiThreadId(0);
    thread_.StartTimer(20);
    thread_.OnTimer(thread_.GetTimerId(), 0);
    EXPECT_EQ(queue_->GetPostedCount(), 0u);
}

TEST_F(CineLoopTimerThreadHandlers, PostsGoToTheThreadsQueueWithTheirMessageNumbers)
{
    const auto recorded = std::make_shared<CThreadMessageQueue>();
    // Posts to the cine thread's own id now land in recorded, each carrying its period, or 0 for
    // stop, as first parameter.
    ThreadMessageQueues::Install(thread_.GetThreadId(), recorded);
    EXPECT_EQ(thread_.PostStart(120), S_OK);
    EXPECT_EQ(thread_.PostChangePeriod(60), S_OK);
    EXPECT_EQ(thread_.PostStop(), S_OK);
    const std::vector<ThreadMessage> expected{{0x46E, 120, 0}, {0x46F, 60, 0}, {0x470, 0, 0}};
    std::vector<ThreadMessage> posted;
    ThreadMessage message;
    while (recorded->PeekMessage(message))
        posted.push_back(message);
    EXPECT_EQ(posted, expected);
    ThreadMessageQueues::Remove(thread_.GetThreadId());
    // Once the queue is removed the post has nowhere to go, so PostStop returns E_FAIL.
    EXPECT_EQ(thread_.PostStop(), E_FAIL);
}

}  // namespace
