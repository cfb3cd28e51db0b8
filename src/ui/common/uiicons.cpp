// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/uiicons.h"

#include <QHash>
#include <QPainter>
#include <QPolygonF>
#include <QPixmap>

namespace uiicons {
namespace {

// One theme icon name per Id; ids without one are always drawn.
struct Def
{
    const char *theme; // freedesktop icon name, or nullptr
};

// Some ids share a theme name: CopyList and CopyTree both use edit-copy, and Open and OpenFile
// both use document-open.
Def definition(Id id)
{
    switch (id) {
    case Open: return {"document-open"};
    case Refresh: return {"view-refresh"};
    case CopyList: return {"edit-copy"};
    case CopyTree: return {"edit-copy"};
    case OpenFolder: return {"folder-open"};
    case Folder: return {"folder"};
    case OpenFile: return {"document-open"};
    case Save: return {"document-save-as"};
    case About: return {"help-about"};
    case Exit: return {"application-exit"};
    case OnlineLookup: return {"web-browser"};
    case Zoom: return {"zoom-in"};
    case Print: return {"document-print"};
    case Preferences: return {"preferences-system"};
    case DeleteActivity: return {"edit-delete"};
    case Package: return {"package-x-generic"};
    case Install: return {"system-software-install"};
    // Present, Absent, Unparsed, Activity and the other ids without a case here get nullptr, so
    // icon() skips the theme and draws them.
    default: return {nullptr};
    }
}

// Our own pictures: plain shapes, readable at 16 pixels.
QPixmap drawn(Id id, int size)
{
    // The pixmap starts transparent, so whatever the figure leaves unpainted shows the background
    // of the menu or row.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Every figure is laid out on a 32 by 32 grid. At 16 pixels one unit is half a pixel, so the
    // default pen of width 2 comes out 1 pixel wide.
    p.scale(size / 32.0, size / 32.0);
    const QColor ink(60, 60, 70);
    const QColor blue(50, 110, 200);
    const QColor green(40, 150, 60);
    const QColor red(200, 50, 50);
    const QColor paper(250, 250, 245);
    // This is the outline pen for filled shapes until stroke() or setPen() replaces it. The
    // painter keeps the last pen, so a case that changes it does so for the rest of that figure.
    QPen pen(ink, 2);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);

    // A page with its top-right corner cut from (20,3) to (26,9). The polyline draws the fold over
    // that corner.
    auto sheet = [&](const QColor &fill) {
        p.setBrush(fill);
        p.drawPolygon(QPolygonF({{7, 3}, {20, 3}, {26, 9}, {26, 29}, {7, 29}}));
        p.drawPolyline(QPolygonF({{20, 3}, {20, 9}, {26, 9}}));
    };
    // The tab runs from x 3 to 12 and slopes down to the body at y 11.
    auto folder = [&]() {
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {15, 11}, {29, 11}, {29, 27}, {3, 27}}));
    };
    // A rounded body with two windows and two wheels under it; only the body colour differs
    // between its uses.
    auto train = [&](const QColor &body) {
        p.setBrush(body);
        p.drawRoundedRect(QRectF(3, 10, 26, 13), 3, 3);
        p.setBrush(paper);
        p.drawRect(QRectF(7, 13, 5, 4));
        p.drawRect(QRectF(15, 13, 5, 4));
        p.setBrush(ink);
        p.drawEllipse(QPointF(9, 25), 2.5, 2.5);
        p.drawEllipse(QPointF(23, 25), 2.5, 2.5);
    };
    // A round-capped line of the given colour and width, as most figures are drawn.
    auto stroke = [&](const QColor &colour, qreal width) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
    // Draws `n` rules 5 units apart, each ending at x 22. For example, lines(11, 14, 3) draws them
    // at y 14, 19 and 24.
    auto lines = [&](int x0, int y0, int n) {
        for (int i = 0; i < n; ++i)
            p.drawLine(QPointF(x0, y0 + i * 5), QPointF(22, y0 + i * 5));
    };

    switch (id) {
    case Present:
        stroke(green, 4);
        p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
        break;
    case Absent:
        stroke(red, 4);
        p.drawLines({QLineF(8, 8, 24, 24), QLineF(24, 8, 8, 24)});
        break;
    case Unparsed: // a warning sign: there, but not readable
        p.setBrush(QColor(245, 190, 40));
        p.drawPolygon(QPolygonF({{16, 4}, {29, 27}, {3, 27}}));
        stroke(ink, 3);
        p.drawLine(QPointF(16, 11), QPointF(16, 19));
        p.drawPoint(QPointF(16, 23.5));
        break;
    case CheckActivity:
        sheet(paper);
        stroke(green, 3);
        p.drawPolyline(QPolygonF({QPointF(10, 18), QPointF(15, 23), QPointF(23, 12)}));
        break;
    case Activity:
        sheet(QColor(255, 248, 220));
        p.setPen(QPen(blue, 2));
        lines(11, 14, 3);
        break;
    case ActivityStat:
        p.setBrush(paper);
        p.drawRect(QRectF(4, 4, 24, 24));
        p.setBrush(blue);
        p.drawRect(QRectF(8, 17, 4, 8));
        p.drawRect(QRectF(14, 11, 4, 14));
        p.drawRect(QRectF(20, 14, 4, 11));
        break;
    case ConsistStat:
        train(QColor(160, 225, 255));
        break;
    case Scheme:
        train(QColor(215, 0, 0));
        break;
    case OnlineLookup:
        p.setBrush(QColor(200, 225, 250));
        p.drawEllipse(QPointF(16, 16), 12, 12);
        p.drawEllipse(QPointF(16, 16), 5, 12);
        p.drawLine(QPointF(4, 16), QPointF(28, 16));
        break;
    case Refresh:
        stroke(blue, 3);
        // Qt counts arc angles in sixteenths of a degree. Starting at 60 degrees and spanning 280
        // leaves an 80-degree gap at the upper right, where the arrowhead drawn next sits.
        p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 280 * 16);
        p.setBrush(blue);
        p.drawPolygon(QPolygonF({QPointF(22, 2), QPointF(24, 11), QPointF(15, 9)}));
        break;
    case CopyList:
    case CopyTree:
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(QRectF(4, 4, 16, 20));
        p.setBrush(paper);
        p.drawRect(QRectF(11, 9, 16, 20));
        p.drawLine(QPointF(14, 15), QPointF(24, 15));
        p.drawLine(QPointF(14, 20), QPointF(24, 20));
        p.drawLine(QPointF(14, 25), QPointF(21, 25));
        break;
    case OpenFolder:
    case Folder:
        folder();
        break;
    case Open: // a file, as "Open file" says
    case OpenFile:
        sheet(paper);
        break;
    case RollingStock:
        train(QColor(90, 170, 90));
        break;
    case Expand:
    case Collapse:
        p.setBrush(paper);
        p.drawRect(QRectF(5, 5, 22, 22));
        p.setPen(QPen(ink, 3));
        p.drawLine(QPointF(10, 16), QPointF(22, 16));
        // Expand and Collapse share the box and the horizontal bar. Only Expand adds the vertical
        // bar, which turns the minus into a plus.
        if (id == Expand)
            p.drawLine(QPointF(16, 10), QPointF(16, 22));
        break;
    case Format:
        p.setPen(QPen(ink, 2.5));
        p.drawLine(QPointF(4, 7), QPointF(22, 7));
        p.drawLine(QPointF(10, 13), QPointF(28, 13));
        p.drawLine(QPointF(10, 19), QPointF(26, 19));
        p.drawLine(QPointF(4, 25), QPointF(14, 25));
        break;
    case Save:
        p.setBrush(blue);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(paper);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.drawRect(QRectF(8, 18, 16, 10));
        break;
    case Wrap:
        stroke(ink, 2.5);
        p.drawLine(QPointF(4, 8), QPointF(26, 8));
        // The right half of a circle of radius 5 centred at (23,13) runs from y 18 up to y 8. It
        // turns the top line back into the line at y 18.
        p.drawArc(QRectF(18, 8, 10, 10), -90 * 16, 180 * 16);
        p.drawLine(QPointF(23, 18), QPointF(12, 18));
        p.drawLine(QPointF(4, 26), QPointF(18, 26));
        break;
    case Zoom:
        p.setBrush(paper);
        p.drawEllipse(QPointF(13, 13), 8, 8);
        stroke(ink, 4);
        p.drawLine(QPointF(19, 19), QPointF(27, 27));
        break;
    case Legend:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(215, 0, 0));
        p.drawRect(QRectF(4, 5, 8, 6));
        p.setBrush(QColor(245, 165, 65));
        p.drawRect(QRectF(4, 13, 8, 6));
        p.setBrush(QColor(60, 145, 250));
        p.drawRect(QRectF(4, 21, 8, 6));
        p.setPen(QPen(ink, 2));
        // The three swatches span y 5–11, 13–19 and 21–27, so the lines at 8, 16 and 24 run
        // through their middles.
        for (int y : {8, 16, 24})
            p.drawLine(QPointF(15, y), QPointF(28, y));
        break;
    case About:
        p.setBrush(blue);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 9), 2.2, 2.2);
        p.drawRect(QRectF(14, 13, 4, 11));
        break;
    case Exit:
        p.setBrush(paper);
        p.drawRect(QRectF(5, 4, 14, 24));
        stroke(red, 3);
        p.drawLine(QPointF(14, 16), QPointF(28, 16));
        p.drawLine(QPointF(23, 11), QPointF(28, 16));
        p.drawLine(QPointF(23, 21), QPointF(28, 16));
        break;
    case Language:
        p.setBrush(QColor(200, 225, 250));
        p.drawRoundedRect(QRectF(3, 5, 26, 18), 3, 3);
        p.setFont(QFont(QStringLiteral("Sans"), 9, QFont::Bold));
        // The point size is in grid units, since the painter is scaled, so the text shrinks with
        // the icon. It is centred in the rounded box's rectangle.
        p.drawText(QRectF(3, 5, 26, 18), Qt::AlignCenter, QStringLiteral("A\u042f"));
        break;
    case TimeTable:
        p.setBrush(paper);
        p.drawEllipse(QPointF(16, 16), 12, 12);
        stroke(blue, 2.5);
        p.drawLines({QLineF(16, 16, 16, 8), QLineF(16, 16, 22, 19)});
        break;
    case WorkTable:
        sheet(paper);
        stroke(green, 2);
        for (int y : {12, 19}) {
            p.drawPolyline(QPolygonF({QPointF(9, y), QPointF(11, y + 2), QPointF(14, y - 2)}));
            p.drawLine(QPointF(16, y), QPointF(22, y));
        }
        break;
    case Print:
        p.setBrush(paper);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(200, 200, 200));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(paper);
        p.drawRect(QRectF(9, 19, 14, 10));
        break;
    case Preferences:
        // Three sliders.
        for (int i = 0; i < 3; ++i) {
            // The rows sit at y 8, 16 and 24.
            const qreal y = 8 + i * 8;
            p.drawLine(QPointF(4, y), QPointF(28, y));
            p.setBrush(blue);
            // The knob x is 8 for row 0, 18 for row 1 and 12 for row 2, so the three knobs stand
            // at different places along their lines.
            p.drawRect(QRectF(i == 1 ? 18 : (i == 0 ? 8 : 12), y - 3, 6, 6));
        }
        break;
    case DeleteActivity:
        sheet(QColor(255, 248, 220));
        stroke(red, 3.5);
        p.drawLine(QPointF(11, 13), QPointF(22, 24));
        p.drawLine(QPointF(22, 13), QPointF(11, 24));
        break;
    case Package:
    case Install:
        p.setBrush(QColor(215, 170, 110));
        // A box seen from above one corner. The polyline and the line below draw its top edges and
        // its front vertical edge.
        p.drawPolygon(QPolygonF({{4, 11}, {16, 6}, {28, 11}, {28, 25}, {16, 30}, {4, 25}}));
        p.drawPolyline(QPolygonF({{4, 11}, {16, 16}, {28, 11}}));
        p.drawLine(QPointF(16, 16), QPointF(16, 30));
        p.setPen(QPen(blue, 2.5));
        p.drawLine(QPointF(10, 8.5), QPointF(22, 13.5));
        // Package and Install share the box and its blue band; only Install adds the arrow.
        if (id == Install) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 160, 60));
            // The arrow has no outline and points down, with its tip at (23,16) on the box's top.
            p.drawPolygon(QPolygonF({{19, 0}, {27, 0}, {27, 8}, {31, 8}, {23, 16}, {15, 8}, {19, 8}}));
        }
        break;
    }
    return pm;
}

} // namespace

// `make` runs only when `key` is missing from `cache`, so each key is made once per cache. Later
// calls return the stored icon.
QIcon cached(QHash<int, QIcon> &cache, int key, const std::function<QIcon()> &make)
{
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, make());
    return *it;
}

QIcon icon(Id id)
{
    // One cache for the whole run, keyed by the Id's number.
    static QHash<int, QIcon> cache;
    return cached(cache, int(id), [id] {
        QIcon result;
        const Def def = definition(id);
        // QIcon::fromTheme() gives a null icon when the theme has no such name, and that leads to
        // the drawn fallback below.
        if (def.theme)
            result = QIcon::fromTheme(QLatin1String(def.theme));
        if (result.isNull()) {
            // Three sizes are drawn so QIcon can pick the nearest pixmap for menus, toolbars and
            // larger rows instead of scaling one.
            for (int size : {16, 22, 32})
                result.addPixmap(drawn(id, size));
        }
        return result;
    });
}

} // namespace uiicons
