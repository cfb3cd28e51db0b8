// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table view whose incremental search matches the start of one column's
// text (over the shorter of the two, case ignored), whatever column has the
// focus; typed keys build up while they come quickly, as in the base class.
// A window with its own rule of matching hands over a finder instead: it gets
// the current row (0 without one) and the typed text and returns the row to
// go to, or -1 to stay.

#include <QElapsedTimer>
#include <QTableView>

#include <functional>

class PrefixSearchView : public QTableView
{
public:
    PrefixSearchView(int searchColumn, QWidget *parent = nullptr)
        : QTableView(parent), m_column(searchColumn)
    {
    }
    using Finder = std::function<int(int start, const QString &typed)>;
    PrefixSearchView(Finder finder, QWidget *parent = nullptr)
        : QTableView(parent), m_column(0), m_finder(std::move(finder))
    {
    }

    void keyboardSearch(const QString &search) override;

private:
    int m_column;
    Finder m_finder;
    QString m_typed;
    QElapsedTimer m_timer;
};
