// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which way a list is sorted by each of its columns. Sorting by a column
// flips that column's direction; a column not sorted yet starts from the
// list's first direction (ascending for most lists, descending where a
// window wants the largest or newest first).

#include <algorithm>
#include <cstddef>
#include <memory>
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

// Sorts `rows` by a figure a window keeps beside them (how many activities
// use each row) as a list sorts by its own columns: `column`'s direction is
// flipped first; rows with equal figures keep their order. Returns whether
// the order is now ascending.
template <typename Row, typename Figure>
bool sortByFigure(std::vector<std::unique_ptr<Row>> &rows, SortState &sort, int column, Figure figure)
{
    const bool asc = sort.flip(column);
    std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
        return asc ? figure(*a) < figure(*b) : figure(*b) < figure(*a);
    });
    return asc;
}
