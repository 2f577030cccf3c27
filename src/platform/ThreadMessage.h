// ThreadMessage: one thread message (number, wParam, lParam) and the message numbers the platform itself uses.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using UINT_PTR = std::uintptr_t;

// Ends a thread's message loop.
inline constexpr UINT WM_QUIT = 0x0012;
// A thread timer has elapsed; wParam is the timer id.
inline constexpr UINT WM_TIMER = 0x0113;
// The first message number free for the program's own messages.
inline constexpr UINT WM_USER = 0x0400;

struct ThreadMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    friend bool operator==(const ThreadMessage&, const ThreadMessage&) = default;
};
