// CFrameView: the "Image" tab: paints the core's bitmap and passes mouse gestures to the core.
#pragma once

#include "app/view/CFrameViewMouse.h"
#include "app/view/IFrameViewWindow.h"

#include <QWidget>

namespace ViewManagement {
class CFrameViewCore;
}

namespace UI {

class CFrameView : public QWidget, public ViewManagement::IFrameViewWindow {
    Q_OBJECT

public:
    explicit CFrameView(QWidget* parent = nullptr);

    void SetCore(ViewManagement::CFrameViewCore* core);

    void ShowWindow() override;
    void Redraw() override;
    void TakeFocus() override;
    // The viewer hosts no cine toolbar in this window.
    void ShowCineBar() override {}
    void HideCineBar() override {}
    void SetCineSpeedPos(int) override {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ViewManagement::CFrameViewCore* core_ = nullptr;
    ViewManagement::CFrameViewMouse mouse_;
};

}  // namespace UI
