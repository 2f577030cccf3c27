// CThreadTimerSet: starting, stopping and taking due thread timers without bursts.
#include "platform/CThreadTimerSet.h"

#include <algorithm>

UINT_PTR CThreadTimerSet::Set(UINT_PTR id, UINT period, TimePoint now)
{
    // For example, a period of 0 or 5 becomes 10 ms.
    const std::chrono::milliseconds length(std::max(period, kMinimumPeriod));
    const auto running = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
    // Id 0 never matches a timer. A nonzero id that is not running is not reused as given; the
    // timer gets a fresh id.
    if (id != 0 && running != timers_.end()) {
        running->period = length;
        // Restarting discards the old schedule, and the timer is next due one new period from now.
        running->due = now + length;
        return id;
    }
    lastId_ = NewId();
    timers_.push_back(Timer{lastId_, length, now + length});
    return lastId_;
}

bool CThreadTimerSet::Kill(UINT_PTR id)
{
    // Ids are unique in timers_, so at most one timer is removed.
    const auto removed = std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
    return removed != 0;
}

std::optional<CThreadTimerSet::TimePoint> CThreadTimerSet::NextDue() const
{
    if (timers_.empty())
        return std::nullopt;
    return std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
        return a.due < b.due;
    })->due;
}

UINT_PTR CThreadTimerSet::TakeDue(TimePoint now)
{
    // On equal due times, min_element picks the one earlier in the vector.
    const auto first = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
        return a.due < b.due;
    });
    if (first == timers_.end() || first->due > now)
        return 0;
    // For example, with period 100 and due 1000: at now 1050 the timer is next due at 1100; at now
    // 1250 it is due at 1350, not 1100.
    first->due += first->period;
    if (first->due <= now)
        first->due = now + first->period;
    return first->id;
}

UINT_PTR CThreadTimerSet::NewId() const
{
    UINT_PTR id = lastId_;
    const auto inUse = [&id](const Timer& t) { return t.id == id; };
    do {
        ++id;
    } while (id == 0 || std::any_of(timers_.begin(), timers_.end(), inUse));
    return id;
}
