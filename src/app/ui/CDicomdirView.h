// CDicomdirView: the "Dicomdir" tab, the DICOMDIR's records as a tree that passes the user's choice to its core.
#pragma once

#include "app/view/IDicomdirViewWindow.h"

#include <QWidget>

#include <unordered_map>

class QTreeWidgetItem;

namespace ViewManagement {
class CDicomdirViewCore;
}

namespace UI {

class CTreeControl;

class CDicomdirView : public QWidget, public ViewManagement::IDicomdirViewWindow {
    Q_OBJECT

public:
    explicit CDicomdirView(QWidget* parent = nullptr);
    // Unlinks itself from its core.
    ~CDicomdirView() override;

    HRESULT FillTree(const std::vector<std::unique_ptr<ViewManagement::CDdirTreeNode>>& roots) override;
    HRESULT SelectItem(int item) override;
    HRESULT ClearTree() override;
    void Redraw() override;
    void TakeFocus() override;
    void DetachCore() override { core_ = nullptr; }

    void SetCore(ViewManagement::CDicomdirViewCore* core) { core_ = core; }
    CTreeControl* GetTree() const { return tree_; }
    // The tree item of a number that FillTree gave a node; null for any other number.
    QTreeWidgetItem* FindItem(int item) const;

protected:
    // The 1-pixel frame around the tree.
    void paintEvent(QPaintEvent* event) override;

private:
    HRESULT InsertNode(ViewManagement::CDdirTreeNode& node, QTreeWidgetItem* parent);
    void OnItemSelected(QTreeWidgetItem* item);
    void OnSelectedItemClicked(QTreeWidgetItem* item);

    CTreeControl* tree_ = nullptr;
    ViewManagement::CDicomdirViewCore* core_ = nullptr;
    // Items are numbered from 1 and numbers are never reused, so a number of a deleted item finds nothing.
    std::unordered_map<int, QTreeWidgetItem*> items_;
    int lastItem_ = 0;
};

}  // namespace UI
