// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/tableprinter.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// Text placed by its top-left corner, never clipped.
void textAt(QPainter &painter, int x, int y, const QString &text)
{
    // A box 2^20 units square, aligned top-left, puts the text's corner at (x, y) and is far
    // larger than any page, so no text is clipped.
    painter.drawText(QRect(x, y, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace

int paintTable(QPainter &painter, QPagedPaintDevice &device, const TablePrintJob &job)
{
    // Screen pixels become device units, rounded to the nearest; with kx = 6.25, the column gap
    // sx(10) is lround(62.5) = 63.
    const auto sx = [&](double v) { return int(std::lround(job.kx * v)); };
    const auto sy = [&](double v) { return int(std::lround(job.ky * v)); };
    const int margin = 100;
    int pages = 1;
    int y = margin;

    painter.setFont(QFont(QStringLiteral("Tahoma"), 9));
    textAt(painter, margin, y, job.heading);
    textAt(painter, margin, y + sy(30), job.printedAt);
    y += sy(60);

    QFont cellFont(QStringLiteral("Courier New"), 8);
    QFont titleFont = cellFont;
    titleFont.setBold(true);
    // value() gives 0 for a column beyond columnWidths. The width is scaled by the rounded sx(1),
    // so with kx = 6.25 a 100-pixel column is 600 units, not 625.
    const auto columnWidth = [&](int column) {
        return job.columnWidths.value(column) * sx(1);
    };
    const auto titleRow = [&] {
        painter.setFont(titleFont);
        int x = margin;
        for (int c = 0; c < job.titles.size(); ++c) {
            textAt(painter, x, y, job.titles.at(c));
            x += columnWidth(c) + sx(10);
        }
        y += sy(25);
        painter.setFont(cellFont);
    };
    // The titles of the first page come right after the two heading lines; later pages get them
    // from the page-break branch.
    titleRow();

    const int pageHeight = device.height();
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    for (int row = 0; row < job.rowCount; ++row) {
        // Only where a row starts is checked, so a tall row that starts above the bottom margin
        // can run past it.
        if (y > pageHeight - margin) {
            device.newPage();
            ++pages;
            y = margin;
            titleRow();
        }
        const QStringList cells = job.cells(row);
        int x = margin;
        int tallest = 0;
        for (int c = 0; c < cells.size(); ++c) {
            // The height of 2^20 lets wrapped text grow without being clipped. The width is at
            // least 1, so a column of width 0 still gets a box.
            const QRect box(x, y, qMax(1, columnWidth(c)), 1 << 20);
            const QRect used = painter.boundingRect(box, flags, cells.at(c));
            painter.drawText(box, flags, cells.at(c));
            // The row's height is its tallest wrapped cell.
            tallest = qMax(tallest, used.height());
            x += columnWidth(c) + sx(10);
        }
        y += tallest + sy(job.rowGap);
    }
    return pages;
}
