// CViewCoreBase: attaching to and detaching from an updater.
#include "app/view/CViewCoreBase.h"

#include "app/utility/ResultCodes.h"

namespace ViewManagement {

CViewCoreBase::~CViewCoreBase() = default;

HRESULT CViewCoreBase::Activate()
{
    return E_FAIL;
}

HRESULT CViewCoreBase::Detach(CViewUpdater* updater)
{
    // A null argument detaches whatever is attached; a different non-null updater leaves the
    // current one in place.
    if (updater && updater != updater_)
        return Utility::E_NO_UPDATER;
    updater_ = nullptr;
    return S_OK;
}

HRESULT CViewCoreBase::SetUpdater(CViewUpdater* updater)
{
    // Null is ignored here, so only Detach can clear the updater.
    if (updater)
        updater_ = updater;
    return S_OK;
}

}  // namespace ViewManagement
