// CHeaderView: a grid list on a yellow-green ground, framed by one pixel, filling the tab.
#include "app/ui/CHeaderView.h"

#include "app/ui/CHeaderList.h"
#include "app/ui/CHeaderRowsModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace UI {

namespace {

constexpr int kColumnWidths[CHeaderRowsModel::kColumnCount] = {40, 60, 60, 30, 80, 250, 450};

}  // namespace

CHeaderView::CHeaderView(QWidget* parent) : QWidget(parent)
{
    setObjectName("HeaderView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    model_ = new CHeaderRowsModel(this);
    list_ = new CHeaderList(this);
    list_->setObjectName("HeaderList");
    list_->setModel(model_);
    list_->setShowGrid(true);
    list_->setSortingEnabled(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    list_->setWordWrap(false);
    list_->setFrameShape(QFrame::Box);
    list_->setStyleSheet("QTableView { background-color: rgb(203, 207, 114); gridline-color: rgb(160, 160, 160); }");
    for (int column = 0; column < CHeaderRowsModel::kColumnCount; ++column)
        list_->setColumnWidth(column, kColumnWidths[column]);
    layout->addWidget(list_);
    // Focus given to the page (F6, the tab's page) goes on to the list, where the arrow keys work.
    setFocusProxy(list_);
}

HRESULT CHeaderView::FillRows(std::unique_ptr<const ViewManagement::CHeaderDumpRows> rows)
{
    model_->SetRows(std::move(rows));
    for (int column = 0; column < CHeaderRowsModel::kColumnCount; ++column)
        list_->setColumnWidth(column, kColumnWidths[column]);
    ShowFromTheStart();
    list_->viewport()->update();
    return S_OK;
}

HRESULT CHeaderView::AddRow(const char* level, const char* group, const char* element, const char* vr,
                            const char* length, const char* value, const char* name)
{
    const auto text = [](const char* part) { return std::string(part ? part : ""); };
    ViewManagement::CHeaderRow row;
    row.level = text(level);
    row.group = text(group);
    row.element = text(element);
    row.vr = text(vr);
    row.length = text(length);
    row.value = text(value);
    row.name = text(name);
    model_->AppendRow(row);
    return S_OK;
}

HRESULT CHeaderView::Clear()
{
    model_->Clear();
    ShowFromTheStart();
    return S_OK;
}

void CHeaderView::ShowFromTheStart()
{
    // The table keeps its scroll place over a new model content; an emptied list starts at its top-left corner.
    // The reset of the model has already left no row current or selected.
    list_->verticalScrollBar()->setValue(0);
    list_->horizontalScrollBar()->setValue(0);
}

void CHeaderView::TakeFocus()
{
    list_->setFocus();
}

}  // namespace UI
