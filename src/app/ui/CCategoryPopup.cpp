// CCategoryPopup: a category page lent to a frame over the window, and the events that end the loan.
#include "app/ui/CCategoryPopup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QVBoxLayout>

namespace UI {

// The popup is a child of the window, so the point given to Open is in the window's coordinates;
// it stays hidden until Open.
CCategoryPopup::CCategoryPopup(QWidget* window, QWidget* tabs) : QFrame(window), tabs_(tabs)
{
    setObjectName("CategoryPopup");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The layout has no margins and holds only the lent page, which Open adds through layout().
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    hide();
}

void CCategoryPopup::Open(QWidget* page, const QPoint& topLeft, int width)
{
    // Any page already on loan goes back first, so the popup holds at most one page.
    Close();
    // The holder is kept so that Close can put the page back; if the holder is gone by then, the
    // page stays in the hidden popup.
    holder_ = page->parentWidget();
    page_ = page;
    layout()->addWidget(page);
    page->show();
    // The page's height depends on its width: a page narrower than its panels adds a scroll bar.
    const int frame = 2 * frameWidth();
    // The page fills the space inside the frame: a width of 400 with a 1-pixel frame leaves the
    // page 398 pixels.
    page->resize(width - frame, page->height());
    setGeometry(topLeft.x(), topLeft.y(), width, page->sizeHint().height() + frame);
    raise();
    show();
    // The filter on the whole application sees presses and keys on every widget; Close removes it.
    qApp->installEventFilter(this);
}

void CCategoryPopup::Close()
{
    if (!page_)
        return;
    qApp->removeEventFilter(this);
    hide();
    QWidget* page = page_;
    // page_ is cleared before the page is re-added and closed is emitted, so IsOpen is already
    // false for the signal's receivers and a second Close returns at once.
    page_ = nullptr;
    if (holder_ && holder_->layout()) {
        holder_->layout()->addWidget(page);
        page->show();
    }
    emit closed();
}

bool CCategoryPopup::IsOutside(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Clicks on the tabs count as inside, so that the ribbon's own handling of them opens or
    // closes the popup.
    return widget && widget != this && !isAncestorOf(widget) && widget != tabs_ && !tabs_->isAncestorOf(widget);
}

bool CCategoryPopup::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (IsOutside(watched))
            Close();
        break;
    case QEvent::KeyPress: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only Escape pressed in this window closes the popup; returning true swallows that key.
        if (widget && widget->window() == window() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
        break;
    }
    case QEvent::WindowDeactivate:
    case QEvent::Resize:
        if (watched == window())
            Close();
        break;
    default: break;
    }
    // Every other event goes on to its target: a click that closes the popup still reaches the
    // widget clicked.
    return false;
}

}  // namespace UI
