// CWheelZoom: turns mouse wheel deltas into zoom steps, adding up the small deltas of fine wheels and touchpads.
#pragma once

namespace ViewManagement {

class CWheelZoom {
public:
    // One notch of a classic wheel.
    static constexpr int kNotch = 120;
    // No zoom step for this message.
    static constexpr int kNoStep = -1;

    // The zoom operation of one wheel message: CFrameViewLayout::kZoomMore when the deltas add up
    // to a notch toward the user (negative), kZoomLess away from the user, else kNoStep. One message
    // gives one step at most, whatever its size; a turn in the other direction starts a new sum.
    int OnWheel(int delta);
    // Forgets the deltas added up so far.
    void Reset() { sum_ = 0; }

private:
    int sum_ = 0;
};

}  // namespace ViewManagement
