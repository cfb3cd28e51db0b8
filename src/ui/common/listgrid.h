// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid of every list window: whole rows selected, nothing edited, no
// row headers, rows a line high, the last column taking the spare width
// unless told otherwise, and `menu` (when given) as its context menu.
//
// Its columns follow one rule in every window: a column is never narrower
// than its title (checked when the window is first shown and whenever the
// titles change, so in every language), and widths the user drags are kept
// in section "columns" of the settings under "<window>.<grid>" (the object
// names) and given back the next time that window opens.

#include <QAbstractItemView>
#include <QList>

class QAction;
class QTableView;
class QTreeView;

struct GridOptions
{
    QAbstractItemView::SelectionMode selection = QAbstractItemView::ExtendedSelection;
    // Cells elide what does not fit instead of wrapping it, and the header
    // does not light up under the selection.
    bool oneLine = false;
    bool gridLines = true;
    bool stretchLast = true;
    // Columns also widen to their content (file names) whenever the rows
    // change, up to half the grid's width, until the user sets a width.
    bool fitContents = false;
};

void setUpGrid(QTableView *grid, const QList<QAction *> &menu = {}, const GridOptions &options = {});
// The same column rule for a tree whose set-up is its own.
void keepColumnsFitting(QTreeView *tree);
