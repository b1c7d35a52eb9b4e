/*
 * Paints the state icons with QPainter when they are asked for. LetterStateIcon and WordStateIcon
 * each hand a paint function to MakeIcon, which runs it once per pixmap size. The shapes are given
 * on a grid of 16 by 16 units, whatever the real size.
 */
#include "viewimages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace
{

// WordStateIcon uses the state as index, so the order must stay grey, red, green.
const QColor kStateColors[] = {QColor(0x80, 0x80, 0x80), QColor(0xD0, 0x10, 0x10),
                               QColor(0x10, 0x90, 0x10)};

template <typename Paint> QIcon MakeIcon(Paint paint)
{
    QIcon icon;
    for (int scale : {1, 2, 3})
    {
        // At scale 3 the pixmap is 48 by 48, and p.scale below stretches the 16 units to fill it.
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        paint(p);
        // A pixmap should not be copied while a painter is active on it, so painting ends before
        // addPixmap.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon LetterStateIcon(int image)
{
    return MakeIcon(
        [image](QPainter& p)
        {
            switch (image)
            {
            case 0: // an open ring: nothing typed yet
                p.setPen(QPen(kStateColors[0], 1.5));
                p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
                break;
            case 1: // a cross: wrong
                p.setPen(QPen(kStateColors[1], 2.2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(4, 4), QPointF(12, 12));
                p.drawLine(QPointF(12, 4), QPointF(4, 12));
                break;
            case 2: // a tick: right
                p.setPen(QPen(kStateColors[2], 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
                break;
            default: // no letter: a short dash
                p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1.5));
                p.drawLine(QPointF(5, 8), QPointF(11, 8));
                break;
            }
        });
}

QIcon WordStateIcon(int image)
{
    // Image 5 gives state 5 / 3 = 1 and direction 5 % 3 = 2, a red dot in a ring. Anything outside
    // 0 to 8 falls back to a grey arrow to the right, which keeps the colour index valid.
    const int state = image >= 0 && image < 9 ? image / 3 : 0;
    const int direction = image >= 0 && image < 9 ? image % 3 : 0;
    return MakeIcon(
        [state, direction](QPainter& p)
        {
            const QColor color = kStateColors[state];
            p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(color);
            if (direction == 2)
            {
                // into the depth: a dot in a ring
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
                p.setBrush(color);
                p.drawEllipse(QRectF(6, 6, 4, 4));
                return;
            }
            QPainterPath arrow;
            if (direction == 0)
            {
                p.drawLine(QPointF(2.5, 8), QPointF(10, 8));
                arrow.moveTo(14, 8);
                arrow.lineTo(9, 4);
                arrow.lineTo(9, 12);
            }
            else
            {
                p.drawLine(QPointF(8, 2.5), QPointF(8, 10));
                arrow.moveTo(8, 14);
                arrow.lineTo(4, 9);
                arrow.lineTo(12, 9);
            }
            arrow.closeSubpath();
            // The head is only filled; an outline would make it wider than its three corners.
            p.setPen(Qt::NoPen);
            p.drawPath(arrow);
        });
}
