// CTreeControl: the tree control of the two left-pane trees, with their colours, the click events they need
// and the whole text of a cut item in a tooltip.
#pragma once

#include <QColor>
#include <QTreeWidget>

namespace UI {

class CTreeControl : public QTreeWidget {
    Q_OBJECT

public:
    CTreeControl(const QColor& background, const QColor& lines, const QColor& text, QWidget* parent = nullptr);

    const QColor& GetLineColor() const { return lineColor_; }
    // Makes the item the current and selected one, scrolled into view, without emitting ItemSelected: the
    // program shows what is chosen already, which is no new choice. Null leaves no item current or selected.
    void MarkCurrentItem(QTreeWidgetItem* item);

signals:
    // The selection moved to an item, by the user or from code.
    void ItemSelected(QTreeWidgetItem* item);
    // A click (press and release) on the item that was already selected when the button went down.
    void SelectedItemClicked(QTreeWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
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
    void OnSelectionChanged();
    void OnItemClicked(QTreeWidgetItem* item);

    QColor lineColor_;
    QTreeWidgetItem* pressedItem_ = nullptr;
    bool pressedWasSelected_ = false;
    // Set while MarkCurrentItem moves the selection.
    bool marking_ = false;
};

}  // namespace UI
