// CViewUpdater: attaching, detaching, updating and clearing view cores in attach order.
#include "app/view/CViewUpdater.h"

#include "app/view/CViewCoreBase.h"

#include <algorithm>

namespace ViewManagement {

CViewUpdater::~CViewUpdater() = default;

HRESULT CViewUpdater::AttachView(CViewCoreBase* core)
{
    // A core already in the list is not appended again, so UpdateViews never visits it twice.
    if (!core || std::find(cores_.begin(), cores_.end(), core) != cores_.end())
        return S_OK;
    cores_.push_back(core);
    core->SetUpdater(this);
    return S_OK;
}

HRESULT CViewUpdater::DetachView(CViewCoreBase* core)
{
    const auto found = std::find(cores_.begin(), cores_.end(), core);
    if (!core || found == cores_.end())
        return S_OK;
    // Detach(this) clears the core's pointer only while it still points here; a core since
    // attached elsewhere keeps its new updater.
    core->Detach(this);
    cores_.erase(found);
    return S_OK;
}

HRESULT CViewUpdater::DetachAllViews()
{
    // Each core is told before the list is emptied; the cores themselves are not deleted, since
    // the list holds raw pointers.
    for (CViewCoreBase* core : cores_)
        core->Detach(this);
    cores_.clear();
    return S_OK;
}

HRESULT CViewUpdater::UpdateViews()
{
    for (CViewCoreBase* core : cores_)
        core->Update(this);
    return S_OK;
}

HRESULT CViewUpdater::ClearViews(bool redraw)
{
    for (CViewCoreBase* core : cores_)
        core->Clear(redraw);
    return S_OK;
}

}  // namespace ViewManagement
