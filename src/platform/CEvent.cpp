// CEvent: a flag under a mutex with a condition variable and steady-clock deadlines.
#include "platform/CEvent.h"

#include <chrono>

// Any nonzero BOOL counts as TRUE, because each argument is compared with FALSE.
CEvent::CEvent(BOOL initiallySignalled, BOOL manualReset)
    : state_(initiallySignalled != FALSE), manualReset_(manualReset != FALSE)
{
}

BOOL CEvent::SetEvent()
{
    {
        std::lock_guard lock(mutex_);
        state_ = true;
    }
    // Waiters are woken after the mutex is released. A manual-reset event wakes every waiter
    // because its flag stays set. An auto-reset event wakes one waiter, which clears the flag in
    // Lock.
    if (manualReset_)
        signalled_.notify_all();
    else
        signalled_.notify_one();
    return TRUE;
}

BOOL CEvent::ResetEvent()
{
    std::lock_guard lock(mutex_);
    state_ = false;
    return TRUE;
}

BOOL CEvent::Lock(DWORD timeout)
{
    std::unique_lock lock(mutex_);
    const auto isSet = [this] { return state_; };
    if (timeout == INFINITE)
        signalled_.wait(lock, isSet);
    else if (!signalled_.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout), isSet))
        return FALSE;
    // The waiter that sees an auto-reset event consumes it while still holding the mutex, so a
    // second waiter keeps waiting.
    if (!manualReset_)
        state_ = false;
    return TRUE;
}
