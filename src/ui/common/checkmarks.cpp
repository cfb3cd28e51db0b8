// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/checkmarks.h"

#include <QTableView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace checkmarks {

std::optional<QList<int>> toggledRows(QTableView *view, QObject *watched, QEvent *event,
                                      const std::function<QList<int>()> &selectedRows)
{
    if (watched == view && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space)
        return selectedRows();
    if (watched != view->viewport() || event->type() != QEvent::MouseButtonPress)
        return std::nullopt;
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    const QModelIndex index = view->indexAt(at);
    // Measured from the first column's left edge in viewport coordinates, so the check mark stays
    // hit while scrolled sideways: a click at viewport x 30 with the column at 10 gives 20,
    // outside since Right is exclusive.
    const int x = at.x() - view->columnViewportPosition(0);
    if (!index.isValid() || x < Left || x >= Right)
        return std::nullopt;
    QList<int> rows = selectedRows();
    // A click on an unselected row acts on that row alone, not on the selection.
    if (!rows.contains(index.row()) || rows.size() == 1)
        rows = {index.row()};
    return rows;
}

} // namespace checkmarks
