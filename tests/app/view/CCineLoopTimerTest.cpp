// CCineLoopTimer: the speed slider, what it posts to the cine thread, and the running thread end to end.
#include "app/view/CCineLoopTimer.h"

#include "UiThreadQueue.h"
#include "app/view/CCineLoopTimerThread.h"
#include "app/view/CineLoopMessages.h"
#include "app/view/ICineSpeedSlider.h"

#include <gtest/gtest.h>

#include <ostream>
#include <thread>
#include <vector>

namespace {

using ViewManagement::CCineLoopTimerThread;

// One slider case: the period given to SpeedSliderPosition and the position expected; name is the
// test's suffix and what PrintTo shows.
struct SliderRow {
    const char* name;
    unsigned int period;
    int position;
};

// Lets gtest show a failing row by its name instead of a byte dump of the struct.
void PrintTo(const SliderRow& row, std::ostream* out)
{
    *out << row.name;
}

class CineSpeedSliderPosition : public testing::TestWithParam<SliderRow> {};

TEST_P(CineSpeedSliderPosition, FollowsThePeriod)
{
    EXPECT_EQ(CCineLoopTimer::SpeedSliderPosition(GetParam().period), GetParam().position);
}

// The rows fit a straight line from period 20 at position 100 to 500 at 0: 260 is halfway and
// gives 50, 21 gives 99.8 cut to 99; periods past either end stay at 100 or 0, and 0xFFFFFFFF,
// what -1 becomes as unsigned, counts as the slowest.
INSTANTIATE_TEST_SUITE_P(Rows, CineSpeedSliderPosition,
    testing::Values(SliderRow{"Fastest", 20, 100}, SliderRow{"Middle", 260, 50}, SliderRow{"Slowest", 500, 0},
        SliderRow{"SlowerThanTheSliderGoes", 1000, 0}, SliderRow{"FasterThanTheSliderGoes", 5, 100},
        SliderRow{"TruncatedTowardZero", 21, 99}, SliderRow{"NegativeAsUnsignedIsSlowest", 0xFFFFFFFFu, 0}),
    [](const testing::TestParamInfo<SliderRow>& info) { return std::string(info.param.name); });

// Keeps every position the timer sets, in order, so tests check both how many moves came and their
// values.
class CRecordingSlider : public ICineSpeedSlider {
public:
    void SetSpeedSliderPos(int position) override { positions.push_back(position); }
    std::vector<int> positions;
};

// The controller with a cine thread that never runs: what it posts stays in a queue of the test.
class CineLoopTimerPosts : public UiThreadQueue {
protected:
    // The factory stands in for thread creation: it counts calls, keeps the new thread's id and
    // installs posted_ as that id's queue, so every post lands in posted_ and nothing handles it.
    CineLoopTimerPosts()
        : timer_(nullptr, [this] {
              auto thread = std::make_unique<CCineLoopTimerThread>();
              ++created_;
              threadId_ = thread->GetThreadId();
              ThreadMessageQueues::Install(threadId_, posted_);
              return thread;
          })
    {
        timer_.SetSpeedSlider(&slider_);
    }

    // Empties posted_ while returning what it held, so a call also discards earlier posts before a
    // later check.
    std::vector<ThreadMessage> Posted() { return TakeMessages(*posted_); }

    const std::shared_ptr<CThreadMessageQueue> posted_ = std::make_shared<CThreadMessageQueue>();
    CRecordingSlider slider_;
    int created_ = 0;
    DWORD threadId_ = 0;
    // Declared last so it is built after, and destroyed before, the queue, slider and counters its
    // factory and slider pointer use.
    CCineLoopTimer timer_;
};

// With no thread yet, SetPeriod, Stop and Ack all succeed, create nothing, post nothing and leave
// the slider still.
TEST_F(CineLoopTimerPosts, BeforeTheFirstPlayNothingIsCreatedOrMoved)
{
    EXPECT_EQ(timer_.SetPeriod(100), S_OK);
    EXPECT_EQ(timer_.Stop(), S_OK);
    EXPECT_EQ(timer_.Ack(), S_OK);
    EXPECT_FALSE(timer_.HasThread());
    EXPECT_EQ(created_, 0);
    EXPECT_TRUE(slider_.positions.empty());
}

TEST_F(CineLoopTimerPosts, FirstPlayCreatesTheThreadOnceAndEveryChangeRestarts)
{
    EXPECT_EQ(timer_.Play(260), S_OK);
    EXPECT_EQ(timer_.Stop(), S_OK);
    EXPECT_EQ(timer_.SetPeriod(20), S_OK);
    EXPECT_EQ(timer_.Play(20), S_OK);
    EXPECT_EQ(created_, 1);
    // SetPeriod after Stop already posts a START of 20, so the later Play adds a second identical
    // START; the factory ran once for all four calls.
    EXPECT_EQ(Posted(), (std::vector<ThreadMessage>{{WM_CINELOOP_START, 260, 0}, {WM_CINELOOP_STOP, 0, 0},
                            {WM_CINELOOP_START, 20, 0}, {WM_CINELOOP_START, 20, 0}}));
    // One position per START, 260 giving 50 and 20 giving 100; Stop moves nothing.
    EXPECT_EQ(slider_.positions, (std::vector<int>{50, 100, 100}));
}

// Whether the timer was last asked to run: by Play, or by a new period once the thread exists; until Stop.
TEST_F(CineLoopTimerPosts, PlaysFromPlayOrANewPeriodUntilStopped)
{
    EXPECT_EQ(timer_.SetPeriod(100), S_OK);
    EXPECT_FALSE(timer_.IsPlaying());
    EXPECT_EQ(timer_.Play(100), S_OK);
    EXPECT_TRUE(timer_.IsPlaying());
    EXPECT_EQ(timer_.Stop(), S_OK);
    EXPECT_FALSE(timer_.IsPlaying());
    // The thread exists after Play, so a new period counts as playing again even after Stop; only
    // Shutdown clears it for good.
    EXPECT_EQ(timer_.SetPeriod(20), S_OK);
    EXPECT_TRUE(timer_.IsPlaying());
    EXPECT_EQ(timer_.Shutdown(), S_OK);
    EXPECT_FALSE(timer_.IsPlaying());
}

TEST_F(CineLoopTimerPosts, FailedPostLeavesTheSliderAlone)
{
    ASSERT_EQ(timer_.Play(100), S_OK);
    // With its queue removed, posts to the thread fail: both calls give E_FAIL and the slider
    // keeps only the position from the first Play.
    ThreadMessageQueues::Remove(threadId_);
    EXPECT_EQ(timer_.SetPeriod(500), E_FAIL);
    EXPECT_EQ(timer_.Play(500), E_FAIL);
    EXPECT_EQ(slider_.positions.size(), 1u);
}

TEST_F(CineLoopTimerPosts, ShutdownStopsQuitsAndForgetsTheThread)
{
    ASSERT_EQ(timer_.Play(100), S_OK);
    // Drops the START from Play so the check sees only Shutdown's own posts, STOP then WM_QUIT, in
    // that order.
    Posted();
    EXPECT_EQ(timer_.Shutdown(), S_OK);
    EXPECT_FALSE(timer_.HasThread());
    EXPECT_EQ(Posted(), (std::vector<ThreadMessage>{{WM_CINELOOP_STOP, 0, 0}, {WM_QUIT, 0, 0}}));
    // Once the thread is gone, Stop still succeeds.
    EXPECT_EQ(timer_.Stop(), S_OK);
}

TEST(CineLoopTimer, ThreadThatCannotBeCreatedGivesThreadAbsent)
{
    CRecordingSlider slider;
    // A factory giving an empty pointer makes creation fail: Play returns the code the test's name
    // calls thread absent, keeps no thread and moves no slider.
    CCineLoopTimer timer(nullptr, [] { return std::unique_ptr<CCineLoopTimerThread>(); });
    timer.SetSpeedSlider(&slider);
    EXPECT_EQ(timer.Play(100), static_cast<HRESULT>(0x80470014u));
    EXPECT_FALSE(timer.HasThread());
    EXPECT_TRUE(slider.positions.empty());
}

// The real cine thread against the test thread's queue.
class CineLoopTimerRunning : public UiThreadQueue {
protected:
    // Takes the next tick; false when none came.
    bool NextTick()
    {
        ThreadMessage message;
        // The tick is compared whole, so another message, or a tick with nonzero parameters,
        // counts as none.
        return NextMessage(message) && message == ThreadMessage{WM_CINELOOP_TICK, 0, 0};
    }

    // No factory is given, so the timer creates a real cine thread whose ticks reach queue_ on
    // this test thread.
    CCineLoopTimer timer_{nullptr};
};

TEST_F(CineLoopTimerRunning, TicksComeOneAtATimeUntilAcknowledged)
{
    ASSERT_EQ(timer_.Play(10), S_OK);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(NextTick());
        // Many periods pass while the frame is "shown": still no second tick.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // About three periods of 10 passed, yet nothing more came because the last tick is
        // unacknowledged; Ack lets the next one through, and five rounds check the cycle repeats.
        EXPECT_EQ(queue_->GetPostedCount(), 0u);
        EXPECT_EQ(timer_.Ack(), S_OK);
    }
}

TEST_F(CineLoopTimerRunning, SpeedChangeAfterAStopPlaysAgain)
{
    ASSERT_EQ(timer_.Play(10), S_OK);
    ASSERT_TRUE(NextTick());
    EXPECT_EQ(timer_.Stop(), S_OK);
    EXPECT_EQ(timer_.SetPeriod(20), S_OK);
    // After Stop, a new period alone restarts the timer, so a tick comes without Play.
    EXPECT_TRUE(NextTick());
}

TEST_F(CineLoopTimerRunning, ShutdownJoinsTheThreadAndNoTickFollows)
{
    ASSERT_EQ(timer_.Play(10), S_OK);
    ASSERT_TRUE(NextTick());
    // Acknowledged so the thread is free to post again before Shutdown, which makes the later
    // silence meaningful.
    timer_.Ack();
    EXPECT_EQ(timer_.Shutdown(), S_OK);
    EXPECT_FALSE(timer_.HasThread());
    ThreadMessage message;
    // Ticks posted before the join may still be queued; anything else there fails, and then 50 ms
    // must pass with nothing new.
    while (queue_->PeekMessage(message))
        EXPECT_EQ(message.message, WM_CINELOOP_TICK);
    EXPECT_FALSE(queue_->WaitMessage(std::chrono::milliseconds(50))) << "a tick after the thread was joined";
}

TEST_F(CineLoopTimerRunning, DestructorEndsARunningCine)
{
    auto timer = std::make_unique<CCineLoopTimer>(nullptr);
    ASSERT_EQ(timer->Play(10), S_OK);
    ASSERT_TRUE(NextTick());
    // Destroying the timer without Shutdown must still end its thread: after draining, the queue
    // stays empty for 50 ms.
    timer.reset();
    ThreadMessage message;
    while (queue_->PeekMessage(message)) {
    }
    EXPECT_FALSE(queue_->WaitMessage(std::chrono::milliseconds(50)));
}

}  // namespace
