// The thread messages of cine playback: three to the cine timer thread, the tick to the user-interface thread.
#pragma once

#include "platform/ThreadMessage.h"

// (Re)start the timer with the period in milliseconds in wParam.
inline constexpr UINT WM_CINELOOP_START = WM_USER + 110;
// Change the period in wParam while the timer runs.
inline constexpr UINT WM_CINELOOP_PERIOD = WM_USER + 111;
// Stop the timer.
inline constexpr UINT WM_CINELOOP_STOP = WM_USER + 112;
// Show the next frame of the loop; wParam 0.
inline constexpr UINT WM_CINELOOP_TICK = WM_USER + 113;
