// CRibbonKeyTips: the ribbon's key tips at the keyboard: a tapped Alt or F10 shows badges, keys follow them.
#pragma once

#include "app/view/CKeyTipNavigator.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QKeyEvent;

namespace UI {

class CKeyTipBadge;
class CRibbonBar;

// Watches the keys, clicks and activation of the ribbon's window. Alt pressed and released with no other key
// or click between (a tap), or F10, shows the top level's badges, or hides the badges that show; a key of a
// badge follows it (a category shows its own badges, an enabled command runs and hides them), Escape goes
// back one level; a key that types no character (F6, the arrows, a shortcut with Ctrl), a click anywhere,
// another window or the window's loss of the focus hides them, and the key does what it does without them.
// With Alt held and no badges shown, a key acts as at the top level, so that Alt+H, then N steps a frame as
// before. Keys of other windows (menus, dialogs) are left alone.
class CRibbonKeyTips : public QObject {
    Q_OBJECT

public:
    explicit CRibbonKeyTips(CRibbonBar* ribbon);

    ViewManagement::CKeyTipNavigator::Level GetLevel() const { return navigator_.GetLevel(); }
    // The minimised ribbon's popup was closed (Escape, or a click elsewhere): a category's badges go back to the
    // top level's.
    void OnPopupClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsInRibbonWindow(QObject* watched) const;
    // True when the key was taken by the key tips.
    bool OnKeyPress(const QKeyEvent& event);
    void OnKeyRelease(const QKeyEvent& event);
    bool PressKeyTip(int key);
    void Toggle();
    void Back();
    void Hide();
    // Shows the badges of the navigator's level in place of those shown.
    void ShowBadges();
    void LeaveCategory(ViewManagement::CKeyTipNavigator::Level before);

    CRibbonBar* ribbon_;
    ViewManagement::CKeyTipNavigator navigator_;
    std::vector<QPointer<CKeyTipBadge>> badges_;
    // Alt is down and neither another key nor a click came since it went down.
    bool altAlone_ = false;
};

}  // namespace UI
