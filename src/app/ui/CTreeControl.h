// CTreeControl: the tree control of the two left-pane trees, with their colours, the click events they need,
// whole names that scroll sideways, and the whole text of an item partly out of view in a tooltip.
#pragma once

#include <QColor>
#include <QTreeWidget>

#include <unordered_set>

namespace UI {

class CTreeControl : public QTreeWidget {
    Q_OBJECT

public:
    CTreeControl(const QColor& background, const QColor& lines, const QColor& text, QWidget* parent = nullptr);

    const QColor& GetLineColor() const { return lineColor_; }
    // Makes the item the current and selected one, scrolled into view, without emitting ItemSelected: the
    // program shows what is chosen already, which is no new choice. Null leaves no item current or selected.
    void MarkCurrentItem(QTreeWidgetItem* item);

    // Forgets the widths of the items of the last filling.
    void reset() override;

signals:
    // The selection moved to an item, by the user or from code.
    void ItemSelected(QTreeWidgetItem* item);
    // A click (press and release) on the item that was already selected when the button went down.
    void SelectedItemClicked(QTreeWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The items shown change on a resize, a new layout (filling, folding) and a scroll: the column widens to them.
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    // A tooltip over an item whose text does not fit shows the whole text; over any other place the tree
    // shows its own tooltip, if it has one.
    bool viewportEvent(QEvent* event) override;
    // Lines between the items and boxes with "+" or "-" before items with children.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    // A click never empties the selection: neither a click beside the items nor a Ctrl+click deselects.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    // Whether the item's text is cut to fit the part of the tree that shows it.
    bool IsCut(const QModelIndex& index) const;
    // The room the item's text needs, from the left edge of the tree's content.
    int ItemExtent(const QModelIndex& index) const;
    // The column is as wide as the pane, or as the widest item shown since the tree was filled: a name wider
    // than the pane scrolls sideways instead of being cut. Only the rows in view are measured, each once, so that
    // a large folder costs no more than a small one.
    void FitColumnToItems();
    void OnSelectionChanged();
    void OnItemClicked(QTreeWidgetItem* item);

    QColor lineColor_;
    // The items measured since the tree was filled, and the room the widest of them needs.
    std::unordered_set<const QTreeWidgetItem*> measuredItems_;
    int widestItem_ = 0;
    QTreeWidgetItem* pressedItem_ = nullptr;
    bool pressedWasSelected_ = false;
    // Set while MarkCurrentItem moves the selection.
    bool marking_ = false;
};

}  // namespace UI
