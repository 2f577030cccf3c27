// CFramedPlacement: the outer rectangle of a top-level window, frame included.
#include "app/ui/CFramedPlacement.h"

#include "app/view/CWindowPlacement.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace UI {

CFramedPlacement::CFramedPlacement(QWidget* window, OuterRect outer)
    : QObject(window), window_(window), outer_(std::move(outer))
{
    if (!window_->isVisible()) {
        // Placed before it is first shown: its layout gives it its minimum size now, and it gets its handle
        // (not its native window yet), whose frame the placement follows. Its native window is then made and
        // mapped at the place and size asked for.
        window_->ensurePolished();
        if (QLayout* layout = window_->layout())
            layout->activate();
        window_->setAttribute(Qt::WA_NativeWindow);
    }
    PlaceInside(FrameMargins());
    if (QWindow* handle = window_->windowHandle(); handle && placedWith_.isNull())
        handle->installEventFilter(this);
}

bool CFramedPlacement::eventFilter(QObject* watched, QEvent* event)
{
    const QMargins frame = FrameMargins();
    if (frame != placedWith_)
        PlaceInside(frame);
    // A reparenting window manager has taken the window before it maps it: once the window is shown on the
    // screen, its frame is the one it keeps.
    if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed())
        watched->removeEventFilter(this);
    return false;
}

QMargins CFramedPlacement::FrameMargins() const
{
    const QWindow* handle = window_->windowHandle();
    return handle ? handle->frameMargins() : QMargins{};
}

void CFramedPlacement::PlaceInside(const QMargins& frame)
{
    placedWith_ = frame;
    const QSize minimum = window_->minimumSize();
    const CSize smallest{minimum.width() + frame.left() + frame.right(),
                         minimum.height() + frame.top() + frame.bottom()};
    const CRect margins{frame.left(), frame.top(), frame.right(), frame.bottom()};
    // Grown to its minimum size as Qt grows it, where every edge fits an int; else the window stays where it is.
    const std::optional<CRect> inside = ViewManagement::CWindowPlacement::InsideFrame(
        outer_(smallest), margins, CSize{minimum.width(), minimum.height()});
    if (inside)
        window_->setGeometry(inside->left, inside->top, inside->Width(), inside->Height());
}

}  // namespace UI
