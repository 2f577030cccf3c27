// RibbonIcons: simple glyphs painted on a transparent 32-pixel square, light on the dark ribbon; a disabled
// button shows its glyph in the dim ink of disabled text.
#include "app/ui/RibbonIcons.h"

#include "app/ui/DarkLook.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace UI {

namespace {

constexpr int kSize = 32;
constexpr QColor kAccent(110, 170, 240);

// The colours of one look of a glyph: its ink and the colour of Play and the loop brackets.
struct Inks {
    QColor ink;
    QColor accent;
};

constexpr Inks kEnabledInks{DarkLook::kInk, kAccent};
constexpr Inks kDisabledInks{DarkLook::kDisabledInk, DarkLook::kDisabledInk};

void Triangle(QPainter& painter, bool pointsRight, qreal left)
{
    const qreal top = 8, bottom = 24, width = 12;
    QPolygonF shape;
    if (pointsRight)
        shape << QPointF(left, top) << QPointF(left + width, 16) << QPointF(left, bottom);
    else
        shape << QPointF(left + width, top) << QPointF(left, 16) << QPointF(left + width, bottom);
    painter.drawPolygon(shape);
}

void Bar(QPainter& painter, qreal left)
{
    painter.drawRect(QRectF(left, 8, 3, 16));
}

void Magnifier(QPainter& painter, const QColor& ink, bool plus)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 2.5));
    painter.drawEllipse(QRectF(5, 5, 16, 16));
    painter.drawLine(QPointF(19, 19), QPointF(27, 27));
    painter.drawLine(QPointF(9, 13), QPointF(17, 13));
    if (plus)
        painter.drawLine(QPointF(13, 9), QPointF(13, 17));
}

void Bracket(QPainter& painter, const QColor& accent, bool left, qreal x)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(accent, 2.5));
    const qreal tip = left ? x + 5 : x - 5;
    QPainterPath path;
    path.moveTo(tip, 7);
    path.lineTo(x, 7);
    path.lineTo(x, 25);
    path.lineTo(tip, 25);
    painter.drawPath(path);
}

void Draw(QPainter& painter, int index, const Inks& inks)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(inks.ink);
    switch (index) {
    case 9: Magnifier(painter, inks.ink, true); break;
    case 10: Magnifier(painter, inks.ink, false); break;
    case 11:  // fill view: a frame with arrows to its corners
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(inks.ink, 2));
        painter.drawRect(QRectF(4, 4, 24, 24));
        painter.drawLine(QPointF(10, 10), QPointF(22, 22));
        painter.drawLine(QPointF(22, 10), QPointF(10, 22));
        break;
    case 12:  // 1:1
        painter.setPen(inks.ink);
        painter.setFont(QFont("Sans", 11, QFont::Bold));
        painter.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, "1:1");
        break;
    case 13: Triangle(painter, true, 11); break;           // next
    case 14: Triangle(painter, false, 9); break;           // previous
    case 15: Bar(painter, 7); Triangle(painter, false, 12); break;   // first
    case 16: Triangle(painter, true, 8); Bar(painter, 22); break;    // last
    case 17: painter.setBrush(inks.accent); Triangle(painter, true, 10); break;  // play
    case 18: painter.drawRect(QRectF(9, 9, 14, 14)); break;          // stop
    case 19: Bracket(painter, inks.accent, true, 9); break;    // loop start
    case 20: Bracket(painter, inks.accent, false, 23); break;  // loop end
    case 21: Bracket(painter, inks.accent, true, 7); Bracket(painter, inks.accent, false, 25); break;  // full range
    default: break;
    }
}

QPixmap Glyph(int index, const Inks& inks)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(painter, index, inks);
    return pixmap;
}

}  // namespace

QIcon RibbonIcons::SmallImage(int index)
{
    if (index < 9 || index > 21)
        return {};
    QIcon icon(Glyph(index, kEnabledInks));
    // The style's own disabled image of a light glyph stays nearly as bright on the dark ribbon.
    icon.addPixmap(Glyph(index, kDisabledInks), QIcon::Disabled);
    return icon;
}

}  // namespace UI
