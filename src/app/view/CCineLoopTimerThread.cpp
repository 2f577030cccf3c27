// CCineLoopTimerThread: the cine thread's message map, its thread timer and the pending tick flag.
#include "app/view/CCineLoopTimerThread.h"

#include "app/view/CineLoopMessages.h"
#include "platform/PlatformSinks.h"
#include "platform/ThreadMessageQueues.h"

namespace ViewManagement {

namespace {

// The tone of a timer message that belongs to no running timer.
constexpr UINT kForeignTimerBeepHz = 500;
constexpr UINT kForeignTimerBeepMs = 300;

}  // namespace

CCineLoopTimerThread::~CCineLoopTimerThread()
{
    // A thread that is still running is sent WM_QUIT and joined before its timer is killed.
    if (IsRunning())
        QuitThread(INFINITE);
    StopTimer();
}

HRESULT CCineLoopTimerThread::PostStart(int period)
{
    return Post(WM_CINELOOP_START, static_cast<WPARAM>(period));
}

HRESULT CCineLoopTimerThread::PostStop()
{
    return Post(WM_CINELOOP_STOP, 0);
}

HRESULT CCineLoopTimerThread::PostChangePeriod(int period)
{
    return Post(WM_CINELOOP_PERIOD, static_cast<WPARAM>(period));
}

HRESULT CCineLoopTimerThread::ResetPending()
{
    // Called on the user-interface thread while OnTimer reads the flag on the cine thread; the
    // flag's mutex orders the two accesses.
    return pending_.Set(0);
}

HRESULT CCineLoopTimerThread::OnStartTimer(WPARAM wParam, LPARAM)
{
    return StartTimer(static_cast<UINT>(wParam));
}

HRESULT CCineLoopTimerThread::OnChangePeriod(WPARAM wParam, LPARAM)
{
    return ChangePeriod(static_cast<UINT>(wParam));
}

HRESULT CCineLoopTimerThread::OnStopTimer(WPARAM, LPARAM)
{
    return StopTimer();
}

HRESULT CCineLoopTimerThread::OnTimer(WPARAM wParam, LPARAM)
{
    // A timer message with another id is not a tick: it beeps and posts nothing.
    if (wParam != timerId_) {
        Beep(kForeignTimerBeepHz, kForeignTimerBeepMs);
        return S_OK;
    }
    const DWORD uiThreadId = uiThreadId_;
    if (uiThreadId == 0)
        return S_OK;
    int pending = 0;
    // When the flag cannot be locked within its time-out it counts as not pending, so a tick can
    // still be posted.
    if (FAILED(pending_.Get(pending)))
        pending = 0;
    // The previous tick has not been acknowledged yet, so this one is dropped; ticks never queue
    // up when showing a frame takes longer than the period.
    if (pending == 1)
        return S_OK;
    // Marked before it is posted, so that the acknowledgement always finds the flag set.
    pending_.Set(1);
    return ::PostThreadMessage(uiThreadId, WM_CINELOOP_TICK, 0, 0) ? S_OK : E_FAIL;
}

HRESULT CCineLoopTimerThread::StartTimer(UINT period)
{
    // Cleared on every start so that a tick left unacknowledged by an earlier run does not hold
    // back the new one.
    pending_.Set(0);
    // The same period on a running timer keeps that timer, so its rhythm is not reset.
    if (timerId_ != 0 && period == period_)
        return S_OK;
    return RunTimer(period);
}

HRESULT CCineLoopTimerThread::ChangePeriod(UINT period)
{
    // A stopped timer stays stopped; only a running one takes the new period.
    if (timerId_ == 0 || period == period_)
        return S_OK;
    return RunTimer(period);
}

HRESULT CCineLoopTimerThread::StopTimer()
{
    if (timerId_ != 0) {
        KillTimer(timerId_);
        timerId_ = 0;
    }
    return S_OK;
}

void CCineLoopTimerThread::OnThreadMessage(const ThreadMessage& message)
{
    switch (message.message) {
    case WM_CINELOOP_START:
        OnStartTimer(message.wParam, message.lParam);
        break;
    case WM_CINELOOP_PERIOD:
        OnChangePeriod(message.wParam, message.lParam);
        break;
    case WM_CINELOOP_STOP:
        OnStopTimer(message.wParam, message.lParam);
        break;
    case WM_TIMER:
        OnTimer(message.wParam, message.lParam);
        break;
    default:
        break;
    }
}

HRESULT CCineLoopTimerThread::Post(UINT message, WPARAM wParam)
{
    return PostThreadMessage(message, wParam, 0) ? S_OK : E_FAIL;
}

HRESULT CCineLoopTimerThread::RunTimer(UINT period)
{
    // Given the current id (0 when none); when the result is 0, the id and period keep their old
    // values.
    const UINT_PTR id = SetTimer(timerId_, period);
    if (id == 0)
        return E_FAIL;
    timerId_ = id;
    period_ = period;
    return S_OK;
}

}  // namespace ViewManagement
