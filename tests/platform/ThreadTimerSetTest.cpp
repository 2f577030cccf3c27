// CThreadTimerSet: timers fall due by the clock given, keep their rhythm and fire once after a stall.
#include "platform/CThreadTimerSet.h"

#include <gtest/gtest.h>

#include <ostream>
namespace {

using std::chrono::milliseconds;
using TimePoint = CThreadTimerSet::TimePoint;

const TimePoint t0{std::chrono::seconds(100)};

TEST(ThreadTimerSet, TimerFallsDueOnePeriodAfterItWasSet)
{
    CThreadTimerSet timers;
    // Id 0 asks the set for a new id, which is never 0, so 0 can mean "nothing due" in TakeDue.
    const UINT_PTR id = timers.Set(0, 20, t0);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(timers.NextDue(), t0 + milliseconds(20));
    // At 19 ms the timer is still 1 ms short of its 20 ms period, so TakeDue returns 0.
    EXPECT_EQ(timers.TakeDue(t0 + milliseconds(19)), 0u);
    EXPECT_EQ(timers.TakeDue(t0 + milliseconds(20)), id);
}

struct RescheduleRow {
    const char* name;
    int takenAtMs;
    int nextDueMs;
};

// Makes gtest print a row by its name only.
void PrintTo(const RescheduleRow& row, std::ostream* out)
{
    *out << row.name;
}

class ThreadTimerSetReschedule : public testing::TestWithParam<RescheduleRow> {};

TEST_P(ThreadTimerSetReschedule, TakenTimerIsDueAgainWithoutBurst)
{
    const RescheduleRow& row = GetParam();
    CThreadTimerSet timers;
    const UINT_PTR id = timers.Set(0, 20, t0);
    // Rows taken at 20 and 25 ms are next due at 40, the old due time plus one period. At 45 ms
    // that point (40) has already passed, so the next due time counts from the take: 45 + 20 = 65.
    // At 1000 ms it is 1020.
    EXPECT_EQ(timers.TakeDue(t0 + milliseconds(row.takenAtMs)), id);
    EXPECT_EQ(timers.NextDue(), t0 + milliseconds(row.nextDueMs));
    // A take reschedules the timer, so asking again at the same instant finds nothing due.
    EXPECT_EQ(timers.TakeDue(t0 + milliseconds(row.takenAtMs)), 0u) << "a second fire at the same time is a burst";
}

INSTANTIATE_TEST_SUITE_P(Rows, ThreadTimerSetReschedule,
    testing::Values(RescheduleRow{"OnTimeKeepsRhythm", 20, 40}, RescheduleRow{"SlightlyLateKeepsRhythm", 25, 40},
        RescheduleRow{"LateByMoreThanAPeriodRestartsFromNow", 45, 65},
        RescheduleRow{"StalledFiresOnceThenOnePeriodLater", 1000, 1020}),
    [](const testing::TestParamInfo<RescheduleRow>& info) { return std::string(info.param.name); });

TEST(ThreadTimerSet, SettingARunningTimerRestartsItUnderItsId)
{
    CThreadTimerSet timers;
    const UINT_PTR id = timers.Set(0, 20, t0);
    // Setting a running id again keeps that id and restarts the timer from the new time: 10 + 50
    // gives 60 ms.
    EXPECT_EQ(timers.Set(id, 50, t0 + milliseconds(10)), id);
    EXPECT_EQ(timers.NextDue(), t0 + milliseconds(60));
    // Passing an id that is not in the set does not keep that value; the returned id differs from
    // the running timer's id and is nonzero.
    const UINT_PTR other = timers.Set(id + 100, 30, t0);
    EXPECT_NE(other, id);
    EXPECT_NE(other, 0u);
}

TEST(ThreadTimerSet, KilledTimerNeverFires)
{
    CThreadTimerSet timers;
    const UINT_PTR id = timers.Set(0, 20, t0);
    EXPECT_TRUE(timers.Kill(id));
    EXPECT_FALSE(timers.Kill(id));
    EXPECT_TRUE(timers.IsEmpty());
    EXPECT_FALSE(timers.NextDue().has_value());
    EXPECT_EQ(timers.TakeDue(t0 + std::chrono::seconds(10)), 0u);
}

TEST(ThreadTimerSet, ShortPeriodsAreRaisedToTheMinimum)
{
    CThreadTimerSet timers;
    timers.Set(0, 0, t0);
    // A period of 0 is raised, so the timer falls due kMinimumPeriod ms after t0.
    EXPECT_EQ(timers.NextDue(), t0 + milliseconds(CThreadTimerSet::kMinimumPeriod));
}

TEST(ThreadTimerSet, MostOverdueTimerIsTakenFirst)
{
    CThreadTimerSet timers;
    const UINT_PTR slow = timers.Set(0, 50, t0);
    const UINT_PTR fast = timers.Set(0, 20, t0);
    // At 60 ms the fast timer is 40 ms past its 20 ms due time and the slow one 10 ms past its 50
    // ms due time, so fast is taken first. Each is taken once, then 0 follows.
    const TimePoint late = t0 + milliseconds(60);
    EXPECT_EQ(timers.TakeDue(late), fast);
    EXPECT_EQ(timers.TakeDue(late), slow);
    EXPECT_EQ(timers.TakeDue(late), 0u);
}

}  // namespace
