// CCineLoopTimer: creating, driving and ending the cine timer thread; the speed slider's position.
#include "app/view/CCineLoopTimer.h"

#include "app/utility/ResultCodes.h"
#include "app/view/CCineLoopTimerThread.h"
#include "app/view/ICineSpeedSlider.h"
#include "platform/ThreadMessageQueues.h"

#include <algorithm>

CCineLoopTimer* g_cineLoopTimer = nullptr;

CCineLoopTimer::CCineLoopTimer(ViewManagement::CFrameViewCore* owner, ThreadFactory createThread)
    : owner_(owner), createThread_(std::move(createThread))
{
    // An empty factory falls back to starting a real thread, which waits up to 5,000 ms for its
    // message loop.
    if (!createThread_)
        createThread_ = [] { return Utility::CThreadUiWrapper::CreateUiThread<ViewManagement::CCineLoopTimerThread>(); };
}

CCineLoopTimer::~CCineLoopTimer()
{
    Shutdown();
}

HRESULT CCineLoopTimer::Play(int period)
{
    if (!thread_) {
        const HRESULT created = CreateThread();
        if (FAILED(created))
            return created;
    }
    return StartTimer(period);
}

HRESULT CCineLoopTimer::SetPeriod(int period)
{
    // Posts a start rather than a period change, so a stopped cine starts again and playing_ is
    // set.
    return thread_ ? StartTimer(period) : S_OK;
}

HRESULT CCineLoopTimer::StartTimer(int period)
{
    const HRESULT posted = thread_->PostStart(period);
    // playing_ and the slider change only when the start was posted.
    if (SUCCEEDED(posted)) {
        playing_ = true;
        UpdateSpeedSlider(static_cast<unsigned int>(period));
    }
    return posted;
}

HRESULT CCineLoopTimer::Stop()
{
    // Cleared even when posting the stop fails.
    playing_ = false;
    return thread_ ? thread_->PostStop() : S_OK;
}

HRESULT CCineLoopTimer::Ack()
{
    return thread_ ? thread_->ResetPending() : S_OK;
}

HRESULT CCineLoopTimer::Shutdown()
{
    Stop();
    if (thread_) {
        // QuitThread waits without limit, so the thread has ended before reset deletes it.
        thread_->QuitThread(INFINITE);
        thread_.reset();
    }
    return S_OK;
}

HRESULT CCineLoopTimer::UpdateSpeedSlider(unsigned int period)
{
    if (speedSlider_)
        speedSlider_->SetSpeedSliderPos(SpeedSliderPosition(period));
    return S_OK;
}

int CCineLoopTimer::SpeedSliderPosition(unsigned int period)
{
    const double p = std::clamp(static_cast<double>(period), 20.0, 500.0);
    // Shorter periods give higher positions: 20 ms gives 100, 260 ms gives 50, 100 ms gives 83
    // (83.3 truncated), and 500 ms or more gives 0.
    return static_cast<int>(100.0 - (p - 20.0) * 100.0 / 480.0);
}

HRESULT CCineLoopTimer::CreateThread()
{
    thread_ = createThread_();
    // thread_ stays null, so the next Play tries to create the thread again.
    if (!thread_)
        return Utility::E_CINE_THREAD_ABSENT;
    // Set before the first start is posted, which orders it before every tick.
    thread_->SetUiThreadId(GetCurrentThreadId());
    return S_OK;
}
