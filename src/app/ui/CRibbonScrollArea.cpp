// CRibbonScrollArea: natural-width panels, a scroll bar only when they do not fit.
#include "app/ui/CRibbonScrollArea.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace UI {

CRibbonScrollArea::CRibbonScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

bool CRibbonScrollArea::IsScrolling() const
{
    return widget() && widget()->minimumSizeHint().width() > width();
}

int CRibbonScrollArea::ContentHeight() const
{
    hintedScrolling_ = IsScrolling();
    const int content = widget() ? widget()->sizeHint().height() : 0;
    return content + (hintedScrolling_ ? horizontalScrollBar()->sizeHint().height() : 0);
}

QSize CRibbonScrollArea::sizeHint() const
{
    return {widget() ? widget()->sizeHint().width() : 0, ContentHeight()};
}

QSize CRibbonScrollArea::minimumSizeHint() const
{
    return {horizontalScrollBar()->minimumSizeHint().width(), ContentHeight()};
}

void CRibbonScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);  // gives the scroll bar its new range
    // Qt shows or hides a scroll bar that its new range calls for only once the event loop runs again, and until
    // then the viewport keeps the old room: an area shown and measured at once (the minimised ribbon's category over
    // the window and its key tips) would clip its panels. The viewport takes its room now.
    const QScrollBar* bar = horizontalScrollBar();
    if ((bar->maximum() > bar->minimum()) != bar->isVisibleTo(this)) {
        QEvent layoutRequest(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &layoutRequest);
    }
    if (IsScrolling() != hintedScrolling_)
        updateGeometry();  // the ribbon grows or shrinks by the scroll bar's height
}

void CRibbonScrollArea::wheelEvent(QWheelEvent* event)
{
    // The area only scrolls sideways: an ordinary (vertical) wheel turn scrolls it too.
    QCoreApplication::sendEvent(horizontalScrollBar(), event);
}

}  // namespace UI
