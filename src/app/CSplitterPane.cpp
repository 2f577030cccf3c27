// CSplitterPane: the tab control fills the whole pane.
#include "app/CSplitterPane.h"

#include <QTabWidget>
#include <QVBoxLayout>

CSplitterPane::CSplitterPane(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QTabWidget* CSplitterPane::CreateTabControl()
{
    if (!tabControl_) {
        tabControl_ = new QTabWidget(this);
        tabControl_->setTabPosition(QTabWidget::South);
        tabControl_->setDocumentMode(true);
        layout()->addWidget(tabControl_);
    }
    return tabControl_;
}
