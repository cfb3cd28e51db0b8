#pragma once
// The sort glyph of a list's column header: shown on `column`, pointing as
// Qt draws the order (an ascending order points up).

#include <QHeaderView>

inline void showSortIndicator(QHeaderView *header, int column, bool ascending)
{
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}
