// CWinThread: a thread with its own message queue and message loop, started and joined by its owner.
#pragma once

#include "platform/CEvent.h"
#include "platform/CThreadMessageQueue.h"

#include <memory>
#include <thread>

class CWinThread {
public:
    // The thread's id and queue exist from construction, so messages can be posted before it runs.
    CWinThread();
    // A class that derives from this one ends and joins the thread in its own destructor, since
    // the thread calls its overrides; this destructor joins a thread still running only as a last resort.
    virtual ~CWinThread();
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread: InitInstance, then Run when that succeeded, then ExitInstance.
    // FALSE when the thread cannot be started or was started before.
    BOOL CreateThread();
    DWORD GetThreadId() const { return threadId_; }
    // Started and not yet joined.
    bool IsRunning() const { return thread_.joinable(); }
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Waits until the thread's run has ended, at most timeout milliseconds, and joins it then.
    // FALSE on a time-out; TRUE also for a thread that was never started.
    BOOL Join(DWORD timeout);

    virtual BOOL InitInstance() { return FALSE; }
    // The message loop: PumpMessage until it gives FALSE, then ExitInstance.
    virtual int Run();
    // Takes one message and dispatches it; FALSE for WM_QUIT.
    virtual BOOL PumpMessage();
    virtual int ExitInstance() { return 0; }

protected:
    // The thread's message map: called on the thread for every message but WM_QUIT.
    virtual void OnThreadMessage(const ThreadMessage& message);

    // Thread timers of this thread; their WM_TIMER messages come through its message loop.
    UINT_PTR SetTimer(UINT_PTR id, UINT period);
    BOOL KillTimer(UINT_PTR id);

private:
    void ThreadMain();

    const DWORD threadId_;
    const std::shared_ptr<CThreadMessageQueue> queue_;
    CEvent ended_{FALSE, TRUE};
    std::thread thread_;
};
