// FakeDicomdirWindow: a DICOMDIR tree window for view core tests, without a display.
#pragma once

#include "app/view/CDicomdirViewCore.h"
#include "app/view/IDicomdirViewWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A tree window that numbers the items it inserts from 1 and, like a tree control, reports a change of
// its selection to the core; reportsSelection false stands for a control that refuses to select.
class FakeDicomdirWindow : public ViewManagement::IDicomdirViewWindow {
public:
    HRESULT FillTree(const std::vector<std::unique_ptr<ViewManagement::CDdirTreeNode>>& roots) override
    {
        ++fills;
        items.clear();
        selected = 0;
        for (const auto& root : roots)
            Insert(*root);
        return S_OK;
    }
    HRESULT SelectItem(int item) override
    {
        selectRequests.push_back(item);
        if (!reportsSelection || !items.count(item))
            return E_FAIL;
        if (item != selected) {
            selected = item;
            if (core)
                core->SelectRecord(item);
        }
        return S_OK;
    }
    HRESULT ClearTree() override
    {
        ++clears;
        items.clear();
        selected = 0;
        return S_OK;
    }
    void Redraw() override { ++redraws; }
    void TakeFocus() override { ++focusRequests; }
    void DetachCore() override { core = nullptr; }

    // The user selects the node with this label.
    void Choose(const std::string& label)
    {
        for (const auto& [item, text] : items) {
            if (text == label) {
                SelectItem(item);
                return;
            }
        }
        ADD_FAILURE() << "no node labelled " << label;
    }
    std::string SelectedLabel() const { return items.count(selected) ? items.at(selected) : std::string(); }
    int ItemOf(const std::string& label) const
    {
        for (const auto& [item, text] : items) {
            if (text == label)
                return item;
        }
        return 0;
    }

    ViewManagement::CDicomdirViewCore* core = nullptr;
    bool reportsSelection = true;
    std::map<int, std::string> items;
    std::vector<int> selectRequests;
    int selected = 0;
    int fills = 0;
    int clears = 0;
    int redraws = 0;
    int focusRequests = 0;

private:
    void Insert(ViewManagement::CDdirTreeNode& node)
    {
        node.treeItem = ++lastItem_;
        items[node.treeItem] = node.label;
        for (const auto& child : node.children)
            Insert(*child);
    }

    int lastItem_ = 0;
};

}  // namespace TestSupport
