// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sort glyph of a list's column header, shown on `column` for the order
// the list now has. Qt's header draws it as it draws every sorted header:
// an ascending order with the glyph pointing down, a descending one up.

#include <QHeaderView>

inline void showSortIndicator(QHeaderView *header, int column, bool ascending)
{
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}
