// IDicomdirViewWindow: what the DICOMDIR tree core asks of its tree window; tree items are ints, 0 for none.
#pragma once

#include "app/view/CDdirTreeNode.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

namespace ViewManagement {

class IDicomdirViewWindow {
public:
    virtual ~IDicomdirViewWindow() = default;
    // Replaces the tree by the nodes, every node with children expanded, and stores each node's new item
    // in its treeItem. E_FAIL when an item cannot be inserted; the nodes inserted before it stay.
    virtual HRESULT FillTree(const std::vector<std::unique_ptr<CDdirTreeNode>>& roots) = 0;
    // Makes the item the tree's selection, which tells the core as a user's selection does; E_FAIL for
    // an item that the tree does not hold.
    virtual HRESULT SelectItem(int item) = 0;
    virtual HRESULT ClearTree() = 0;
    // Asks for the tree to be repainted at once.
    virtual void Redraw() = 0;
    virtual void TakeFocus() = 0;
    // The core is being destroyed: the window stops passing selections to it.
    virtual void DetachCore() = 0;
};

}  // namespace ViewManagement
