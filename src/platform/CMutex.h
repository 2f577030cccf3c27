// CMutex: a mutex whose lock gives up after a time limit.
#pragma once

#include "platform/CSyncObject.h"

#include <mutex>

class CMutex : public CSyncObject {
public:
    // The mutex is created unowned.
    CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    BOOL Lock(DWORD timeout = INFINITE) override;
    // Only the thread that locked it may unlock it.
    BOOL Unlock() override;

private:
    std::timed_mutex mutex_;
};
