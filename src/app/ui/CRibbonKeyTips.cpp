// CRibbonKeyTips: keys, clicks and activation of the ribbon's window turned into key tip levels and badges.
#include "app/ui/CRibbonKeyTips.h"

#include "app/ui/CKeyTipBadge.h"
#include "app/ui/CRibbonBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace UI {

namespace {

using Level = ViewManagement::CKeyTipNavigator::Level;

bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt ||
           key == Qt::Key_AltGr;
}

// The modifiers that matter to a key tip: Shift gives "+" on some keyboards, the keypad's + and - count too.
Qt::KeyboardModifiers KeyTipModifiers(const QKeyEvent& event)
{
    return event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
}

// While badges show, the keys that are theirs: Escape, F10, and a key that types a character (a key tip's key,
// or one that has none, which beeps). Any other key (F6, the arrows, a shortcut with Ctrl) hides the badges and
// does what it does without them.
bool IsKeyTipKey(const QKeyEvent& event)
{
    if (KeyTipModifiers(event) & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const bool character = !event.text().isEmpty() && event.text().front().isPrint();
    return event.key() == Qt::Key_Escape || event.key() == Qt::Key_F10 || character;
}

}  // namespace

CRibbonKeyTips::CRibbonKeyTips(CRibbonBar* ribbon) : QObject(ribbon), ribbon_(ribbon)
{
    qApp->installEventFilter(this);
}

bool CRibbonKeyTips::IsInRibbonWindow(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == ribbon_->window();
}

bool CRibbonKeyTips::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // While badges show, their keys are key presses, not the window's shortcuts.
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (navigator_.GetLevel() == Level::Hidden || !IsInRibbonWindow(watched) || IsModifierKey(key.key()))
            break;
        if (!IsKeyTipKey(key)) {
            Hide();
            break;
        }
        event->accept();
        return true;
    }
    case QEvent::KeyPress:
        if (IsInRibbonWindow(watched))
            return OnKeyPress(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        if (IsInRibbonWindow(watched))
            OnKeyRelease(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        altAlone_ = false;
        Hide();
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Resize:
        if (watched == ribbon_->window()) {
            altAlone_ = false;
            Hide();
        }
        break;
    default: break;
    }
    return false;
}

bool CRibbonKeyTips::OnKeyPress(const QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Alt) {
        if (!event.isAutoRepeat())
            altAlone_ = !(KeyTipModifiers(event) & ~Qt::AltModifier);
        return false;
    }
    altAlone_ = false;
    if (IsModifierKey(key))
        return false;
    const Qt::KeyboardModifiers modifiers = KeyTipModifiers(event);
    if (key == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        Toggle();
        return true;
    }
    if (navigator_.GetLevel() == Level::Hidden)
        return modifiers == Qt::AltModifier && PressKeyTip(key);
    if (!IsKeyTipKey(event)) {
        Hide();
        return false;
    }
    if (key == Qt::Key_Escape) {
        Back();
        return true;
    }
    if (!PressKeyTip(key))
        QApplication::beep();
    return true;
}

void CRibbonKeyTips::OnKeyRelease(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Alt || event.isAutoRepeat())
        return;
    if (altAlone_) {
        altAlone_ = false;
        Toggle();
    }
}

bool CRibbonKeyTips::PressKeyTip(int key)
{
    const std::string name = QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
    const Level before = navigator_.GetLevel();
    const auto tip = navigator_.Press(name, [this](UINT id) { return ribbon_->IsCommandEnabled(id); });
    if (!tip)
        return false;
    LeaveCategory(before);
    if (navigator_.GetLevel() == Level::Hidden)
        ShowBadges();  // none: they go before the menu or the command's window opens
    // The application menu and a command's dialog run their own event loop here.
    ribbon_->FollowKeyTip(*tip);
    if (navigator_.GetLevel() != Level::Hidden)
        ShowBadges();
    return true;
}

void CRibbonKeyTips::Toggle()
{
    const Level before = navigator_.GetLevel();
    navigator_.Toggle();
    LeaveCategory(before);
    ShowBadges();
}

void CRibbonKeyTips::Back()
{
    const Level before = navigator_.GetLevel();
    navigator_.Back();
    LeaveCategory(before);
    ShowBadges();
}

void CRibbonKeyTips::Hide()
{
    if (navigator_.GetLevel() == Level::Hidden && badges_.empty())
        return;
    const Level before = navigator_.GetLevel();
    navigator_.Hide();
    LeaveCategory(before);
    ShowBadges();
}

void CRibbonKeyTips::OnPopupClosed()
{
    if (navigator_.GetLevel() == Level::Category)
        Back();
}

void CRibbonKeyTips::LeaveCategory(Level before)
{
    // A minimised ribbon's category was shown for its key tips.
    if (before == Level::Category && navigator_.GetLevel() != Level::Category)
        ribbon_->CloseCategoryPopup();
}

void CRibbonKeyTips::ShowBadges()
{
    // A badge may be the receiver of the event being filtered: it goes once the event is done.
    for (const QPointer<CKeyTipBadge>& badge : badges_) {
        if (badge) {
            badge->hide();
            badge->deleteLater();
        }
    }
    badges_.clear();
    // The panels' badges stand in a row along the lower edge of the category, in the panels' order; those of panels
    // scrolled out of view on the same side would all stand at that edge, one over the other.
    std::vector<CKeyTipBadge*> panelRow;
    for (const ViewManagement::KeyTip& tip : navigator_.GetKeyTips()) {
        const std::optional<QRect> element = ribbon_->KeyTipPlace(tip);
        if (!element)
            continue;
        auto* badge = new CKeyTipBadge(QString::fromStdString(tip.key), ribbon_->window());
        badge->setEnabled(tip.target != ViewManagement::KeyTip::Target::Command || ribbon_->IsCommandEnabled(tip.id));
        badge->PlaceBeside(*element);
        if (tip.target == ViewManagement::KeyTip::Target::Panel)
            panelRow.push_back(badge);
        badges_.push_back(badge);
    }
    CKeyTipBadge::KeepApart(panelRow);
    for (const QPointer<CKeyTipBadge>& badge : badges_) {
        badge->show();
        badge->raise();
    }
}

}  // namespace UI
