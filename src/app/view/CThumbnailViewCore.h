// CThumbnailViewCore: a core without a view that accepts any updater.
#pragma once

#include "app/view/CViewCoreBase.h"

namespace ViewManagement {

class CThumbnailViewCore : public CViewCoreBase {
public:
    HRESULT Update(CViewUpdater* updater) override;
    HRESULT Activate() override;
    HRESULT Clear(bool redraw) override;
};

}  // namespace ViewManagement
