// FakeFolderWindow: a "Files" tree window for view core tests, without a display: it keeps what the core
// asked of it.
#pragma once

#include "app/view/CFolderFileEntry.h"
#include "app/view/IFolderViewWindow.h"

#include <string>
#include <vector>

namespace TestSupport {

class FakeFolderWindow : public ViewManagement::IFolderViewWindow {
public:
    HRESULT FillTree(const ViewManagement::CFolderFileEntry& rootEntry,
                     const std::vector<ViewManagement::CFolderFileEntry>& fileEntries) override
    {
        ++fills;
        shown = true;
        root = rootEntry;
        files = fileEntries;
        return fillAnswer;
    }
    HRESULT ClearTree() override
    {
        ++clears;
        shown = false;
        files.clear();
        return S_OK;
    }
    void MarkItem(int id) override { marked.push_back(id); }
    void Redraw() override { ++redraws; }
    void TakeFocus() override { ++focusRequests; }
    void DetachCore() override { detached = true; }

    // The name of the file last marked; empty for the folder's node or when none was marked.
    std::string MarkedName() const
    {
        for (const ViewManagement::CFolderFileEntry& file : files) {
            if (!marked.empty() && file.id == marked.back())
                return file.name;
        }
        return {};
    }

    HRESULT fillAnswer = S_OK;
    std::vector<int> marked;
    // Whether the tree shows a folder: filled and not cleared since.
    bool shown = false;
    ViewManagement::CFolderFileEntry root{"untouched", 0};
    std::vector<ViewManagement::CFolderFileEntry> files;
    int fills = 0;
    int clears = 0;
    int redraws = 0;
    int focusRequests = 0;
    bool detached = false;
};

}  // namespace TestSupport
