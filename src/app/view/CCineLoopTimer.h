// CCineLoopTimer: the user-interface thread's handle on the cine timer thread: play, stop, speed, acknowledge.
#pragma once

#include "platform/WinTypes.h"

#include <functional>
#include <memory>

class ICineSpeedSlider;

namespace ViewManagement {
class CFrameViewCore;
class CCineLoopTimerThread;
}  // namespace ViewManagement

class CCineLoopTimer {
public:
    using ThreadFactory = std::function<std::unique_ptr<ViewManagement::CCineLoopTimerThread>()>;

    // The thread is created on the first Play, by createThread when given (tests), else started
    // as a new CCineLoopTimerThread.
    explicit CCineLoopTimer(ViewManagement::CFrameViewCore* owner, ThreadFactory createThread = {});
    // Shutdown.
    ~CCineLoopTimer();
    CCineLoopTimer(const CCineLoopTimer&) = delete;
    CCineLoopTimer& operator=(const CCineLoopTimer&) = delete;

    // All of these are called on the user-interface thread.

    // Starts (or restarts) the cine at the period in milliseconds; creates the thread first when
    // there is none ("Cine loop timer thread absent" when that fails).
    HRESULT Play(int period);
    // Restarts the cine at a new period once the thread exists, stopped or not; S_OK before.
    HRESULT SetPeriod(int period);
    HRESULT Stop();
    // The tick has been shown: the thread may post the next one.
    HRESULT Ack();
    // Stops the cine, ends the thread and waits until it has ended.
    HRESULT Shutdown();

    // Moves the speed slider to the position of the period.
    HRESULT UpdateSpeedSlider(unsigned int period);
    // The slider position of a period: trunc(100 - (p - 20) x 100 / 480), p held within 20 to 500.
    static int SpeedSliderPosition(unsigned int period);

    // The speed slider to keep in step; not owned, null for none.
    void SetSpeedSlider(ICineSpeedSlider* slider) { speedSlider_ = slider; }
    ViewManagement::CFrameViewCore* GetOwner() const { return owner_; }
    bool HasThread() const { return thread_ != nullptr; }
    // The timer was last asked to run (by Play, or by SetPeriod once the thread exists), not to stop.
    bool IsPlaying() const { return playing_; }

private:
    HRESULT CreateThread();
    // Posts the start of the timer at the period to the existing thread and keeps the speed slider in step.
    HRESULT StartTimer(int period);

    ViewManagement::CFrameViewCore* const owner_;
    ThreadFactory createThread_;
    std::unique_ptr<ViewManagement::CCineLoopTimerThread> thread_;
    ICineSpeedSlider* speedSlider_ = nullptr;
    bool playing_ = false;
};

// The program's single controller, set and cleared by the frame view core that owns it.
extern CCineLoopTimer* g_cineLoopTimer;
