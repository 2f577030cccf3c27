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
    const auto newItem = [](const ViewManagement::CFolderFileEntry& entry) {
        auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(entry.name)));
        SetItemNumber(item, entry.id);
        return item;
    };
    GetTree()->clear();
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
    GetTree()->clear();
    return S_OK;
}

void CFolderView::MarkItem(int id)
{
    GetTree()->MarkCurrentItem(FindItem(id));
}

// The folder manager numbers the files in scan order, which is the order of the rows: the row is the id's
// distance from the first row's id. A tree filled with other ids is walked.
QTreeWidgetItem* CFolderView::FindItem(int id) const
{
    QTreeWidgetItem* root = GetTree()->topLevelItem(0);
    if (!root || ItemNumber(root) == id)
        return root;
    const int count = root->childCount();
    if (count == 0)
        return nullptr;
    const long long row = static_cast<long long>(id) - ItemNumber(root->child(0));
    if (row >= 0 && row < count && ItemNumber(root->child(static_cast<int>(row))) == id)
        return root->child(static_cast<int>(row));
    for (int index = 0; index < count; ++index) {
        if (ItemNumber(root->child(index)) == id)
            return root->child(index);
    }
    return nullptr;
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
