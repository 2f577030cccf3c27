// CWheelZoom: the sum of wheel deltas and the zoom step it gives.
#include "app/view/CWheelZoom.h"

#include "app/view/CFrameViewLayout.h"

#include <algorithm>
#include <cstdlib>

namespace ViewManagement {

int CWheelZoom::OnWheel(int delta)
{
    if ((delta < 0 && sum_ > 0) || (delta > 0 && sum_ < 0))
        sum_ = 0;
    // The sum stays below a notch between messages, so a clamped delta cannot overflow it.
    sum_ += std::clamp(delta, -kNotch, kNotch);
    if (std::abs(sum_) < kNotch)
        return kNoStep;
    const int operation = sum_ < 0 ? CFrameViewLayout::kZoomMore : CFrameViewLayout::kZoomLess;
    sum_ = 0;
    return operation;
}

}  // namespace ViewManagement
