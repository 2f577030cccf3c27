// IFrameBars: what the main frame's ribbon and status bar offer to the code that does not know Qt.
#pragma once

#include "app/ui/RibbonLayout.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <optional>
#include <vector>

namespace UI {

class IFrameBars {
public:
    virtual ~IFrameBars() = default;

    // The kind of the visible ribbon element with this command id (quick access toolbar included).
    virtual std::optional<RibbonElementKind> FindElement(UINT id) const = 0;
    virtual int GetSliderPos(UINT id) const = 0;
    virtual void SetSliderPos(UINT id, int position) = 0;
    virtual CString GetEditText(UINT id) const = 0;
    virtual void SetEditText(UINT id, const CString& text) = 0;

    virtual std::vector<CString> GetCategoryNames() const = 0;
    virtual void RemoveCategory(int index) = 0;

    // The status bar's information text: while not empty it stands in place of the panes.
    virtual void SetInformation(const CString& text) = 0;
    virtual void SetPaneText(UINT paneId, const CString& text, int width) = 0;
};

}  // namespace UI
