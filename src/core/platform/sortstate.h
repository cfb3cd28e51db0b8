// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which way a list is sorted by each of its columns. Sorting by a column
// flips that column's direction; a column not sorted yet starts from the
// list's first direction (ascending for most lists, descending where a
// window wants the largest or newest first).

#include <cstddef>
#include <vector>

class SortState
{
public:
    explicit SortState(int columns, bool firstAscending = true)
        : m_ascending(std::size_t(columns > 0 ? columns : 0), char(!firstAscending)),
          m_firstAscending(firstAscending)
    {
    }

    // Whether `column` is one of the list's columns.
    bool has(int column) const { return column >= 0 && std::size_t(column) < m_ascending.size(); }
    // Flips `column`'s direction and makes it the sorted column; true when
    // the list is now to be sorted ascending. `column` must be one of the list's.
    bool flip(int column)
    {
        m_column = column;
        char &asc = m_ascending[std::size_t(column)];
        asc = !asc;
        return asc;
    }
    // The direction of `column`'s last sort (before the first: the opposite
    // of the first direction).
    bool ascending(int column) const { return has(column) && m_ascending[std::size_t(column)]; }
    // The column sorted last; -1 before the first sort.
    int column() const { return m_column; }
    // Every column back to its state before the first sort.
    void reset()
    {
        m_ascending.assign(m_ascending.size(), char(!m_firstAscending));
        m_column = -1;
    }

private:
    std::vector<char> m_ascending;
    bool m_firstAscending;
    int m_column = -1;
};
