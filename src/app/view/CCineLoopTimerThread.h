// CCineLoopTimerThread: the cine timer thread; posts one tick at a time to the user-interface thread.
#pragma once

#include "app/utility/CLockedResource.h"
#include "app/utility/CThreadUiWrapper.h"

#include <atomic>

namespace ViewManagement {

class CCineLoopTimerThread : public Utility::CThreadUiWrapper {
public:
    CCineLoopTimerThread() = default;
    ~CCineLoopTimerThread() override;

    // Where ticks go; 0 posts none. Set before the first start is posted.
    void SetUiThreadId(DWORD threadId) { uiThreadId_ = threadId; }

    // Posting side, called on the user-interface thread: S_OK, or E_FAIL when posting failed.
    HRESULT PostStart(int period);
    HRESULT PostStop();
    HRESULT PostChangePeriod(int period);
    // Acknowledges the pending tick.
    HRESULT ResetPending();

    // Thread side, called on the cine thread by its message map.
    HRESULT OnStartTimer(WPARAM wParam, LPARAM lParam);
    HRESULT OnChangePeriod(WPARAM wParam, LPARAM lParam);
    HRESULT OnStopTimer(WPARAM wParam, LPARAM lParam);
    HRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    HRESULT StartTimer(UINT period);
    HRESULT ChangePeriod(UINT period);
    HRESULT StopTimer();

    UINT_PTR GetTimerId() const { return timerId_; }
    UINT GetPeriod() const { return period_; }

protected:
    void OnThreadMessage(const ThreadMessage& message) override;

private:
    HRESULT Post(UINT message, WPARAM wParam);
    HRESULT RunTimer(UINT period);

    std::atomic<DWORD> uiThreadId_{0};
    UINT_PTR timerId_ = 0;
    UINT period_ = 500;
    Utility::CLockedResource<int> pending_;
};

}  // namespace ViewManagement
