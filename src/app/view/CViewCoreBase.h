// CViewCoreBase: the logic of one view, attached to at most one updater that it shows.
#pragma once

#include "platform/WinTypes.h"

namespace ViewManagement {

class CViewUpdater;

class CViewCoreBase {
public:
    CViewCoreBase() = default;
    virtual ~CViewCoreBase();
    CViewCoreBase(const CViewCoreBase&) = delete;
    CViewCoreBase& operator=(const CViewCoreBase&) = delete;

    // Rebuilds the view from updater, or from the attached updater when updater is null.
    virtual HRESULT Update(CViewUpdater* updater) = 0;
    // Brings the view forward; the base has no view to bring and answers E_FAIL.
    virtual HRESULT Activate();
    virtual HRESULT Clear(bool redraw) = 0;

    // Null or the attached updater: the core forgets its updater. Any other: E_NO_UPDATER, kept.
    HRESULT Detach(CViewUpdater* updater);
    // A non-null updater becomes the core's updater; only CViewUpdater::AttachView calls it.
    HRESULT SetUpdater(CViewUpdater* updater);
    CViewUpdater* GetUpdater() const { return updater_; }

protected:
    // The updater that Update reads: the given one, else the attached one; null when neither.
    CViewUpdater* ResolveUpdater(CViewUpdater* updater) const { return updater ? updater : updater_; }

private:
    CViewUpdater* updater_ = nullptr;
};

}  // namespace ViewManagement
