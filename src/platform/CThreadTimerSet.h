// CThreadTimerSet: the thread timers of one thread and when each is due, against a time that the caller gives.
#pragma once

#include "platform/ThreadMessage.h"

#include <chrono>
#include <optional>
#include <vector>

class CThreadTimerSet {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Shorter periods are raised to this, as thread timers are.
    static constexpr UINT kMinimumPeriod = 10;

    // Starts a timer of the given period, first due one period after now. An id of a running
    // timer restarts that timer with the new period; any other id (0 included) starts a new
    // timer under a new id. Returns the timer's id, never 0.
    UINT_PTR Set(UINT_PTR id, UINT period, TimePoint now);
    // Stops a timer; false when no timer has that id.
    bool Kill(UINT_PTR id);

    bool IsEmpty() const { return timers_.empty(); }
    // When the next timer is due; nothing without timers.
    std::optional<TimePoint> NextDue() const;
    // The id of the timer most overdue at now, or 0 when none is due. The timer taken is due
    // again one period after it was due, or one period after now when it has fallen behind
    // by more than a period: a late timer fires once, not once for every period missed.
    UINT_PTR TakeDue(TimePoint now);

private:
    struct Timer {
        UINT_PTR id;
        std::chrono::milliseconds period;
        TimePoint due;
    };

    UINT_PTR NewId() const;

    std::vector<Timer> timers_;
    UINT_PTR lastId_ = 0;
};
