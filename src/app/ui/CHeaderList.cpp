// CHeaderList: a table whose Tab and Shift+Tab move the focus on, not from cell to cell.
#include "app/ui/CHeaderList.h"

#include <algorithm>

namespace UI {

CHeaderList::CHeaderList(QWidget* parent) : QTableView(parent)
{
    setTabKeyNavigation(false);
}

QModelIndex CHeaderList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    if ((action != MoveHome && action != MoveEnd) || rows == 0)
        return QTableView::moveCursor(action, modifiers);
    const int column = std::max(currentIndex().column(), 0);
    return model()->index(action == MoveHome ? 0 : rows - 1, column, rootIndex());
}

}  // namespace UI
