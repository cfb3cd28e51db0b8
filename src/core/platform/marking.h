// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The marks of a list whose rows carry a check mark (the package installer's
// entries, the directory-tree picker's files): the five marking commands and
// the toggle of a click, over the window's list without widgets. A list
// gives how to read and set an item's mark; setting may refuse (a refused
// package entry never gets marked).

#include <QList>

enum class MarkOperation { MarkAll, UnmarkAll, InvertAll, MarkSelected, UnmarkSelected };

namespace marking {

template <typename T>
T &item(T &x) { return x; }
template <typename T>
T &item(T *x) { return *x; }

// Applies `operation` to every item of `items` (the ...All ones) or to the
// items at `rows` (the ...Selected ones; rows outside the list are skipped).
template <typename List, typename Marked, typename SetMark>
void apply(List &items, MarkOperation operation, const QList<int> &rows, Marked marked, SetMark setMark)
{
    switch (operation) {
    case MarkOperation::MarkAll:
    case MarkOperation::UnmarkAll:
    case MarkOperation::InvertAll:
        for (auto &x : items) {
            auto &i = item(x);
            setMark(i, operation == MarkOperation::MarkAll
                           || (operation == MarkOperation::InvertAll && !marked(i)));
        }
        break;
    case MarkOperation::MarkSelected:
    case MarkOperation::UnmarkSelected:
        for (int row : rows) {
            if (row >= 0 && row < int(items.size()))
                setMark(item(items[row]), operation == MarkOperation::MarkSelected);
        }
        break;
    }
}

// Inverts the marks of the items at `rows`.
template <typename List, typename Marked, typename SetMark>
void toggle(List &items, const QList<int> &rows, Marked marked, SetMark setMark)
{
    for (int row : rows) {
        if (row >= 0 && row < int(items.size())) {
            auto &i = item(items[row]);
            setMark(i, !marked(i));
        }
    }
}

} // namespace marking
