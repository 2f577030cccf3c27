// CThreadMessageQueue: a thread's own message queue with its thread timers; any thread posts, one thread reads.
#pragma once

#include "platform/CThreadTimerSet.h"
#include "platform/IThreadMessageQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

class CThreadMessageQueue : public IThreadMessageQueue {
public:
    using Clock = std::function<CThreadTimerSet::TimePoint()>;

    // The clock decides when timers are due; the steady clock unless a test gives another.
    // GetMessage waits by the steady clock whatever the clock.
    explicit CThreadMessageQueue(Clock clock = {});

    bool Post(const ThreadMessage& message) override;

    // Waits for the next message: posted messages first in the order they came, then a due
    // timer as WM_TIMER with its id in wParam. FALSE when the message is WM_QUIT.
    BOOL GetMessage(ThreadMessage& message);
    // Takes the next message as GetMessage does, without waiting; FALSE when there is none.
    BOOL PeekMessage(ThreadMessage& message);
    // Waits until a message is there or the time is up; TRUE when one is there.
    BOOL WaitMessage(std::chrono::milliseconds timeout);

    // Posted messages that wait to be taken (timers not counted).
    std::size_t GetPostedCount() const;

    // Thread timers of the reading thread (CThreadTimerSet::Set and Kill).
    UINT_PTR SetTimer(UINT_PTR id, UINT period);
    BOOL KillTimer(UINT_PTR id);

private:
    bool TakeLocked(ThreadMessage& message);
    bool HasMessageLocked();

    Clock clock_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<ThreadMessage> posted_;
    CThreadTimerSet timers_;
};
