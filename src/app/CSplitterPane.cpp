// CSplitterPane: the tab control fills the whole pane; each page is a view window linked with its core.
#include "app/CSplitterPane.h"

#include "app/ui/CDicomdirView.h"
#include "app/ui/CFolderView.h"
#include "app/ui/CFrameView.h"
#include "app/ui/CHeaderView.h"
#include "app/view/CDicomdirViewCore.h"
#include "app/view/CFolderViewCore.h"
#include "app/view/CFrameViewCore.h"
#include "app/view/CHeaderViewCore.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using namespace ViewManagement;

// Creates the view window for page and links it with core both ways. core must be of the core type
// that belongs to page, as it is cast without a check. A value outside the four pages gives null.
QWidget* CreateLinkedWindow(ViewPage page, CViewCoreBase* core)
{
    switch (page) {
    case ViewPage::Files: {
        auto* window = new UI::CFolderView;
        auto* folderCore = static_cast<CFolderViewCore*>(core);
        window->SetCore(folderCore);
        folderCore->SetWindow(window);
        return window;
    }
    case ViewPage::Dicomdir: {
        auto* window = new UI::CDicomdirView;
        auto* dicomdirCore = static_cast<CDicomdirViewCore*>(core);
        window->SetCore(dicomdirCore);
        dicomdirCore->SetWindow(window);
        return window;
    }
    case ViewPage::Header: {
        auto* window = new UI::CHeaderView;
        auto* headerCore = static_cast<CHeaderViewCore*>(core);
        window->SetCore(headerCore);
        headerCore->SetWindow(window);
        return window;
    }
    case ViewPage::Image: {
        auto* window = new UI::CFrameView;
        auto* frameCore = static_cast<CFrameViewCore*>(core);
        window->SetCore(frameCore);
        frameCore->SetWindow(window);
        return window;
    }
    }
    return nullptr;
}

}  // namespace

CSplitterPane::CSplitterPane(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    // No margins, so the tab control fills the whole pane.
    layout->setContentsMargins(0, 0, 0, 0);
}

QTabWidget* CSplitterPane::CreateTabs()
{
    // Creates the tab control once; later calls return the same one.
    if (!tabControl_) {
        tabControl_ = new QTabWidget(this);
        tabControl_->setTabPosition(QTabWidget::South);
        tabControl_->setDocumentMode(true);
        layout()->addWidget(tabControl_);
    }
    return tabControl_;
}

bool CSplitterPane::CreateTabControl()
{
    return CreateTabs() != nullptr;
}

bool CSplitterPane::AddPage(ViewPage page, const char* label, int controlId, CViewCoreBase* core)
{
    // Pages can be added only after CreateTabs or CreateTabControl; a null core or a page that
    // yields no window adds nothing and gives false.
    if (!tabControl_ || !core)
        return false;
    QWidget* window = CreateLinkedWindow(page, core);
    if (!window)
        return false;
    // The control id is kept as a dynamic Qt property on the page's window; the label is read as
    // UTF-8 and serves as both the tab text and the window title.
    window->setProperty("controlId", controlId);
    window->setWindowTitle(QString::fromUtf8(label));
    tabControl_->addTab(window, QString::fromUtf8(label));
    return true;
}

void CSplitterPane::SetActiveTab(int index)
{
    if (tabControl_)
        tabControl_->setCurrentIndex(index);
}

int CSplitterPane::GetActiveTab() const
{
    // -1 before the tab control exists, and also while it has no pages.
    return tabControl_ ? tabControl_->currentIndex() : -1;
}
