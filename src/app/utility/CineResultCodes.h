// The viewer's result codes that the cine loop timer returns.
#pragma once

#include "platform/WinTypes.h"

namespace Utility::CineCodes {

// "locking error"
inline constexpr HRESULT kLockingError = static_cast<HRESULT>(0x80470013u);
// "Cine loop timer thread absent"
inline constexpr HRESULT kThreadAbsent = static_cast<HRESULT>(0x80470014u);

}  // namespace Utility::CineCodes
