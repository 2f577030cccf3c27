// CTreePane: the tree, its frame, and the user's choices passed on by item number.
#include "app/ui/CTreePane.h"

#include "app/ui/CTreeControl.h"

#include <QPainter>
#include <QVBoxLayout>

namespace UI {

namespace {

// COLORREF 0x00BBGGRR values: lines 0xE6E696, text 0xFFFFFF.
const QColor kLines(0x96, 0xE6, 0xE6);
const QColor kText(0xFF, 0xFF, 0xFF);

}  // namespace

CTreePane::CTreePane(const char* paneName, const char* treeName, const QColor& background, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(paneName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    tree_ = new CTreeControl(background, kLines, kText, this);
    tree_->setObjectName(treeName);
    layout->addWidget(tree_);
    // Focus given to the page (F6, the tab's page) goes on to the tree, where the arrow keys work.
    setFocusProxy(tree_);
    connect(tree_, &CTreeControl::ItemSelected, this, &CTreePane::OnItemSelected);
    connect(tree_, &CTreeControl::SelectedItemClicked, this, &CTreePane::OnSelectedItemClicked);
}

CTreePane::~CTreePane()
{
    tree_->disconnect(this);
}

int CTreePane::ItemNumber(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toInt();
}

void CTreePane::SetItemNumber(QTreeWidgetItem* item, int number)
{
    item->setData(0, Qt::UserRole, number);
}

void CTreePane::RedrawTree()
{
    tree_->viewport()->update();
}

void CTreePane::FocusTree()
{
    // A tree that cannot be seen (the left pane folded to nothing) takes no focus. The tree's own region is
    // covered by its viewport, which holds the items.
    if (!tree_->viewport()->visibleRegion().isEmpty())
        tree_->setFocus();
}

void CTreePane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(tree_->geometry().adjusted(-1, -1, 0, 0));
}

void CTreePane::OnItemSelected(QTreeWidgetItem* item)
{
    PassChoice(ItemNumber(item));
}

void CTreePane::OnSelectedItemClicked(QTreeWidgetItem* item)
{
    if (IsCurrentChoice(ItemNumber(item)))
        PassChoice(ItemNumber(item));
}

}  // namespace UI
