// CKeyTipBadge: a key tip's badge, placed over the lower edge of its element.
#include "app/ui/CKeyTipBadge.h"

#include <algorithm>

namespace UI {

CKeyTipBadge::CKeyTipBadge(const QString& key, QWidget* window) : QLabel(key, window)
{
    setObjectName("KeyTipBadge");
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    adjustSize();
}

void CKeyTipBadge::PlaceBeside(const QRect& element)
{
    const QSize size = sizeHint().expandedTo(QSize(sizeHint().height(), 0));  // never narrower than high
    resize(size);
    const QRect window = parentWidget()->rect();
    const int x = std::clamp(element.center().x() - size.width() / 2, 0, std::max(window.width() - size.width(), 0));
    const int y = std::clamp(element.bottom() + 1 - size.height() / 2, 0, std::max(window.height() - size.height(), 0));
    move(x, y);
}

void CKeyTipBadge::KeepApart(const std::vector<CKeyTipBadge*>& row)
{
    if (row.empty())
        return;
    const auto after = [&row](const std::vector<int>& left, size_t index) {
        return left[index - 1] + row[index - 1]->width() + kSpacing;  // where the badge before this one ends
    };
    // Left to right, no badge further left than where the one before it ends; then right to left, none further
    // right than the window or than where the one after it begins. A row wider than the window starts at its left.
    std::vector<int> left;
    for (size_t index = 0; index < row.size(); ++index)
        left.push_back(index == 0 ? row[index]->x() : std::max(row[index]->x(), after(left, index)));
    int end = row.front()->parentWidget()->width();
    for (size_t index = row.size(); index-- > 0;) {
        left[index] = std::min(left[index], end - row[index]->width());
        end = left[index] - kSpacing;
    }
    for (size_t index = 0; index < row.size(); ++index) {
        left[index] = std::max(left[index], index == 0 ? 0 : after(left, index));
        row[index]->move(left[index], row[index]->y());
    }
}

}  // namespace UI
