// CLockedResource: a value that two threads read and write under a mutex, each access waiting a bounded time.
#pragma once

#include "app/utility/ResultCodes.h"
#include "platform/CMutex.h"
#include "platform/CSingleLock.h"

namespace Utility {

template <class T>
class CLockedResource {
public:
    static constexpr DWORD kDefaultLockTimeout = 2000;

    explicit CLockedResource(DWORD lockTimeout = kDefaultLockTimeout) : lockTimeout_(lockTimeout) {}
    virtual ~CLockedResource() = default;
    CLockedResource(const CLockedResource&) = delete;
    CLockedResource& operator=(const CLockedResource&) = delete;

    // Copies the value out; "locking error" and nothing copied when the mutex stays taken.
    virtual HRESULT Get(T& out)
    {
        CSingleLock lock(&mutex_);
        if (!lock.Lock(lockTimeout_))
            return E_LOCKING;
        out = value_;
        return S_OK;
    }

    // Copies the value in; "locking error" and the value unchanged when the mutex stays taken.
    virtual HRESULT Set(const T& in)
    {
        CSingleLock lock(&mutex_);
        if (!lock.Lock(lockTimeout_))
            return E_LOCKING;
        value_ = in;
        return S_OK;
    }

protected:
    CMutex mutex_;

private:
    const DWORD lockTimeout_;
    T value_{};
};

}  // namespace Utility
