// CTreeControl: single selection, colours, dotted branch lines, and the press state that tells a click again.
#include "app/ui/CTreeControl.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QToolTip>

#include <algorithm>

namespace UI {

namespace {

// Side in pixels of the square expand box in drawBranches, centred on the branch line. With an
// indentation of 20 and a branch area from x 0 to 39, the centre is at 30, so the box covers x 26
// to 33.
constexpr int kButtonSize = 8;

}  // namespace

CTreeControl::CTreeControl(const QColor& background, const QColor& lines, const QColor& text, QWidget* parent)
    : QTreeWidget(parent), lineColor_(lines)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // The column's width is set by FitColumnToItems, so the header must not stretch it to the
    // viewport on its own.
    header()->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(true);
    setFrameShape(QFrame::NoFrame);
    setExpandsOnDoubleClick(true);
    // Every row is one line of text in one font. Qt then places a row by its number alone, instead of
    // measuring every row above it, which made marking a file near the end of a large folder slow.
    setUniformRowHeights(true);
    // The background fills both Base (behind the items) and Window; drawBranches also reads Base
    // to blank the area under its boxes.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, background);
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::Text, text);
    setPalette(colours);
    setAutoFillBackground(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CTreeControl::OnSelectionChanged);
    connect(this, &QTreeWidget::itemClicked, this, &CTreeControl::OnItemClicked);
}

void CTreeControl::mousePressEvent(QMouseEvent* event)
{
    // This is taken before the base class handles the press, because that press selects the item;
    // read afterwards, every pressed item would look selected, and OnItemClicked could not tell a
    // first click from a repeated one.
    pressedItem_ = itemAt(event->position().toPoint());
    pressedWasSelected_ = pressedItem_ && pressedItem_->isSelected();
    QTreeWidget::mousePressEvent(event);
}

bool CTreeControl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        // Only a cut item gets the full-text tip, and returning true keeps the base class from
        // handling this event.
        if (index.isValid() && IsCut(index)) {
            QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), visualRect(index));
            return true;
        }
    }
    return QTreeWidget::viewportEvent(event);
}

bool CTreeControl::IsCut(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    // The rectangle is clipped to the viewport first, so an item running past the right edge
    // counts as cut. For example, a rectangle from x 40 to 239 in a 200-pixel viewport shows 160
    // pixels, so a text needing 180 is cut.
    const int needed = itemDelegateForIndex(index)->sizeHint(option, index).width();
    return needed > option.rect.intersected(viewport()->rect()).width();
}

// Example: scrolled 30 pixels right, an item whose rectangle starts at 40 in the viewport begins
// at 70 in the content; with a text needing 150 it needs 220.
int CTreeControl::ItemExtent(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The visual rectangle starts after the branch lines, and moves left as the tree scrolls right.
    return visualRect(index).left() + horizontalOffset() + itemDelegateForIndex(index)->sizeHint(option, index).width();
}

void CTreeControl::FitColumnToItems()
{
    const int bottom = viewport()->height();
    // The walk starts at the row at the top of the viewport and stops at the first row that starts
    // below it. insert reports true only for an item not measured before, and widestItem_ only
    // grows until reset.
    for (QModelIndex index = indexAt(QPoint(0, 0)); index.isValid() && visualRect(index).top() < bottom;
         index = indexBelow(index)) {
        if (measuredItems_.insert(itemFromIndex(index)).second)
            widestItem_ = std::max(widestItem_, ItemExtent(index));
    }
    // The width is never narrower than the viewport, so the column fills the pane when every
    // visible name fits.
    const int width = std::max(viewport()->width(), widestItem_);
    if (width != columnWidth(0))
        setColumnWidth(0, width);
}

void CTreeControl::reset()
{
    // The set holds item addresses; clearing it before the model is refilled keeps a new item at a
    // freed address from being taken as measured already.
    measuredItems_.clear();
    widestItem_ = 0;
    QTreeWidget::reset();
}

void CTreeControl::updateGeometries()
{
    // The base class first settles the viewport and scroll bars, whose sizes FitColumnToItems
    // reads.
    QTreeWidget::updateGeometries();
    FitColumnToItems();
}

void CTreeControl::scrollContentsBy(int dx, int dy)
{
    QTreeWidget::scrollContentsBy(dx, dy);
    // A horizontal scroll shows the same rows, so only a vertical one can bring unmeasured items
    // into view.
    if (dy != 0)
        FitColumnToItems();
}

void CTreeControl::MarkCurrentItem(QTreeWidgetItem* item)
{
    // Nothing to do when the item is already current and selected, or when null is asked for and
    // no item is current.
    if (item == currentItem() && (!item || item->isSelected()))
        return;
    // marking_ stays set for the rest of the call and is restored on each return, so
    // OnSelectionChanged ignores the selection changes made here.
    const QScopedValueRollback<bool> marking(marking_, true);
    if (!item) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentItem(item);
    scrollToItem(item);
}

void CTreeControl::OnSelectionChanged()
{
    if (marking_)
        return;
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // An emptied selection emits nothing; with single selection the first selected item is the
    // only one.
    if (!selected.isEmpty())
        emit ItemSelected(selected.front());
}

void CTreeControl::OnItemClicked(QTreeWidgetItem* item)
{
    // Example: a first click on an unselected item only selects it and emits ItemSelected. A
    // second click finds it selected at the press and emits SelectedItemClicked.
    const bool again = item && item == pressedItem_ && pressedWasSelected_;
    // Cleared so that a later click is judged only by its own press.
    pressedItem_ = nullptr;
    pressedWasSelected_ = false;
    if (again)
        emit SelectedItemClicked(item);
}

QItemSelectionModel::SelectionFlags CTreeControl::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(index, event);
    // An invalid index is a click beside the items, and Deselect comes from a Ctrl+click on the
    // selected item; any other command passes on unchanged.
    if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void CTreeControl::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // rect is the branch area left of the item, one indentation step per level; the item's own
    // branch sits at the middle of the rightmost step.
    const int step = indentation();
    const int middleY = rect.top() + rect.height() / 2;
    int centreX = rect.right() + 1 - step / 2;
    painter->save();
    painter->setPen(QPen(lineColor_, 1, Qt::DotLine));

    const QModelIndex next = index.siblingAtRow(index.row() + 1);
    // Only the very first top-level row has nothing above it, so its line starts at the row's
    // middle. A last sibling ends its line at the middle, giving an L shape.
    const bool first = !index.parent().isValid() && index.row() == 0;
    painter->drawLine(centreX, first ? middleY : rect.top(), centreX, next.isValid() ? rect.bottom() : middleY);
    painter->drawLine(centreX, middleY, rect.right(), middleY);
    // Each ancestor sits one step further left. Its line runs the full row height only when that
    // ancestor has a later sibling for the line to reach.
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
        centreX -= step;
        if (ancestor.siblingAtRow(ancestor.row() + 1).isValid())
            painter->drawLine(centreX, rect.top(), centreX, rect.bottom());
    }

    if (model()->hasChildren(index)) {
        const QRect box(rect.right() + 1 - step / 2 - kButtonSize / 2, middleY - kButtonSize / 2, kButtonSize,
                        kButtonSize);
        painter->setPen(QPen(lineColor_, 1));
        // The box is filled with Base so the dotted lines under it do not show through. Its
        // horizontal stroke is the minus, and a collapsed item adds the vertical stroke for a
        // plus.
        painter->fillRect(box, palette().color(QPalette::Base));
        painter->drawRect(box);
        painter->drawLine(box.left() + 2, middleY, box.right() - 2, middleY);
        if (!isExpanded(index))
            painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    }
    painter->restore();
}

}  // namespace UI
