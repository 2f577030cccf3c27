// CQuickAccessBar: buttons laid out by hand at their natural widths, the rest behind the overflow button.
#include "app/ui/CQuickAccessBar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace UI {

CQuickAccessBar::CQuickAccessBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("QuickAccessBar");
    // The bar is fixed vertically, so it keeps the row height that sizeHint gives.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    overflow_ = new QToolButton(this);
    overflow_->setObjectName("QuickAccessOverflow");
    overflow_->setText(QString::fromUtf8("\u00bb"));
    overflow_->setToolTip("More Commands");
    overflow_->setAutoRaise(true);
    overflow_->setPopupMode(QToolButton::InstantPopup);
    overflowMenu_ = new QMenu(overflow_);
    overflow_->setMenu(overflowMenu_);
    // The commands' buttons are enabled and disabled as the program goes; the menu shows them as they are now.
    connect(overflowMenu_, &QMenu::aboutToShow, this, [this] {
        for (QAction* action : overflowMenu_->actions()) {
            // Arrange stores each overflow action's button in the action's data. Actions without
            // one are skipped.
            if (auto* button = action->data().value<QToolButton*>())
                action->setEnabled(button->isEnabled());
        }
    });
    overflow_->hide();
}

void CQuickAccessBar::AddButton(QToolButton* button)
{
    button->setParent(this);
    buttons_.push_back(button);
    // The size hint grows with each button, so the layout is told to ask for it again.
    updateGeometry();
    Arrange();
}

int CQuickAccessBar::RowHeight() const
{
    // The row is as high as the tallest button, the overflow button included, so PlaceAt can
    // centre each one in it.
    int height = overflow_->sizeHint().height();
    for (const QToolButton* button : buttons_)
        height = std::max(height, button->sizeHint().height());
    return height;
}

QSize CQuickAccessBar::sizeHint() const
{
    int width = 0;
    for (const QToolButton* button : buttons_)
        width += button->sizeHint().width();
    // Example: buttons 40, 50 and 60 wide ask for 150 + 2 × 6 = 162.
    width += kSpacing * std::max(static_cast<int>(buttons_.size()) - 1, 0);
    return {width, RowHeight()};
}

QSize CQuickAccessBar::minimumSizeHint() const
{
    return {overflow_->sizeHint().width(), RowHeight()};
}

void CQuickAccessBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

void CQuickAccessBar::PlaceAt(QWidget* widget, int x) const
{
    const QSize size = widget->sizeHint();
    // Example: in a bar 30 high, a button 24 high stands at y = 3.
    widget->setGeometry(x, (height() - size.height()) / 2, size.width(), size.height());
}

void CQuickAccessBar::Arrange()
{
    const bool allFit = sizeHint().width() <= width();
    // When not every button fits, room for the overflow button and one spacing is kept at the
    // right.
    const int room = allFit ? width() : width() - overflow_->sizeHint().width() - kSpacing;
    // The menu is rebuilt on each arrangement, so it lists exactly the buttons hidden now.
    overflowMenu_->clear();
    int x = 0;
    bool full = false;
    for (QToolButton* button : buttons_) {
        // Once one button overflows, every later one does too, so the shown buttons stay a prefix
        // in order. Example: with room 100 and buttons 60, 50 and 20, the first is placed and x
        // becomes 66. Then 66 + 50 > 100, so the 50 and also the 20 go to the menu.
        full = full || x + button->sizeHint().width() > room;
        button->setVisible(!full);
        if (full) {
            QAction* action = overflowMenu_->addAction(button->text());
            action->setData(QVariant::fromValue(button));
            // Choosing the entry clicks the hidden button, so it runs that button's own handlers.
            connect(action, &QAction::triggered, button, &QToolButton::click);
            continue;
        }
        PlaceAt(button, x);
        x += button->sizeHint().width() + kSpacing;
    }
    overflow_->setVisible(!allFit);
    // The overflow button follows the last shown button, not the bar's right edge.
    if (!allFit)
        PlaceAt(overflow_, x);
}

}  // namespace UI
