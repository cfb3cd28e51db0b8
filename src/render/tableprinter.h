// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed page layout of the timetable and work-table windows, on any
// paged device (a printer, or a PDF writer in the tests): two heading lines,
// the column titles repeated at the top of every page, then the rows with
// every cell wrapped at word boundaries within its column.
//
// Positions are in device units: the layout keeps a margin of 100 units and
// scales the grid's screen widths by the device's resolution over the
// screen's (kx, ky).

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class QPainter;

struct TablePrintJob
{
    QString heading;   // the caption, the activity and the route
    QString printedAt; // when it was printed
    QStringList titles;
    QList<int> columnWidths; // the grid's widths in screen pixels
    int rowCount = 0;
    std::function<QStringList(int row)> cells;
    int rowGap = 5; // below each row, times ky
    double kx = 1.0; // device dots per screen pixel, across
    double ky = 1.0; // and down
};

// Paints the job with `painter`, already active on `device`, starting new
// pages as needed. Returns the number of pages used.
int paintTable(QPainter &painter, QPagedPaintDevice &device, const TablePrintJob &job);
