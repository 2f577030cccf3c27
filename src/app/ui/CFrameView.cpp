// CFrameView: carries out the core's paint plan with QPainter and translates Qt mouse events.
#include "app/ui/CFrameView.h"

#include "app/ui/CCineLoopToolbarDlg.h"
#include "app/view/CFrameViewCore.h"
#include "app/view/CFrameViewLayout.h"
#include "platform/PlatformSinks.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace UI {

namespace {

UINT KeyFlags(Qt::MouseButtons buttons)
{
    // Only the left and middle buttons are mapped; the right button and keyboard modifiers are not
    // passed on.
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= ViewManagement::CFrameViewMouse::MK_LBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= ViewManagement::CFrameViewMouse::MK_MBUTTON;
    return flags;
}

QRect ToQRect(const CRect& rect)
{
    // CRect holds edges and QRect holds origin and size: CRect{10, 20, 110, 70} becomes QRect(10,
    // 20, 100, 50).
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace

CFrameView::CFrameView(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrameView");
    // Qt does not erase the background first, so each paint draws over the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Moves are reported only while a button is held.
    setMouseTracking(false);
}

void CFrameView::SetCore(ViewManagement::CFrameViewCore* core)
{
    core_ = core;
    // The mouse translator gets the same core, so gestures and painting act on one core.
    mouse_.SetCore(core);
}

void CFrameView::ShowWindow()
{
    show();
}

void CFrameView::Redraw()
{
    repaint();  // at once, as the layout that a zoom or pan asked for is computed by the paint
}

void CFrameView::TakeFocus()
{
    setFocus();
}

void CFrameView::ShowCineBar()
{
    if (cineToolbar_)
        cineToolbar_->show();
}

void CFrameView::HideCineBar()
{
    if (cineToolbar_)
        cineToolbar_->hide();
}

void CFrameView::SetCineSpeedPos(int position)
{
    if (cineToolbar_)
        cineToolbar_->SetTrackPos(position);
}

HRESULT CFrameView::OnCineCommand(int operation, int position)
{
    // With no core the command is ignored and reported as success.
    return core_ ? core_->OnCineToolbar(operation, position) : S_OK;
}

void CFrameView::paintEvent(QPaintEvent*)
{
    // A line per paint in the debug output (VELTRASCOPE_DEBUG), which bench/cine_repaint_rate.sh counts.
    OutputDebugString("Frame view paint\n");
    QPainter painter(this);
    // With no core the failure pattern is painted, and a failed plan from the core is replaced by
    // that pattern too.
    ViewManagement::CFramePaintPlan plan =
        core_ ? core_->Paint(width(), height()) : ViewManagement::CFrameViewLayout::FailurePattern(width(), height());
    if (FAILED(plan.result))
        plan = ViewManagement::CFrameViewLayout::FailurePattern(width(), height());
    for (const ViewManagement::CFramePaintPlan::Fill& fill : plan.fills)
        painter.fillRect(ToQRect(fill.rect), QColor(fill.red, fill.green, fill.blue));
    // The fills are drawn first; the bitmap goes over them only when the plan asks for a copy and
    // there are pixels.
    if (!plan.copy || !core_ || core_->GetBitmap().empty())
        return;
    // QImage wraps the bitmap's bytes without copying them, as 8-bit grey with one byte per pixel,
    // so the row stride equals the width.
    const QImage frame(core_->GetBitmap().data(), core_->GetBitmapWidth(), core_->GetBitmapHeight(),
                       core_->GetBitmapWidth(), QImage::Format_Grayscale8);
    // The plan chooses between smooth and nearest-pixel scaling.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, plan.smooth);
    // The source rectangle picks the part of the bitmap and the destination places it in the
    // widget.
    painter.drawImage(ToQRect(plan.destination), frame, ToQRect(plan.source));
}

void CFrameView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first; the core is then given the new client size.
    if (core_)
        core_->OnSize(width(), height());
}

void CFrameView::wheelEvent(QWheelEvent* event)
{
    mouse_.OnMouseWheel(event->angleDelta().y());
    // Accepted, so the wheel event does not pass on to the parent widget.
    event->accept();
}

void CFrameView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // On a press, buttons() already includes the pressed button; on a release it no longer
    // includes the released one.
    const UINT flags = KeyFlags(event->buttons());
    if (event->button() == Qt::LeftButton)
        mouse_.OnLButtonDown(flags, point.x(), point.y());
    else if (event->button() == Qt::MiddleButton)
        mouse_.OnMButtonDown(flags, point.x(), point.y());
}

void CFrameView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const UINT flags = KeyFlags(event->buttons());
    if (event->button() == Qt::LeftButton)
        mouse_.OnLButtonUp(flags, point.x(), point.y());
    else if (event->button() == Qt::MiddleButton)
        mouse_.OnMButtonUp(flags, point.x(), point.y());
}

void CFrameView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    mouse_.OnMouseMove(KeyFlags(event->buttons()), point.x(), point.y());
}

void CFrameView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A left double-click is handled as a second press, so the core sees down, up, down, up. Only
    // the middle button has its own double-click action.
    if (event->button() == Qt::MiddleButton)
        mouse_.OnMButtonDblClk();
    else
        mousePressEvent(event);
}

}  // namespace UI
