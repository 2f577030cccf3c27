// CMutex: std::timed_mutex with try_lock_for.
#include "platform/CMutex.h"

#include <chrono>

BOOL CMutex::Lock(DWORD timeout)
{
    if (timeout == INFINITE) {
        mutex_.lock();
        return TRUE;
    }
    // A timeout of 0 makes this a single try. FALSE means the mutex was not acquired and must not
    // be unlocked.
    return mutex_.try_lock_for(std::chrono::milliseconds(timeout)) ? TRUE : FALSE;
}

BOOL CMutex::Unlock()
{
    mutex_.unlock();
    return TRUE;
}
