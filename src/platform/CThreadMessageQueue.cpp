// CThreadMessageQueue: posted messages under a mutex, a condition variable for the reader, timers by deadline.
#include "platform/CThreadMessageQueue.h"

CThreadMessageQueue::CThreadMessageQueue(Clock clock) : clock_(std::move(clock))
{
    // An empty Clock is replaced by the steady clock, so timer due times share a time base with
    // the waits in GetMessage.
    if (!clock_)
        clock_ = [] { return std::chrono::steady_clock::now(); };
}

bool CThreadMessageQueue::Post(const ThreadMessage& message)
{
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(message);
    }
    // The reader is woken after the lock is released, so it does not wake only to block on the
    // mutex; Post never refuses, so it always returns true.
    changed_.notify_one();
    return true;
}

BOOL CThreadMessageQueue::GetMessage(ThreadMessage& message)
{
    std::unique_lock lock(mutex_);
    // The loop checks again after every wake. A wake with nothing to take (spurious, or a timer
    // that was killed) simply waits again.
    while (!TakeLocked(message)) {
        // With timers, the wait ends no later than the earliest due time, when TakeLocked returns
        // it as WM_TIMER. SetTimer notifies, so a newly set earlier timer shortens the wait.
        if (const auto due = timers_.NextDue())
            changed_.wait_until(lock, *due);
        else
            changed_.wait(lock);
    }
    // On WM_QUIT the message is still filled in, and only the return value tells the loop to stop.
    return message.message == WM_QUIT ? FALSE : TRUE;
}

BOOL CThreadMessageQueue::PeekMessage(ThreadMessage& message)
{
    std::lock_guard lock(mutex_);
    return TakeLocked(message) ? TRUE : FALSE;
}

BOOL CThreadMessageQueue::WaitMessage(std::chrono::milliseconds timeout)
{
    // The deadline is fixed once, so repeated wakes do not extend the total wait beyond timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    while (!HasMessageLocked()) {
        auto until = deadline;
        if (const auto due = timers_.NextDue(); due && *due < until)
            until = *due;
        // A time-out caused by a timer rather than the deadline loops back, and HasMessageLocked
        // then sees the due timer. For example, with timeout 100 ms and a timer due in 30 ms, the
        // wait ends at 30 ms and the call returns TRUE.
        if (changed_.wait_until(lock, until) == std::cv_status::timeout && std::chrono::steady_clock::now() >= deadline)
            return HasMessageLocked() ? TRUE : FALSE;
    }
    return TRUE;
}

std::size_t CThreadMessageQueue::GetPostedCount() const
{
    std::lock_guard lock(mutex_);
    return posted_.size();
}

UINT_PTR CThreadMessageQueue::SetTimer(UINT_PTR id, UINT period)
{
    UINT_PTR result = 0;
    {
        std::lock_guard lock(mutex_);
        result = timers_.Set(id, period, clock_());
    }
    // Wakes a reader that waits without a time limit or for a later timer, so it recomputes its
    // wake time.
    changed_.notify_one();
    return result;
}

BOOL CThreadMessageQueue::KillTimer(UINT_PTR id)
{
    std::lock_guard lock(mutex_);
    return timers_.Kill(id) ? TRUE : FALSE;
}

bool CThreadMessageQueue::TakeLocked(ThreadMessage& message)
{
    // Posted messages come before any due timer, so a steady stream of posts holds WM_TIMER back.
    if (!posted_.empty()) {
        message = posted_.front();
        posted_.pop_front();
        return true;
    }
    // TakeDue returns 0 for none due; Set never hands out id 0.
    if (const UINT_PTR id = timers_.TakeDue(clock_())) {
        message = ThreadMessage{WM_TIMER, id, 0};
        return true;
    }
    return false;
}

bool CThreadMessageQueue::HasMessageLocked()
{
    if (!posted_.empty())
        return true;
    const auto due = timers_.NextDue();
    // Only looks and takes nothing, so the message is left for GetMessage or PeekMessage.
    return due && *due <= clock_();
}
