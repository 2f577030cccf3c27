// CThreadUiWrapper: a thread with a message loop whose creator can wait until it takes messages.
#pragma once

#include "platform/CEvent.h"
#include "platform/CWinThread.h"

#include <atomic>
#include <memory>

namespace Utility {

class CThreadUiWrapper : public CWinThread {
public:
    static constexpr DWORD kReadyTimeout = 5000;

    // Creates a thread of class T and starts it, then waits up to 5,000 ms until its message loop
    // runs (the outcome of the wait is not used). Null when the thread cannot be started.
    template <class T>
    static std::unique_ptr<T> CreateUiThread()
    {
        auto thread = std::make_unique<T>();
        thread->SetReady(false);
        if (!thread->CreateThread())
            return nullptr;
        thread->WaitReady(kReadyTimeout);
        return thread;
    }

    BOOL InitInstance() override { return TRUE; }
    // The first call signals that the thread takes messages.
    BOOL PumpMessage() override;

    // TRUE unless the wait for the first message pump timed out.
    BOOL WaitReady(DWORD milliseconds);
    void SetReady(bool ready) { ready_ = ready; }
    bool IsReady() const { return ready_; }

    // Posts WM_QUIT and waits up to the given time for the thread to end, joining it;
    // FALSE on a time-out.
    BOOL QuitThread(DWORD milliseconds);

private:
    std::atomic<bool> ready_{false};
    CEvent readyEvent_;
};

}  // namespace Utility
