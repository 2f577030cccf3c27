// The size of the primary screen, from a provider that the GUI installs (tests install a fixed one).
#pragma once

#include "platform/CSize.h"

#include <functional>

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;

class ScreenMetrics {
public:
    using Provider = std::function<CSize()>;

    // Returns the provider it replaced; an empty function restores the default, a 0 x 0 screen.
    static Provider SetProvider(Provider provider);
    static CSize GetPrimaryScreenSize();
};

// SM_CXSCREEN and SM_CYSCREEN: the primary screen's width and height; 0 for any other index.
int GetSystemMetrics(int index);
