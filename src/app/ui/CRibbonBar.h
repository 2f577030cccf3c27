// CRibbonBar: the ribbon of the main window, built from the ribbon layout table.
#pragma once

#include "app/ui/RibbonLayout.h"
#include "platform/CString.h"

#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QTabWidget;

namespace UI {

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

    // Minimised: only the category tabs show; a double click on a tab toggles it too.
    bool IsMinimized() const { return minimized_; }
    void ToggleMinimizeState();

signals:
    // A button, check box or menu item was clicked, or the user moved a slider (its new position is
    // already its value).
    void commandTriggered(UINT id);

private:
    struct Element {
        RibbonElementKind kind;
        QWidget* widget;
    };

    QWidget* BuildTopRow();
    QWidget* BuildCategory(const RibbonCategoryDef& category);
    QWidget* BuildPanel(const RibbonCategoryDef& category, const RibbonPanelDef& panel);
    QWidget* BuildElement(const RibbonCategoryDef& category, const RibbonElementDef& element);
    void AddKeyTip(const char* categoryTip, const char* elementTip, UINT id);
    // Shows the last position the program set while the user held the slider, if any.
    void ApplyHeldSliderPos(UINT id);

    QTabWidget* categories_ = nullptr;
    std::map<UINT, Element> elements_;
    std::map<UINT, QWidget*> menuCommands_;
    std::map<UINT, int> heldSliderPositions_;
    bool minimized_ = false;
};

}  // namespace UI
