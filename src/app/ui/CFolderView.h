// CFolderView: the "Files" tab, the folder and its files as a tree that passes the user's choice to its core.
#pragma once

#include "app/view/IFolderViewWindow.h"

#include <QWidget>

class QTreeWidgetItem;

namespace ViewManagement {
class CFolderViewCore;
}

namespace UI {

class CTreeControl;

class CFolderView : public QWidget, public ViewManagement::IFolderViewWindow {
    Q_OBJECT

public:
    explicit CFolderView(QWidget* parent = nullptr);
    // Unlinks itself from its core.
    ~CFolderView() override;

    HRESULT FillTree(const ViewManagement::CFolderFileEntry& root,
                     const std::vector<ViewManagement::CFolderFileEntry>& files) override;
    HRESULT ClearTree() override;
    void Redraw() override;
    void TakeFocus() override;
    void DetachCore() override { core_ = nullptr; }

    void SetCore(ViewManagement::CFolderViewCore* core) { core_ = core; }
    CTreeControl* GetTree() const { return tree_; }

protected:
    // The 1-pixel frame around the tree.
    void paintEvent(QPaintEvent* event) override;

private:
    void OnItemSelected(QTreeWidgetItem* item);
    void OnSelectedItemClicked(QTreeWidgetItem* item);

    CTreeControl* tree_ = nullptr;
    ViewManagement::CFolderViewCore* core_ = nullptr;
};

}  // namespace UI
