// CCineLoopToolbarDlg: each control sends its cine operation to the owner window.
#include "app/ui/CCineLoopToolbarDlg.h"

#include "app/ui/CFrameView.h"
#include "app/ui/RibbonIcons.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QToolButton>

namespace UI {

namespace {

// Cine operations of the toolbar's controls.
constexpr int kPlay = 4;
constexpr int kStop = 5;
constexpr int kSetPeriod = 6;
constexpr int kLoopFromHere = 8;
constexpr int kLoopToHere = 9;
constexpr int kWholeLoop = 10;

}  // namespace

CCineLoopToolbarDlg::CCineLoopToolbarDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName("CineLoopToolbar");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The widget order on screen is the order in which the controls are added here, not the order
    // of their ids.
    layout->addWidget(AddButton(1000, "IDB_PLAY", 17, &CCineLoopToolbarDlg::OnPlay));
    layout->addWidget(AddButton(1001, "IDB_STOP", 18, &CCineLoopToolbarDlg::OnStop));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName("CineSpeed");
    // The slider carries a controlId property, as each button does.
    slider_->setProperty("controlId", 1002);
    slider_->setTickPosition(QSlider::NoTicks);
    slider_->setRange(0, 100);
    slider_->setFixedWidth(100);
    // This fires for each value change the user makes, by drag or by keys; values set by the
    // program are kept silent in SetTrackPos and SetSpeedRange.
    connect(slider_, &QSlider::valueChanged, this, [this] { OnHScroll(); });
    layout->addWidget(slider_);
    layout->addWidget(AddButton(1003, "IDB_BRANGE", 19, &CCineLoopToolbarDlg::OnBeginRange));
    layout->addWidget(AddButton(1005, "IDB_FRANGE", 21, &CCineLoopToolbarDlg::OnFullRange));
    layout->addWidget(AddButton(1004, "IDB_ERANGE", 20, &CCineLoopToolbarDlg::OnEndRange));
}

// The button is parented to the toolbar but not laid out; the caller places it. The lambda calls
// the given member function on this toolbar when the button is clicked.
QToolButton* CCineLoopToolbarDlg::AddButton(int id, const char* name, int image, void (CCineLoopToolbarDlg::*handler)())
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setProperty("controlId", id);
    button->setIcon(RibbonIcons::SmallImage(image));
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return button;
}

HRESULT CCineLoopToolbarDlg::SetTrackPos(int position)
{
    const QSignalBlocker quiet(slider_);  // a position set by the program asks for no period
    slider_->setValue(position);
    return S_OK;
}

HRESULT CCineLoopToolbarDlg::SetSpeedRange()
{
    // setRange can move the value into the new range and emit valueChanged; the blocker keeps that
    // from sending a period.
    const QSignalBlocker quiet(slider_);
    slider_->setRange(0, 100);
    return S_OK;
}

void CCineLoopToolbarDlg::Send(int operation, int position)
{
    // With no owner the operation is dropped.
    if (owner_)
        owner_->OnCineCommand(operation, position);
}

// The buttons pass -1 as the position; only the speed slider sends a position, its value from 0 to
// 100.
void CCineLoopToolbarDlg::OnPlay() { Send(kPlay, -1); }
void CCineLoopToolbarDlg::OnStop() { Send(kStop, -1); }
void CCineLoopToolbarDlg::OnBeginRange() { Send(kLoopFromHere, -1); }
void CCineLoopToolbarDlg::OnEndRange() { Send(kLoopToHere, -1); }
void CCineLoopToolbarDlg::OnFullRange() { Send(kWholeLoop, -1); }
void CCineLoopToolbarDlg::OnHScroll() { Send(kSetPeriod, slider_->value()); }

}  // namespace UI
