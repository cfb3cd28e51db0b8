// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/saves/savesimages.h"

#include "ui/common/sharedcolors.h"
#include "operations/saves/savedgames.h"
#include "ui/common/uiicons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace savesimages {

namespace {

using Painting = void (*)(QPainter &p);

// Uses the desktop theme's icon when a theme name is given and the theme has it; otherwise paints
// the picture three times, at 16, 22 and 32 pixels, and adds each pixmap to one icon. A null theme
// skips the lookup.
QIcon drawnIcon(const char *theme, Painting paint)
{
    QIcon result = theme ? QIcon::fromTheme(QLatin1String(theme)) : QIcon();
    if (!result.isNull())
        return result;
    for (int size : {16, 22, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Every painting function draws on a 32-unit grid and this scale fits it to each size. At
        // 16 pixels the factor is 0.5, so a rectangle at (4, 6) sized 24×22 covers pixels 2 to 14
        // across.
        p.scale(size / 32.0, size / 32.0);
        // This outline pen is the default for all pictures; a painting function may replace it.
        p.setPen(QPen(QColor(60, 60, 70), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        paint(p);
        result.addPixmap(pm);
    }
    return result;
}

void month(QPainter &p)
{
    p.setBrush(QColor(250, 250, 245));
    p.drawRect(QRectF(4, 6, 24, 22));
    p.setBrush(QColor(200, 50, 50));
    p.drawRect(QRectF(4, 6, 24, 6));
    // The day cells are filled without an outline. Four columns 5.5 apart from x = 7 end at 7 + 3
    // × 5.5 + 3 = 26.5, inside the page's right edge at 28.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 70));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(7 + col * 5.5, 15 + row * 4.2, 3, 2.5));
}

void saveFile(QPainter &p)
{
    p.setBrush(QColor(250, 250, 245));
    // A page with a folded corner: the edge from (20, 3) to (26, 9) cuts off the top right.
    p.drawPolygon(QPolygonF({{7, 3}, {20, 3}, {26, 9}, {26, 29}, {7, 29}}));
    p.setBrush(QColor(50, 110, 200));
    p.drawRect(QRectF(11, 15, 11, 10));
    p.setBrush(QColor(250, 250, 245));
    p.drawRect(QRectF(13, 15, 7, 4));
}

void folderOpen(QPainter &p)
{
    p.setBrush(QColor(240, 200, 90));
    p.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {15, 11}, {25, 11}, {25, 15}, {3, 15}}));
    p.setBrush(QColor(250, 220, 120));
    p.drawPolygon(QPolygonF({{3, 27}, {8, 15}, {30, 15}, {25, 27}}));
}

void del(QPainter &p)
{
    // Replaces the default pen with a thick red round-capped one; the cross uses no brush.
    p.setPen(QPen(QColor(200, 50, 50), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
}

void broken(QPainter &p)
{
    // Fills with the same colour the models give broken rows, so the command's picture matches
    // what it shows.
    p.setBrush(QColor::fromRgb(clMissingRow));
    p.drawRect(QRectF(4, 6, 24, 20));
    p.setPen(QPen(QColor(200, 50, 50), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 10), QPointF(16, 18));
    p.drawPoint(QPointF(16, 22));
}

void viewTree(QPainter &p)
{
    p.drawLine(QPointF(8, 8), QPointF(8, 24));
    p.drawLine(QPointF(8, 16), QPointF(14, 16));
    p.drawLine(QPointF(8, 24), QPointF(14, 24));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(QRectF(4, 4, 8, 6));
    p.setBrush(QColor(250, 250, 245));
    p.drawRect(QRectF(15, 13, 13, 6));
    p.drawRect(QRectF(15, 21, 13, 6));
}

void viewList(QPainter &p)
{
    p.setBrush(QColor(250, 250, 245));
    for (int y : {5, 13, 21})
        p.drawRect(QRectF(4, y, 24, 6));
}

} // namespace

QIcon icon(int imageIndex)
{
    // The lambda builds the icon for one node image index, and this function's own static hash is
    // the cache handed to uiicons::cached.
    static QHash<int, QIcon> cache;
    return uiicons::cached(cache, imageIndex, [imageIndex] {
        switch (imageIndex) {
        case savedimages::FolderCol: return uiicons::icon(uiicons::OpenFolder);
        case savedimages::FolderExp: return drawnIcon(nullptr, folderOpen);
        case savedimages::Activity: return uiicons::icon(uiicons::Activity);
        case savedimages::Month: return drawnIcon(nullptr, month);
        case savedimages::File: return drawnIcon(nullptr, saveFile);
        // An index with no picture gives a null icon.
        default: return QIcon();
        }
    });
}

QIcon command(Command which)
{
    static QHash<int, QIcon> cache;
    return uiicons::cached(cache, int(which), [which] {
        switch (which) {
        // Only Delete tries a theme icon, edit-delete; the other commands are always drawn.
        case Delete: return drawnIcon("edit-delete", del);
        case ShowBroken: return drawnIcon(nullptr, broken);
        case ViewTree: return drawnIcon(nullptr, viewTree);
        case ViewList: return drawnIcon(nullptr, viewList);
        }
        // Reached only for a value outside the enum, which yields a null icon.
        return QIcon();
    });
}

} // namespace savesimages
