// CSingleLock: holds the lock of one mutex or event for a scope and releases it at the scope's end.
#pragma once

#include "platform/CSyncObject.h"

class CSingleLock {
public:
    // With initialLock TRUE it locks at once, without a time limit.
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock(DWORD timeout = INFINITE);
    BOOL Unlock();
    BOOL IsLocked() const { return locked_ ? TRUE : FALSE; }

private:
    CSyncObject* object_;
    bool locked_ = false;
};
