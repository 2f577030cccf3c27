// CBarMgr: the static functions through which the program reaches the main frame's ribbon and status bar.
#pragma once

#include "app/ui/CRibbonElementRef.h"
#include "app/ui/IFrameBars.h"

namespace UI {

class CBarMgr {
public:
    virtual ~CBarMgr() = default;

    // The main frame installs its bars when it is created and removes them (null) when it goes.
    static void SetFrameBars(IFrameBars* bars);

    // The visible element with this command id; a null reference when there is none (or no frame).
    static CRibbonElementRef FindRibbonElement(UINT id);
    // Shows text across the status bar; null or empty shows the panes again.
    static HRESULT SetStatusInformation(const char* text);
    // Gives the extended pane 121 the text, 400 pixels wide.
    static HRESULT SetStatusText(const char* text);
    // Removes the last category named exactly "Debug"; TRUE when one was removed.
    static BOOL RemoveDebugCategory();
};

}  // namespace UI
