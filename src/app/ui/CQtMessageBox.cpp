// CQtMessageBox: a QMessageBox widened to its title bar once Qt has sized it.
#include "app/ui/CQtMessageBox.h"

#include "platform/PlatformSinks.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace UI {

namespace {

// Only the masked bits are compared with MB_ICONERROR and MB_ICONWARNING. Any other icon value, or
// none, gives the information icon.
QMessageBox::Icon IconOf(UINT style)
{
    switch (style & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONWARNING: return QMessageBox::Warning;
    default: return QMessageBox::Information;
    }
}

// Any button value other than MB_YESNO, MB_OK included, gets a single OK button.
bool IsYesNo(UINT style)
{
    return (style & 0x0F) == MB_YESNO;
}

}  // namespace

CQtMessageBox::CQtMessageBox(QWidget* parent, const QString& title, const std::string& text, UINT style)
    : QMessageBox(parent), style_(style)
{
    setWindowTitle(title);
    setText(QString::fromUtf8(text.c_str()));
    setIcon(IconOf(style));
    setStandardButtons(IsYesNo(style) ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
}

int CQtMessageBox::Run()
{
    const int answer = exec();
    // In a Yes/No box, any answer other than Yes, such as closing the box, gives IDNO. An OK box
    // gives IDOK however it was closed.
    if (IsYesNo(style_))
        return answer == QMessageBox::Yes ? IDYES : IDNO;
    return IDOK;
}

int CQtMessageBox::TitleBarWidth() const
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const int barHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // Example: a title 200 px wide in the bold title font, under a bar 30 px high, needs 200 + (4
    // + 1) × 30 = 350 px.
    const int width = QFontMetrics(font).horizontalAdvance(windowTitle()) + (kTitleBarButtons + 1) * barHeight;
    const QScreen* shownOn = screen();
    return shownOn ? std::min(width, shownOn->availableGeometry().width()) : width;
}

bool CQtMessageBox::event(QEvent* event)
{
    // The base class handles the event first, so Qt's own sizing on Show or LayoutRequest is done
    // before FitTitle widens the box.
    const bool result = QMessageBox::event(event);
    // Qt fixes the box's size when it is shown and again when its layout changes.
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        FitTitle();
    return result;
}

void CQtMessageBox::FitTitle()
{
    const int wanted = TitleBarWidth();
    // The box is only ever widened. A box that is already wider than its title bar keeps the size
    // Qt gave it.
    if (width() < wanted)
        setFixedWidth(wanted);
}

}  // namespace UI
