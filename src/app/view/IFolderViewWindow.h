// IFolderViewWindow: what the "Files" tree core asks of its tree window.
#pragma once

#include "app/view/CFolderFileEntry.h"
#include "platform/WinTypes.h"

#include <vector>

namespace ViewManagement {

class IFolderViewWindow {
public:
    virtual ~IFolderViewWindow() = default;
    // Replaces the tree by the root node and one child per file, in order; each item carries its entry's id.
    virtual HRESULT FillTree(const CFolderFileEntry& root, const std::vector<CFolderFileEntry>& files) = 0;
    virtual HRESULT ClearTree() = 0;
    // Makes the item with the id the tree's current and selected item without passing it back as a choice;
    // no item is current when none carries the id.
    virtual void MarkItem(int id) = 0;
    // Asks for the tree to be repainted at once.
    virtual void Redraw() = 0;
    virtual void TakeFocus() = 0;
    // The core is being destroyed: the window stops passing selections to it.
    virtual void DetachCore() = 0;
};

}  // namespace ViewManagement
