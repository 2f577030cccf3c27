// CSyncObject: what a mutex and an event have in common: a lock with a time limit in milliseconds.
#pragma once

#include "platform/WinTypes.h"

// No time limit.
inline constexpr DWORD INFINITE = 0xFFFFFFFFu;

class CSyncObject {
public:
    virtual ~CSyncObject() = default;

    // TRUE when taken (a mutex owned, an event signalled) within the time.
    virtual BOOL Lock(DWORD timeout = INFINITE) = 0;
    virtual BOOL Unlock() = 0;
};
