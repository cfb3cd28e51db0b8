// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/appicon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace render {

QList<int> appIconSizes()
{
    // One size per hicolor folder, smallest first.
    return {16, 22, 24, 32, 48, 64, 128, 256, 512};
}

QImage renderAppIcon(int size)
{
    // Premultiplied ARGB, filled transparent, so everything outside the rounded tile stays clear.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Designed on a 256 by 256 grid.
    p.scale(size / 256.0, size / 256.0);
    // Below 32 pixels, the sleepers and the white stripe are left out.
    const bool detailed = size >= 32;

    // The tile: night sky over the line.
    QLinearGradient sky(0, 8, 0, 248);
    sky.setColorAt(0, QColor(31, 78, 121));
    sky.setColorAt(1, QColor(20, 44, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);

    // The track running towards the viewer.
    if (detailed) {
        p.setBrush(QColor(120, 84, 52));
        for (int i = 0; i < 4; ++i) {
            // Each sleeper lies 14 units lower and 28 units wider than the one before. Row 0 is
            // 104 wide at y 188, and row 3 is 188 wide at y 230, so the track seems to come
            // closer.
            const qreal y = 188 + i * 14;
            const qreal half = 52 + i * 14;
            p.drawRect(QRectF(128 - half, y, 2 * half, 6));
        }
    }
    p.setBrush(QColor(200, 205, 212));
    // Each rail narrows from 14 units at the bottom to 8 at the top, and the two rails lean
    // towards each other as they rise.
    p.drawPolygon(QPolygonF({QPointF(100, 176), QPointF(108, 176), QPointF(78, 244),
                             QPointF(64, 244)}));
    p.drawPolygon(QPolygonF({QPointF(148, 176), QPointF(156, 176), QPointF(192, 244),
                             QPointF(178, 244)}));

    // The locomotive seen from the front.
    QPainterPath body;
    body.moveTo(70, 184);
    body.lineTo(70, 92);
    // Two quadratic curves form the rounded roof, meeting at the centre line x 128 at height 48.
    body.quadTo(70, 52, 128, 48);
    body.quadTo(186, 52, 186, 92);
    body.lineTo(186, 184);
    body.closeSubpath();
    p.setBrush(QColor(200, 30, 36));
    p.drawPath(body);
    p.setBrush(QColor(170, 215, 245));
    p.drawRoundedRect(QRectF(86, 78, 84, 40), 8, 8);
    if (detailed) {
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(QRectF(70, 136, 116, 10));
    }
    p.setBrush(QColor(255, 220, 90));
    p.drawEllipse(QPointF(96, 162), 11, 11);
    p.drawEllipse(QPointF(160, 162), 11, 11);

    // The mark of a checked activity.
    p.setBrush(QColor(0, 150, 70));
    // The white ring outlines the badge, which overlaps the tile's lower right corner.
    p.setPen(QPen(QColor(255, 255, 255), 8));
    p.drawEllipse(QPointF(196, 196), 44, 44);
    // Round caps and joins keep the tick's ends smooth at small scales.
    p.setPen(QPen(QColor(255, 255, 255), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(174, 196), QPointF(190, 212), QPointF(218, 180)}));
    // Painting is ended before the image is returned.
    p.end();
    return image;
}

} // namespace render
