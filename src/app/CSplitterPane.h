// CSplitterPane: one pane of the main splitter, holding a tab control with its tabs at the bottom.
#pragma once

#include <QWidget>

class QTabWidget;

class CSplitterPane : public QWidget {
    Q_OBJECT

public:
    explicit CSplitterPane(QWidget* parent = nullptr);

    // The pane's tab control, created by the view manager when it fills the pane; null before.
    QTabWidget* CreateTabControl();
    QTabWidget* GetTabControl() const { return tabControl_; }

private:
    QTabWidget* tabControl_ = nullptr;
};
