// CEvent: a signal that one thread sets and another waits for, with a time limit.
#pragma once

#include "platform/CSyncObject.h"

#include <condition_variable>
#include <mutex>

class CEvent : public CSyncObject {
public:
    // An auto-reset event lets one waiter through per SetEvent and is then reset;
    // a manual-reset event stays signalled until ResetEvent.
    explicit CEvent(BOOL initiallySignalled = FALSE, BOOL manualReset = FALSE);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    BOOL SetEvent();
    BOOL ResetEvent();

    // Waits until the event is signalled, at most timeout milliseconds (by the steady clock).
    BOOL Lock(DWORD timeout = INFINITE) override;
    BOOL Unlock() override { return TRUE; }

private:
    std::mutex mutex_;
    std::condition_variable signalled_;
    bool state_;
    const bool manualReset_;
};
