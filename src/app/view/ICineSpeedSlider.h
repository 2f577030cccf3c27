// ICineSpeedSlider: the ribbon's cine speed slider as the cine controller sees it; the main window implements it.
#pragma once

class ICineSpeedSlider {
public:
    virtual ~ICineSpeedSlider() = default;

    // Moves the speed slider (0 slowest to 100 fastest) and redraws it; nothing when it is absent.
    virtual void SetSpeedSliderPos(int position) = 0;
};
