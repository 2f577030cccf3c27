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

}  // namespace UI
