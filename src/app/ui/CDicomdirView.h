// CDicomdirView: the "Dicomdir" tab, the DICOMDIR's records as a tree that passes the user's choice to its core.
#pragma once

#include "app/ui/CTreePane.h"
#include "app/view/IDicomdirViewWindow.h"

#include <unordered_map>

namespace ViewManagement {
class CDicomdirViewCore;
}

namespace UI {

class CDicomdirView : public CTreePane, public ViewManagement::IDicomdirViewWindow {
    Q_OBJECT

public:
    explicit CDicomdirView(QWidget* parent = nullptr);
    // Unlinks itself from its core.
    ~CDicomdirView() override;

    HRESULT FillTree(const std::vector<std::unique_ptr<ViewManagement::CDdirTreeNode>>& roots) override;
    HRESULT SelectItem(int item) override;
    HRESULT ClearTree() override;
    void Redraw() override { RedrawTree(); }
    void TakeFocus() override { FocusTree(); }
    void DetachCore() override { core_ = nullptr; }

    void SetCore(ViewManagement::CDicomdirViewCore* core) { core_ = core; }
    // The tree item of a number that FillTree gave a node; null for any other number.
    QTreeWidgetItem* FindItem(int item) const;

protected:
    void PassChoice(int item) override;
    bool IsCurrentChoice(int item) const override;

private:
    HRESULT InsertNode(ViewManagement::CDdirTreeNode& node, QTreeWidgetItem* parent);

    ViewManagement::CDicomdirViewCore* core_ = nullptr;
    // Items are numbered from 1 and numbers are never reused, so a number of a deleted item finds nothing.
    std::unordered_map<int, QTreeWidgetItem*> items_;
    int lastItem_ = 0;
};

}  // namespace UI
