// LeftPane: the left pane for view manager tests, without a display: its "Files" and DICOMDIR pages are
// fake windows that keep what their cores asked of them.
#pragma once

#include "app/view/CDicomdirViewCore.h"
#include "app/view/CFolderViewCore.h"
#include "app/view/IPaneHost.h"

#include "FakeDicomdirWindow.h"
#include "FakeFolderWindow.h"

namespace TestSupport {

class LeftPane : public ViewManagement::IPaneHost {
public:
    bool CreateTabControl() override { return true; }
    bool AddPage(ViewManagement::ViewPage page, const char*, int, ViewManagement::CViewCoreBase* core) override
    {
        if (page == ViewManagement::ViewPage::Files)
            static_cast<ViewManagement::CFolderViewCore*>(core)->SetWindow(&files);
        if (page == ViewManagement::ViewPage::Dicomdir) {
            records.core = static_cast<ViewManagement::CDicomdirViewCore*>(core);
            records.core->SetWindow(&records);
        }
        return true;
    }
    void SetActiveTab(int index) override { activeTab = index; }
    int GetActiveTab() const override { return activeTab; }

    FakeFolderWindow files;
    FakeDicomdirWindow records;
    int activeTab = -1;
};

}  // namespace TestSupport
