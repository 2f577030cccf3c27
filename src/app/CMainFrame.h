// CMainFrame: the program's one top-level window: ribbon, split client area and status bar.
#pragma once

#include "app/ui/IFrameBars.h"

#include <QMainWindow>

#include <functional>
#include <vector>

class QLabel;
class CMainSplitterWnd;
class CSplitterPane;

namespace UI {
class CRibbonBar;
}

class CMainFrame : public QMainWindow, public UI::IFrameBars {
    Q_OBJECT

public:
    // The left column is kept at this width on every resize, or at 0 when the left pane is hidden.
    static constexpr int kLeftColumnWidth = 200;
    static constexpr UINT kMainPane = 120;
    static constexpr UINT kExtendedPane = 121;

    // fillPanes is called once the splitter and its panes exist, as the client area is completed.
    CMainFrame(bool leftPaneHidden, const std::function<void(CSplitterPane* left, CSplitterPane* right)>& fillPanes);
    ~CMainFrame() override;

    UI::CRibbonBar* GetRibbonBar() const { return ribbon_; }
    CMainSplitterWnd* GetSplitter() const { return splitter_; }
    CSplitterPane* GetLeftPane() const { return leftPane_; }
    CSplitterPane* GetRightPane() const { return rightPane_; }
    QString GetStatusInformation() const;
    QString GetPaneText(UINT paneId) const;

    // IFrameBars
    std::optional<UI::RibbonElementKind> FindElement(UINT id) const override;
    int GetSliderPos(UINT id) const override;
    void SetSliderPos(UINT id, int position) override;
    CString GetEditText(UINT id) const override;
    void SetEditText(UINT id, const CString& text) override;
    std::vector<CString> GetCategoryNames() const override;
    void RemoveCategory(int index) override;
    void SetInformation(const CString& text) override;
    void SetPaneText(UINT paneId, const CString& text, int width) override;

    // Called when the window closes, before it goes: the workspace state is saved there.
    void SetCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

    // Moves the keyboard focus to the current page of the next (step 1) or previous (step -1) shown
    // pane, wrapping around; from outside the panes, to the first or the last one.
    void ActivateNextPane(int step);

signals:
    // An accelerator that the frame does not carry out itself (Ctrl+N).
    void commandTriggered(UINT id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void KeepLeftColumnWidth();
    void CreateAccelerators();
    std::vector<CSplitterPane*> ShownPanes() const;

    UI::CRibbonBar* ribbon_ = nullptr;
    CMainSplitterWnd* splitter_ = nullptr;
    CSplitterPane* leftPane_ = nullptr;
    CSplitterPane* rightPane_ = nullptr;
    QLabel* mainPane_ = nullptr;
    QLabel* extendedPane_ = nullptr;
    // The information text: while not empty it stands across the status bar in place of the two panes.
    QLabel* information_ = nullptr;
    bool leftPaneHidden_ = false;
    bool ready_ = false;
    std::function<void()> closeHandler_;
};
