// CCineLoopToolbarDlg: a small cine toolbar (play, stop, speed, loop range) for the image window.
#pragma once

#include "platform/WinTypes.h"

#include <QWidget>

class QSlider;
class QToolButton;

namespace UI {

class CFrameView;

class CCineLoopToolbarDlg : public QWidget {
    Q_OBJECT

public:
    explicit CCineLoopToolbarDlg(QWidget* parent = nullptr);

    // The window whose core the toolbar drives; null for none.
    void SetOwner(CFrameView* owner) { owner_ = owner; }
    HRESULT SetTrackPos(int position);
    HRESULT SetSpeedRange();

    void OnPlay();
    void OnStop();
    void OnBeginRange();
    void OnEndRange();
    void OnFullRange();
    void OnHScroll();

private:
    QToolButton* AddButton(int id, const char* name, int image, void (CCineLoopToolbarDlg::*handler)());
    void Send(int operation, int position);

    CFrameView* owner_ = nullptr;
    QSlider* slider_ = nullptr;
};

}  // namespace UI
