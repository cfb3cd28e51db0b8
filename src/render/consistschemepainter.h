// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the consist scheme (the cars seen from above and from the side, with
// their masses, names and measures from scale 6.0 up) with QPainter, into a
// window, an image or a PNG file. The arithmetic is in activity/consistscheme.h.
//
// Drawing text needs a QGuiApplication (in a program without windows, one on
// the "offscreen" platform).

#include "activity/consists/consiststat.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <QFont>
#include <QList>
#include <QRect>

class QPainter;

namespace render {

// One text of the scheme as drawn: whole, except a file name wider than its
// car, which is cut with an ellipsis. Sizes wider than their car break into
// two lines and may reach past it, never past the drawing.
struct SchemeLabel
{
    QString text; // as drawn, lines separated by '\n'
    QRect rect;
    QFont font;
    QColor color;
};
QList<SchemeLabel> schemeLabels(const TWagonData &cars, int position, const QColor &background);

// Paints the whole scheme at the zoom position (10..150) onto p, starting at
// (0, 0), on the given background.
void paintConsistScheme(QPainter &p, const TWagonData &cars, int position,
                        const QColor &background);
// The scheme at its full size on the given background.
QImage renderConsistScheme(const TWagonData &cars, int position,
                           const QColor &background = QColor(Qt::white));
// Saves the scheme on white as a PNG file, replacing the file only when the
// whole image was written. On failure returns false and sets *error.
bool saveConsistSchemePng(const TWagonData &cars, int position, const QString &fileName,
                          QString *error = nullptr);

} // namespace render
