// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/prefixsearchview.h"

#include <QApplication>

void PrefixSearchView::keyboardSearch(const QString &search)
{
    // An empty list returns before the timer is touched, so typed text is not collected.
    if (!model() || model()->rowCount() == 0)
        return;
    // The first key starts the timer and counts as 2^30 ms since the last one, so the typed text
    // is reset. Later keys get the milliseconds since the previous key.
    const qint64 now = m_timer.isValid() ? m_timer.restart() : (m_timer.start(), 1 << 30);
    if (now > QApplication::keyboardInputInterval() || search.isEmpty())
        m_typed.clear();
    m_typed += search;
    const int rows = model()->rowCount();
    // The search starts from the current row, or from row 0 when there is none.
    const int start = currentIndex().isValid() ? currentIndex().row() : 0;
    if (m_finder) {
        const int row = m_finder(start, m_typed);
        if (row >= 0 && row < rows) {
            // A finder's row keeps the current column, while the built-in search moves to the
            // search column.
            const QModelIndex idx = model()->index(row, currentIndex().isValid() ? currentIndex().column() : 0);
            setCurrentIndex(idx);
            scrollTo(idx);
        }
        return;
    }
    // A new first letter moves on; a longer text stays on the row if it still fits.
    const int first = m_typed.size() == 1 ? start + 1 : start;
    for (int k = 0; k < rows; ++k) {
        // The search wraps around. For example, with 5 rows and first = 4 it checks rows 4, 0, 1,
        // 2, 3.
        const int row = (first + k) % rows;
        const QString name = model()->index(row, m_column).data().toString();
        // Only the shorter length is compared. For example, the name "Ab" matches the typed "Abc",
        // and "Abc" matches "Ab".
        const int n = int(qMin(name.size(), m_typed.size()));
        if (QStringView(name).left(n).compare(QStringView(m_typed).left(n), Qt::CaseInsensitive) == 0) {
            const QModelIndex idx = model()->index(row, m_column);
            setCurrentIndex(idx);
            scrollTo(idx);
            return;
        }
    }
}
