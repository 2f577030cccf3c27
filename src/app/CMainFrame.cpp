// CMainFrame: builds the ribbon, the splitter with its two panes and the status bar's two panes.
#include "app/CMainFrame.h"

#include "app/CMainSplitterWnd.h"
#include "app/CSplitterPane.h"
#include "app/command/CommandIds.h"
#include "app/ui/CBarMgr.h"
#include "app/ui/CRibbonBar.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>

CMainFrame::CMainFrame(bool leftPaneHidden,
                       const std::function<void(CSplitterPane* left, CSplitterPane* right)>& fillPanes)
    : leftPaneHidden_(leftPaneHidden)
{
    setObjectName("MainFrame");
    setWindowTitle("Quoralt Veltrascope");

    // The client area first, as the view manager fills the panes before the bars exist.
    splitter_ = new CMainSplitterWnd(this);
    leftPane_ = new CSplitterPane(splitter_);
    leftPane_->setObjectName("LeftPane");
    rightPane_ = new CSplitterPane(splitter_);
    rightPane_->setObjectName("RightPane");
    splitter_->addWidget(leftPane_);
    splitter_->addWidget(rightPane_);
    // The right column takes all extra width when the splitter grows; KeepLeftColumnWidth then
    // sets the exact sizes.
    splitter_->setStretchFactor(1, 1);
    setCentralWidget(splitter_);
    // Runs while the frame is still being constructed, before the ribbon and the status bar exist.
    if (fillPanes)
        fillPanes(leftPane_, rightPane_);
    // From here on, resizes apply the left column width again; resizes while the panes are filled
    // leave the splitter sizes alone.
    ready_ = true;

    ribbon_ = new UI::CRibbonBar(this);
    setMenuWidget(ribbon_);

    mainPane_ = new QLabel(statusBar());
    mainPane_->setObjectName("StatusPane120");
    extendedPane_ = new QLabel(statusBar());
    extendedPane_->setObjectName("StatusPane121");
    // The main pane stretches to take the free width; the extended pane keeps its own width.
    statusBar()->addWidget(mainPane_, 1);
    statusBar()->addWidget(extendedPane_);
    // A permanent widget: the status bar's temporary messages (the status tips that menus send while
    // they are open and hovered) neither cover nor clear it.
    information_ = new QLabel(statusBar());
    information_->setObjectName("StatusInformation");
    // A long text is cut at the window's edge rather than holding the window wide.
    information_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    information_->hide();
    statusBar()->addPermanentWidget(information_, 1);
    // Registers this frame as the bars that CBarMgr forwards to; the destructor clears the
    // registration with nullptr.
    UI::CBarMgr::SetFrameBars(this);
    KeepLeftColumnWidth();
    CreateAccelerators();
}

void CMainFrame::CreateAccelerators()
{
    // F6 and Shift+F6 are carried out by the frame itself; every other accelerator leaves as
    // commandTriggered.
    const auto add = [this](const QKeySequence& keys, UINT id) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, id] {
            if (id == ID_NEXT_PANE || id == ID_PREV_PANE)
                ActivateNextPane(id == ID_NEXT_PANE ? 1 : -1);
            else
                emit commandTriggered(id);
        });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW);
    add(QKeySequence(Qt::Key_F6), ID_NEXT_PANE);
    add(QKeySequence(Qt::SHIFT | Qt::Key_F6), ID_PREV_PANE);
}

std::vector<CSplitterPane*> CMainFrame::ShownPanes() const
{
    std::vector<CSplitterPane*> panes;
    for (CSplitterPane* pane : {leftPane_, rightPane_}) {
        // The left pane does not count when it was hidden; a pane also needs a tab control with a
        // current page to take the focus.
        const bool hidden = pane == leftPane_ && leftPaneHidden_;
        if (!hidden && pane->GetTabControl() && pane->GetTabControl()->currentWidget())
            panes.push_back(pane);
    }
    return panes;
}

void CMainFrame::ActivateNextPane(int step)
{
    const std::vector<CSplitterPane*> panes = ShownPanes();
    if (panes.empty())
        return;
    const int count = static_cast<int>(panes.size());
    const QWidget* focus = QApplication::focusWidget();
    int current = -1;
    for (int i = 0; i < count; ++i) {
        // The pane that holds the focus widget is the current one; with no focus widget, or the
        // focus outside both panes, current stays -1.
        if (focus && panes[i]->isAncestorOf(focus))
            current = i;
    }
    // Adding count keeps the remainder non-negative for step -1: with two panes, current 0 and
    // step -1 give (0 - 1 + 2) % 2 = 1. From outside the panes, step 1 picks the first and step -1
    // the last.
    const int next = current < 0 ? (step > 0 ? 0 : count - 1) : (current + step + count) % count;
    panes[next]->GetTabControl()->currentWidget()->setFocus(Qt::ShortcutFocusReason);
}

CMainFrame::~CMainFrame()
{
    UI::CBarMgr::SetFrameBars(nullptr);
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // ready_ is still false while fillPanes runs inside the constructor.
    if (ready_)
        KeepLeftColumnWidth();
}

void CMainFrame::KeepLeftColumnWidth()
{
    const int left = leftPaneHidden_ ? 0 : kLeftColumnWidth;
    // The handle's width is taken off so that the two columns fill the splitter: 800 wide with a
    // 5-pixel handle gives 200 and 595. A splitter narrower than the left column gives the right
    // column 0.
    const int total = splitter_->width() - splitter_->handleWidth();
    splitter_->setSizes({left, std::max(total - left, 0)});
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The handler runs before the base class handles the close, while the window still has its
    // geometry and ribbon state.
    if (closeHandler_)
        closeHandler_();
    QMainWindow::closeEvent(event);
}

QString CMainFrame::GetStatusInformation() const
{
    return information_->text();
}

QString CMainFrame::GetPaneText(UINT paneId) const
{
    if (paneId == kMainPane)
        return mainPane_->text();
    // Any id other than the two pane ids gives an empty text.
    return paneId == kExtendedPane ? extendedPane_->text() : QString();
}

std::optional<UI::RibbonElementKind> CMainFrame::FindElement(UINT id) const
{
    return ribbon_->FindElement(id);
}

int CMainFrame::GetSliderPos(UINT id) const
{
    return ribbon_->GetSliderPos(id);
}

void CMainFrame::SetSliderPos(UINT id, int position)
{
    ribbon_->SetSliderPos(id, position);
}

CString CMainFrame::GetEditText(UINT id) const
{
    return ribbon_->GetEditText(id);
}

void CMainFrame::SetEditText(UINT id, const CString& text)
{
    ribbon_->SetEditText(id, text);
}

std::vector<CString> CMainFrame::GetCategoryNames() const
{
    return ribbon_->GetCategoryNames();
}

void CMainFrame::RemoveCategory(int index)
{
    ribbon_->RemoveCategory(index);
}

void CMainFrame::SetInformation(const CString& text)
{
    const QString information = QString::fromUtf8(text.GetString());
    // The same text again changes nothing. Showing or hiding the panes again would lay the status bar out
    // anew, and would show them over a status tip, which hides them while it stands.
    if (information == information_->text())
        return;
    information_->setText(information);
    // An empty text hides the information label and shows the two panes again.
    const bool shown = !information.isEmpty();
    information_->setVisible(shown);
    mainPane_->setVisible(!shown);
    extendedPane_->setVisible(!shown);
}

void CMainFrame::SetPaneText(UINT paneId, const CString& text, int width)
{
    // An unknown pane id is ignored; width becomes the pane's minimum width in pixels.
    QLabel* pane = paneId == kMainPane ? mainPane_ : paneId == kExtendedPane ? extendedPane_ : nullptr;
    if (!pane)
        return;
    pane->setText(QString::fromUtf8(text.GetString()));
    pane->setMinimumWidth(width);
}
