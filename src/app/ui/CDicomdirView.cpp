// CDicomdirView: a green tree in a 1-pixel frame, every node expanded, items numbered for the core.
#include "app/ui/CDicomdirView.h"

#include "app/ui/CTreeControl.h"
#include "app/view/CDicomdirViewCore.h"

namespace UI {

namespace {

// COLORREF 0x00BBGGRR value 0x325023.
const QColor kBackground(0x23, 0x50, 0x32);
constexpr const char* kToolTip = "This is tooltip";

}  // namespace

CDicomdirView::CDicomdirView(QWidget* parent) : CTreePane("DicomdirView", "DicomdirTree", kBackground, parent)
{
    GetTree()->setToolTip(kToolTip);
}

CDicomdirView::~CDicomdirView()
{
    // Clears the core's link back to this window; a core already dropped through DetachCore is
    // left alone.
    if (core_)
        core_->SetWindow(nullptr);
}

// Clears the tree and the number map, then inserts each root depth-first. The first failing
// insertion stops the fill and its result is returned, with the items inserted so far left in the
// tree.
HRESULT CDicomdirView::FillTree(const std::vector<std::unique_ptr<ViewManagement::CDdirTreeNode>>& roots)
{
    ClearTree();
    for (const std::unique_ptr<ViewManagement::CDdirTreeNode>& root : roots) {
        const HRESULT inserted = InsertNode(*root, nullptr);
        if (FAILED(inserted))
            return inserted;
    }
    return S_OK;
}

HRESULT CDicomdirView::InsertNode(ViewManagement::CDdirTreeNode& node, QTreeWidgetItem* parent)
{
    auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(node.label)));
    if (parent)
        parent->addChild(item);
    else
        GetTree()->addTopLevelItem(item);
    // Pre-order numbering: a node gets its number before its children, and it is written back into
    // node.treeItem for the core. ClearTree does not reset lastItem_, so a first fill of 3 nodes
    // gives 1 to 3 and a refill starts at 4.
    node.treeItem = ++lastItem_;
    SetItemNumber(item, node.treeItem);
    items_[node.treeItem] = item;
    for (const std::unique_ptr<ViewManagement::CDdirTreeNode>& child : node.children) {
        const HRESULT inserted = InsertNode(*child, item);
        if (FAILED(inserted))
            return inserted;
    }
    // Expanded once its children are in, so every level of the tree opens.
    item->setExpanded(true);
    return S_OK;
}

HRESULT CDicomdirView::SelectItem(int item)
{
    // A number not in the map, such as one from before the last ClearTree, gives E_FAIL.
    QTreeWidgetItem* treeItem = FindItem(item);
    if (!treeItem)
        return E_FAIL;
    GetTree()->setCurrentItem(treeItem);
    return S_OK;
}

QTreeWidgetItem* CDicomdirView::FindItem(int item) const
{
    const auto found = items_.find(item);
    return found == items_.end() ? nullptr : found->second;
}

HRESULT CDicomdirView::ClearTree()
{
    items_.clear();
    GetTree()->clear();
    return S_OK;
}

void CDicomdirView::PassChoice(int item)
{
    // Does nothing once the core is detached.
    if (core_)
        core_->SelectRecord(item);
}

bool CDicomdirView::IsCurrentChoice(int item) const
{
    // With no core, no item counts as the current choice.
    return core_ && item == core_->GetActiveItem();
}

}  // namespace UI
