// CViewUpdater: a data source that tells its attached view cores to update or clear themselves.
#pragma once

#include "platform/WinTypes.h"

#include <deque>

namespace ViewManagement {

class CViewCoreBase;

class CViewUpdater {
public:
    CViewUpdater() = default;
    // Forgets the attached cores without telling them; whoever deletes an updater detaches them first.
    virtual ~CViewUpdater();
    CViewUpdater(const CViewUpdater&) = delete;
    CViewUpdater& operator=(const CViewUpdater&) = delete;

    // Appends the core (once) and makes this its updater; null changes nothing.
    HRESULT AttachView(CViewCoreBase* core);
    // Detaches one attached core; null or an unknown core changes nothing.
    HRESULT DetachView(CViewCoreBase* core);
    HRESULT DetachAllViews();
    // Both visit the cores in attach order and ignore what they answer.
    HRESULT UpdateViews();
    HRESULT ClearViews(bool redraw);

    const std::deque<CViewCoreBase*>& GetAttachedViews() const { return cores_; }

private:
    std::deque<CViewCoreBase*> cores_;
};

}  // namespace ViewManagement
