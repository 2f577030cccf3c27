// RightPane: the right pane for view manager tests, without a display: its header page is a list window
// that keeps the rows it shows; the image page has no window.
#pragma once

#include "app/view/CHeaderDumpRows.h"
#include "app/view/CHeaderViewCore.h"
#include "app/view/IHeaderViewWindow.h"
#include "app/view/IPaneHost.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace TestSupport {

class RightPane : public ViewManagement::IPaneHost {
public:
    // A header list window that keeps its rows and remembers whether its core has let it go.
    class HeaderWindow : public ViewManagement::IHeaderViewWindow {
    public:
        HRESULT FillRows(std::unique_ptr<const ViewManagement::CHeaderDumpRows> shownRows) override
        {
            rows = shownRows->GetCount();
            shown = std::move(shownRows);
            ++fills;
            if (whenFilled)
                whenFilled();
            return S_OK;
        }
        HRESULT Clear() override
        {
            rows = 0;
            shown.reset();
            return S_OK;
        }
        // The value text of the first shown row of the tag, as "gggg" and "eeee"; empty when none is shown.
        std::string ValueOf(const std::string& group, const std::string& element) const
        {
            for (std::size_t index = 0; shown && index < shown->GetCount(); ++index) {
                const ViewManagement::CHeaderRow row = shown->GetRow(index);
                if (row.group == group && row.element == element)
                    return row.value;
            }
            return {};
        }
        void TakeFocus() override {}
        void DetachCore() override { detached = true; }

        std::size_t rows = 0;
        std::unique_ptr<const ViewManagement::CHeaderDumpRows> shown;
        // How many times the window was filled.
        int fills = 0;
        // Runs after each fill: between a file's load and the image view's render of it.
        std::function<void()> whenFilled;
        bool detached = false;
    };

    bool CreateTabControl() override { return true; }
    bool AddPage(ViewManagement::ViewPage page, const char*, int, ViewManagement::CViewCoreBase* core) override
    {
        if (page == ViewManagement::ViewPage::Header)
            static_cast<ViewManagement::CHeaderViewCore*>(core)->SetWindow(&header);
        return true;
    }
    void SetActiveTab(int index) override { activeTab = index; }
    int GetActiveTab() const override { return activeTab; }

    HeaderWindow header;
    int activeTab = -1;
};

}  // namespace TestSupport
