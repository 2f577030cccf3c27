// CRibbonBar: the ribbon of the main window, built from the ribbon layout table.
#pragma once

#include "app/ui/RibbonLayout.h"
#include "app/view/CKeyTipNavigator.h"
#include "platform/CString.h"

#include <QRect>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QTabWidget;
class QToolButton;

namespace UI {

class CCategoryPopup;
class CRibbonScrollArea;
class CRibbonKeyTips;

class CRibbonBar : public QWidget {
    Q_OBJECT

public:
    explicit CRibbonBar(QWidget* parent = nullptr);

    std::optional<RibbonElementKind> FindElement(UINT id) const;
    QWidget* ElementWidget(UINT id) const;
    int GetSliderPos(UINT id) const;
    // Positions the slider without sending its command; a slider the user holds keeps its handle
    // where the user put it and takes the position when released.
    void SetSliderPos(UINT id, int position);
    CString GetEditText(UINT id) const;
    void SetEditText(UINT id, const CString& text);
    void SetElementEnabled(UINT id, bool enabled);
    // Ticks or clears a check box, without sending its command.
    void SetElementChecked(UINT id, bool checked);
    // Ids of every element and menu command, for the enablers.
    std::vector<UINT> CommandIds() const;

    std::vector<CString> GetCategoryNames() const;
    void RemoveCategory(int index);

    // Minimised: only the category tabs show; a double click on a tab toggles it too. A single click on a tab of
    // the minimised ribbon shows the category over the window until a command is chosen or a click lands elsewhere.
    bool IsMinimized() const { return minimized_; }
    void ToggleMinimizeState();
    void OpenCategoryPopup(int tab);
    void CloseCategoryPopup();
    bool IsCategoryPopupOpen() const;

    // Key tips: the key tip state, whether a command's element is enabled, where a key tip's element is in the
    // window (nothing when no badge belongs there now), and doing what a key tip leads to.
    ViewManagement::CKeyTipNavigator::Level GetKeyTipLevel() const;
    bool IsCommandEnabled(UINT id) const;
    std::optional<QRect> KeyTipPlace(const ViewManagement::KeyTip& tip) const;
    void FollowKeyTip(const ViewManagement::KeyTip& tip);

signals:
    // A button, check box or menu item was clicked, or the user moved a slider (its new position is
    // already its value).
    void commandTriggered(UINT id);

private:
    struct Element {
        RibbonElementKind kind;
        QWidget* widget;
        int width = 0;  // an edit box's own width, which it widens for a text it would cut
    };

    QWidget* BuildTopRow();
    QWidget* BuildCategory(const RibbonCategoryDef& category);
    QWidget* BuildPanel(const RibbonPanelDef& panel);
    QWidget* BuildElement(const RibbonElementDef& element);
    // A button or check box was clicked: its command is sent, and a category shown over the window closes.
    void ChooseCommand(UINT id);
    // The tab of a category of the layout table; -1 when the category was removed.
    int TabOfCategory(int category) const;
    // The category page shown on a tab, wherever it is now: on its tab or in the popup.
    CRibbonScrollArea* CategoryPage(int tab) const;
    // A panel of the current tab's category, by its index in the layout table's category.
    QWidget* PanelWidget(int panel) const;
    // The part of a widget that its parents leave in view, in the window's coordinates.
    QRect ShownRect(const QWidget* widget) const;
    // Shows the last position the program set while the user held the slider, if any.
    void ApplyHeldSliderPos(UINT id);

    QTabWidget* categories_ = nullptr;
    QToolButton* applicationButton_ = nullptr;
    std::vector<CRibbonScrollArea*> pages_;  // each tab's category page, in tab order
    CCategoryPopup* popup_ = nullptr;
    CRibbonKeyTips* keyTips_ = nullptr;
    std::map<UINT, Element> elements_;
    std::map<UINT, QWidget*> menuCommands_;
    std::map<UINT, int> heldSliderPositions_;
    bool minimized_ = false;
    // A double click on a tab was just handled: the click that the tab bar reports after it is part of it.
    bool doubleClicked_ = false;
};

}  // namespace UI
