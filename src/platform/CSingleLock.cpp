// CSingleLock: scoped locking of a CSyncObject.
#include "platform/CSingleLock.h"

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : object_(object)
{
    if (initialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock(DWORD timeout)
{
    // A null object, or a lock this instance already holds, returns FALSE without calling the
    // object again.
    if (!object_ || locked_)
        return FALSE;
    locked_ = object_->Lock(timeout) != FALSE;
    return IsLocked();
}

BOOL CSingleLock::Unlock()
{
    if (!locked_)
        return TRUE;
    // The flag is cleared before the object is released, so a repeated Unlock or the destructor
    // does nothing more.
    locked_ = false;
    return object_->Unlock();
}
