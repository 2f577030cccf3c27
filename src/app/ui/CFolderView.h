// CFolderView: the "Files" tab, the folder and its files as a tree that passes the user's choice to its core.
#pragma once

#include "app/ui/CTreePane.h"
#include "app/view/IFolderViewWindow.h"

namespace ViewManagement {
class CFolderViewCore;
}

namespace UI {

class CFolderView : public CTreePane, public ViewManagement::IFolderViewWindow {
    Q_OBJECT

public:
    explicit CFolderView(QWidget* parent = nullptr);
    // Unlinks itself from its core.
    ~CFolderView() override;

    HRESULT FillTree(const ViewManagement::CFolderFileEntry& root,
                     const std::vector<ViewManagement::CFolderFileEntry>& files) override;
    HRESULT ClearTree() override;
    void MarkItem(int id) override;
    void Redraw() override { RedrawTree(); }
    void TakeFocus() override { FocusTree(); }
    void DetachCore() override { core_ = nullptr; }

    void SetCore(ViewManagement::CFolderViewCore* core) { core_ = core; }

protected:
    // Item numbers are the files' ids.
    void PassChoice(int id) override;
    bool IsCurrentChoice(int id) const override;

private:
    // The root or the file item that carries the id; null when none does.
    QTreeWidgetItem* FindItem(int id) const;

    ViewManagement::CFolderViewCore* core_ = nullptr;
};

}  // namespace UI
