// CFolderView: a grey tree in a 1-pixel frame; each item carries the id of its file.
#include "app/ui/CFolderView.h"

#include "app/ui/CTreeControl.h"
#include "app/view/CFolderViewCore.h"

#include <QPainter>
#include <QVBoxLayout>

namespace UI {

namespace {

// COLORREF 0x00BBGGRR values: background 0x5A5A5A, lines 0xE6E696, text 0xFFFFFF.
const QColor kBackground(0x5A, 0x5A, 0x5A);
const QColor kLines(0x96, 0xE6, 0xE6);
const QColor kText(0xFF, 0xFF, 0xFF);

int ItemId(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toInt();
}

QTreeWidgetItem* NewItem(const ViewManagement::CFolderFileEntry& entry)
{
    auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(entry.name)));
    item->setData(0, Qt::UserRole, entry.id);
    return item;
}

}  // namespace

CFolderView::CFolderView(QWidget* parent) : QWidget(parent)
{
    setObjectName("FolderView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    tree_ = new CTreeControl(kBackground, kLines, kText, this);
    tree_->setObjectName("FolderTree");
    layout->addWidget(tree_);
    connect(tree_, &CTreeControl::ItemSelected, this, &CFolderView::OnItemSelected);
    connect(tree_, &CTreeControl::SelectedItemClicked, this, &CFolderView::OnSelectedItemClicked);
}

CFolderView::~CFolderView()
{
    if (core_)
        core_->SetWindow(nullptr);
}

HRESULT CFolderView::FillTree(const ViewManagement::CFolderFileEntry& root,
                              const std::vector<ViewManagement::CFolderFileEntry>& files)
{
    tree_->clear();
    QTreeWidgetItem* rootItem = NewItem(root);
    tree_->addTopLevelItem(rootItem);
    if (files.empty())
        return S_OK;
    for (const ViewManagement::CFolderFileEntry& file : files)
        rootItem->addChild(NewItem(file));
    rootItem->setExpanded(true);
    return S_OK;
}

HRESULT CFolderView::ClearTree()
{
    tree_->clear();
    return S_OK;
}

void CFolderView::Redraw()
{
    tree_->viewport()->update();
}

void CFolderView::TakeFocus()
{
    tree_->setFocus();
}

void CFolderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(tree_->geometry().adjusted(-1, -1, 0, 0));
}

void CFolderView::OnItemSelected(QTreeWidgetItem* item)
{
    if (core_)
        core_->SelectFile(ItemId(item));
}

void CFolderView::OnSelectedItemClicked(QTreeWidgetItem* item)
{
    if (core_ && ItemId(item) == core_->GetSelectedFileIndex())
        core_->SelectFile(ItemId(item));
}

}  // namespace UI
