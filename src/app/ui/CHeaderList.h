// CHeaderList: the header dump's table with the keys of a report list: Tab leaves it, Home and End go to
// the first and the last row.
#pragma once

#include <QTableView>

namespace UI {

class CHeaderList : public QTableView {
    Q_OBJECT

public:
    explicit CHeaderList(QWidget* parent = nullptr);

protected:
    // Home and End (with or without Ctrl or Shift) move to the first and the last row in the current
    // column; every other move is the table's own.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

}  // namespace UI
