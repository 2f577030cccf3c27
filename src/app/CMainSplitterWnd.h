// CMainSplitterWnd: the main window's splitter of one row and two columns.
#pragma once

#include <QSplitter>

class CMainSplitterWnd : public QSplitter {
    Q_OBJECT

public:
    explicit CMainSplitterWnd(QWidget* parent = nullptr) : QSplitter(Qt::Horizontal, parent)
    {
        setObjectName("MainSplitter");
        setChildrenCollapsible(true);
    }
};
