// CSplitterPane: one pane of the main splitter, holding a tab control with its tabs at the bottom.
#pragma once

#include "app/view/IPaneHost.h"

#include <QWidget>

class QTabWidget;

class CSplitterPane : public QWidget, public ViewManagement::IPaneHost {
    Q_OBJECT

public:
    explicit CSplitterPane(QWidget* parent = nullptr);

    // The pane's tab control, created by the view manager when it fills the pane; null before.
    QTabWidget* CreateTabs();
    QTabWidget* GetTabControl() const { return tabControl_; }

    bool CreateTabControl() override;
    bool AddPage(ViewManagement::ViewPage page, const char* label, int controlId,
                 ViewManagement::CViewCoreBase* core) override;
    void SetActiveTab(int index) override;
    int GetActiveTab() const override;

private:
    QTabWidget* tabControl_ = nullptr;
};
