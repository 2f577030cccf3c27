// IHeaderViewWindow: what the header view core asks of its list window.
#pragma once

#include "app/view/CHeaderDumpRows.h"
#include "platform/WinTypes.h"

#include <memory>

namespace ViewManagement {

class IHeaderViewWindow {
public:
    virtual ~IHeaderViewWindow() = default;
    // Shows these rows instead of what the list held; the window keeps them until it is cleared.
    virtual HRESULT FillRows(std::unique_ptr<const CHeaderDumpRows> rows) = 0;
    virtual HRESULT Clear() = 0;
    virtual void TakeFocus() = 0;
    // The core is being destroyed: the window stops referring to it.
    virtual void DetachCore() {}
};

}  // namespace ViewManagement
