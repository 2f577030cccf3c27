// CFrameView: the "Image" tab: paints the core's bitmap and passes mouse gestures to the core.
#pragma once

#include "app/view/CFrameViewMouse.h"
#include "app/view/IFrameViewWindow.h"

#include <QWidget>

namespace ViewManagement {
class CFrameViewCore;
}

namespace UI {

class CCineLoopToolbarDlg;

class CFrameView : public QWidget, public ViewManagement::IFrameViewWindow {
    Q_OBJECT

public:
    explicit CFrameView(QWidget* parent = nullptr);

    void SetCore(ViewManagement::CFrameViewCore* core);

    void ShowWindow() override;
    void Redraw() override;
    void TakeFocus() override;
    // The cine toolbar, when the window hosts one (the viewer creates none: its cine controls are the ribbon's).
    void SetCineToolbar(CCineLoopToolbarDlg* toolbar) { cineToolbar_ = toolbar; }
    void ShowCineBar() override;
    void HideCineBar() override;
    void SetCineSpeedPos(int position) override;
    // A toolbar control: the core's cine operation with the toolbar's trackbar position (-1 for none).
    HRESULT OnCineCommand(int operation, int position);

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
    CCineLoopToolbarDlg* cineToolbar_ = nullptr;
};

}  // namespace UI
