// KeyTipBadges: what a user sees of the ribbon's key tips: the badges shown over a window and where they stand.
#pragma once

#include "app/ui/CKeyTipBadge.h"

#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace TestSupport {

// The keys of the badges shown over the window, in the order they were put up.
inline QStringList ShownBadges(const QWidget* window)
{
    QStringList keys;
    for (const UI::CKeyTipBadge* badge : window->findChildren<UI::CKeyTipBadge*>()) {
        if (badge->isVisible())
            keys << badge->text();
    }
    return keys;
}

inline const UI::CKeyTipBadge* ShownBadge(const QWidget* window, const QString& key)
{
    for (const UI::CKeyTipBadge* badge : window->findChildren<UI::CKeyTipBadge*>()) {
        if (badge->isVisible() && badge->text() == key)
            return badge;
    }
    return nullptr;
}

// A rectangle of a widget or a part of it, in its window's coordinates.
inline QRect InWindow(const QWidget* widget, const QRect& part)
{
    return QRect(widget->mapTo(widget->window(), part.topLeft()), part.size());
}

inline QRect InWindow(const QWidget* widget)
{
    return InWindow(widget, widget->rect());
}

// A badge stands beside its element: it touches the element, and its middle is within the element's width.
inline bool IsBeside(const UI::CKeyTipBadge* badge, const QRect& element)
{
    const QRect shown(badge->pos(), badge->size());
    return shown.intersects(element) && shown.center().x() >= element.left() && shown.center().x() <= element.right();
}

// Alt pressed and released with no other key between.
inline void TapAlt(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_Alt);
}

}  // namespace TestSupport
