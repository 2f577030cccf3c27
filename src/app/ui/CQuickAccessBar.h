// CQuickAccessBar: the quick access toolbar: a row of buttons that moves those it has no room for to a menu.
#pragma once

#include <QWidget>

#include <vector>

class QMenu;
class QToolButton;

namespace UI {

// Each button is shown whole at its natural width or not at all: the buttons that do not fit, from the last
// one back, are hidden and listed, in order, in the menu of a "»" button at the end of the row.
class CQuickAccessBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSpacing = 6;

    explicit CQuickAccessBar(QWidget* parent = nullptr);

    // The bar takes the button as its child, after the others.
    void AddButton(QToolButton* button);

    QSize sizeHint() const override;
    // Room for the overflow button alone: every button may move to its menu.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int RowHeight() const;
    // Shows the buttons that fit and lists the others in the overflow menu.
    void Arrange();
    void PlaceAt(QWidget* widget, int x) const;

    std::vector<QToolButton*> buttons_;
    QToolButton* overflow_ = nullptr;
    QMenu* overflowMenu_ = nullptr;
};

}  // namespace UI
