// CQtMessageBox: the program's message box: its text with an icon and OK, or Yes and No, under a title that fits.
#pragma once

#include "platform/WinTypes.h"

#include <QMessageBox>

#include <string>

namespace UI {

// Qt sizes a message box by its text and allows its title only a little room, so that a window manager with a
// larger title font than Qt's, beside the buttons of its title bar, cuts a short box's title in the middle. This
// box is never narrower than its title bar needs: the title in a bold title font, and the bar's buttons.
class CQtMessageBox : public QMessageBox {
    Q_OBJECT

public:
    // The buttons of a window manager's title bar: the window menu, minimise, maximise and close, each about as
    // wide as the bar is high; one more bar height is left for the margins around the title.
    static constexpr int kTitleBarButtons = 4;

    // style: the message box style of the caller (MB_OK or MB_YESNO, and an MB_ICON value).
    CQtMessageBox(QWidget* parent, const QString& title, const std::string& text, UINT style);

    // Shows the box until it is answered: IDOK, IDYES or IDNO.
    int Run();
    // The width the title bar needs, no wider than the screen.
    int TitleBarWidth() const;

protected:
    bool event(QEvent* event) override;

private:
    void FitTitle();

    UINT style_;
};

}  // namespace UI
