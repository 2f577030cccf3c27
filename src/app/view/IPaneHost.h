// IPaneHost: one splitter pane as the view manager sees it: a tab control whose pages are view windows.
#pragma once

namespace ViewManagement {

class CViewCoreBase;

// The four pages of the two panes.
enum class ViewPage { Files, Dicomdir, Header, Image };

class IPaneHost {
public:
    virtual ~IPaneHost() = default;

    virtual bool CreateTabControl() = 0;
    // Creates the page's view window as the next tab, links it with core both ways; false on failure.
    virtual bool AddPage(ViewPage page, const char* label, int controlId, CViewCoreBase* core) = 0;
    virtual void SetActiveTab(int index) = 0;
    virtual int GetActiveTab() const = 0;
};

}  // namespace ViewManagement
