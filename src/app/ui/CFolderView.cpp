// CFolderView: a grey tree in a 1-pixel frame; each item carries the id of its file.
#include "app/ui/CFolderView.h"

#include "app/ui/CTreeControl.h"
#include "app/view/CFolderViewCore.h"

namespace UI {

namespace {

// COLORREF 0x00BBGGRR value 0x5A5A5A.
const QColor kBackground(0x5A, 0x5A, 0x5A);

}  // namespace

CFolderView::CFolderView(QWidget* parent) : CTreePane("FolderView", "FolderTree", kBackground, parent) {}

CFolderView::~CFolderView()
{
    if (core_)
        core_->SetWindow(nullptr);
}

HRESULT CFolderView::FillTree(const ViewManagement::CFolderFileEntry& root,
                              const std::vector<ViewManagement::CFolderFileEntry>& files)
{
    const auto newItem = [this](const ViewManagement::CFolderFileEntry& entry) {
        auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(entry.name)));
        SetItemNumber(item, entry.id);
        items_[entry.id] = item;
        return item;
    };
    ClearTree();
    QTreeWidgetItem* rootItem = newItem(root);
    GetTree()->addTopLevelItem(rootItem);
    if (files.empty())
        return S_OK;
    for (const ViewManagement::CFolderFileEntry& file : files)
        rootItem->addChild(newItem(file));
    rootItem->setExpanded(true);
    return S_OK;
}

HRESULT CFolderView::ClearTree()
{
    items_.clear();
    GetTree()->clear();
    return S_OK;
}

void CFolderView::MarkItem(int id)
{
    const auto found = items_.find(id);
    GetTree()->MarkCurrentItem(found == items_.end() ? nullptr : found->second);
}

void CFolderView::PassChoice(int id)
{
    if (core_)
        core_->SelectFile(id);
}

bool CFolderView::IsCurrentChoice(int id) const
{
    return core_ && id == core_->GetSelectedFileIndex();
}

}  // namespace UI
