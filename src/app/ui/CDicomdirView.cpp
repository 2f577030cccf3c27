// CDicomdirView: a green tree in a 1-pixel frame, every node expanded, items numbered for the core.
#include "app/ui/CDicomdirView.h"

#include "app/ui/CTreeControl.h"
#include "app/view/CDicomdirViewCore.h"

#include <QPainter>
#include <QVBoxLayout>

namespace UI {

namespace {

// COLORREF 0x00BBGGRR values: background 0x325023, lines 0xE6E696, text 0xFFFFFF.
const QColor kBackground(0x23, 0x50, 0x32);
const QColor kLines(0x96, 0xE6, 0xE6);
const QColor kText(0xFF, 0xFF, 0xFF);
constexpr const char* kToolTip = "This is tooltip";

int ItemNumber(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toInt();
}

}  // namespace

CDicomdirView::CDicomdirView(QWidget* parent) : QWidget(parent)
{
    setObjectName("DicomdirView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    tree_ = new CTreeControl(kBackground, kLines, kText, this);
    tree_->setObjectName("DicomdirTree");
    tree_->setToolTip(kToolTip);
    layout->addWidget(tree_);
    connect(tree_, &CTreeControl::ItemSelected, this, &CDicomdirView::OnItemSelected);
    connect(tree_, &CTreeControl::SelectedItemClicked, this, &CDicomdirView::OnSelectedItemClicked);
}

CDicomdirView::~CDicomdirView()
{
    if (core_)
        core_->SetWindow(nullptr);
}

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
        tree_->addTopLevelItem(item);
    node.treeItem = ++lastItem_;
    item->setData(0, Qt::UserRole, node.treeItem);
    items_[node.treeItem] = item;
    for (const std::unique_ptr<ViewManagement::CDdirTreeNode>& child : node.children) {
        const HRESULT inserted = InsertNode(*child, item);
        if (FAILED(inserted))
            return inserted;
    }
    item->setExpanded(true);
    return S_OK;
}

HRESULT CDicomdirView::SelectItem(int item)
{
    QTreeWidgetItem* treeItem = FindItem(item);
    if (!treeItem)
        return E_FAIL;
    tree_->setCurrentItem(treeItem);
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
    tree_->clear();
    return S_OK;
}

void CDicomdirView::Redraw()
{
    tree_->viewport()->update();
}

void CDicomdirView::TakeFocus()
{
    tree_->setFocus();
}

void CDicomdirView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(tree_->geometry().adjusted(-1, -1, 0, 0));
}

void CDicomdirView::OnItemSelected(QTreeWidgetItem* item)
{
    if (core_)
        core_->SelectRecord(ItemNumber(item));
}

void CDicomdirView::OnSelectedItemClicked(QTreeWidgetItem* item)
{
    if (core_ && ItemNumber(item) == core_->GetActiveItem())
        core_->SelectRecord(ItemNumber(item));
}

}  // namespace UI
