// CThumbnailViewCore: succeeds whenever it has an updater, shows nothing.
#include "app/view/CThumbnailViewCore.h"

#include "app/utility/ResultCodes.h"

namespace ViewManagement {

HRESULT CThumbnailViewCore::Update(CViewUpdater* updater)
{
    return ResolveUpdater(updater) ? S_OK : Utility::E_NO_UPDATER;
}

HRESULT CThumbnailViewCore::Activate()
{
    return E_FAIL;
}

HRESULT CThumbnailViewCore::Clear(bool)
{
    return S_OK;
}

}  // namespace ViewManagement
