// CWinThread: std::thread running a message loop over a CThreadMessageQueue registered under the thread's id.
#include "platform/CWinThread.h"

#include "platform/ThreadMessageQueues.h"

#include <system_error>

CWinThread::CWinThread()
    : threadId_(ThreadMessageQueues::NewThreadId()), queue_(std::make_shared<CThreadMessageQueue>())
{
    // Registered at construction, so PostThreadMessage reaches the queue before CreateThread.
    ThreadMessageQueues::Install(threadId_, queue_);
}

CWinThread::~CWinThread()
{
    if (thread_.joinable()) {
        // Posted straight to queue_, because the thread may already have removed its registration.
        queue_->Post(ThreadMessage{WM_QUIT, 0, 0});
        thread_.join();
    }
    ThreadMessageQueues::Remove(threadId_);
}

BOOL CWinThread::CreateThread()
{
    // A thread that has run but was not joined still counts as started.
    if (thread_.joinable())
        return FALSE;
    try {
        // The new thread calls virtual members through this, so the object must outlive it.
        thread_ = std::thread([this] { ThreadMain(); });
    } catch (const std::system_error&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Goes through the registry by id, so once ThreadMain has removed the registration the thread
    // takes no more messages.
    return ThreadMessageQueues::Post(threadId_, ThreadMessage{message, wParam, lParam});
}

BOOL CWinThread::Join(DWORD timeout)
{
    if (!thread_.joinable())
        return TRUE;
    // ended_ is set only at the very end of ThreadMain, so the join that follows does not wait
    // long; INFINITE waits without a limit.
    if (!ended_.Lock(timeout))
        return FALSE;
    thread_.join();
    return TRUE;
}

int CWinThread::Run()
{
    while (PumpMessage()) {
    }
    return ExitInstance();
}

BOOL CWinThread::PumpMessage()
{
    ThreadMessage message;
    // GetMessage gives FALSE only for WM_QUIT, so OnThreadMessage never sees it.
    if (!queue_->GetMessage(message))
        return FALSE;
    OnThreadMessage(message);
    return TRUE;
}

void CWinThread::OnThreadMessage(const ThreadMessage&)
{
}

UINT_PTR CWinThread::SetTimer(UINT_PTR id, UINT period)
{
    return queue_->SetTimer(id, period);
}

BOOL CWinThread::KillTimer(UINT_PTR id)
{
    return queue_->KillTimer(id);
}

void CWinThread::ThreadMain()
{
    // Sets the id first, so code running on this thread sees its own id.
    ThreadMessageQueues::SetCurrentThreadId(threadId_);
    if (InitInstance())
        Run();
    else
        ExitInstance();
    // A thread whose loop has ended takes no more messages.
    ThreadMessageQueues::Remove(threadId_);
    // Set last, after the registration is gone, so Join reports a run that has fully ended.
    ended_.SetEvent();
}
