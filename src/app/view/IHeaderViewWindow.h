// IHeaderViewWindow: what the header view core asks of its list window.
#pragma once

#include "app/view/CHeaderRow.h"
#include "platform/WinTypes.h"

#include <deque>

namespace ViewManagement {

class IHeaderViewWindow {
public:
    virtual ~IHeaderViewWindow() = default;
    virtual HRESULT FillRows(const std::deque<CHeaderRow>& rows) = 0;
    virtual HRESULT Clear() = 0;
    virtual void TakeFocus() = 0;
    // The core is being destroyed: the window stops referring to it.
    virtual void DetachCore() {}
};

}  // namespace ViewManagement
