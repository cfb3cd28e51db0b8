// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid of every list window: whole rows selected, nothing edited, no
// row headers, rows a line high, the last column taking the spare width
// unless told otherwise, and `menu` (when given) as its context menu.

#include <QAbstractItemView>
#include <QList>

class QAction;
class QTableView;

struct GridOptions
{
    QAbstractItemView::SelectionMode selection = QAbstractItemView::ExtendedSelection;
    // Cells elide what does not fit instead of wrapping it, and the header
    // does not light up under the selection.
    bool oneLine = false;
    bool gridLines = true;
    bool stretchLast = true;
};

void setUpGrid(QTableView *grid, const QList<QAction *> &menu = {}, const GridOptions &options = {});
