// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lists whose rows carry a check mark at the left of their first column (the
// package installer's elements, the debug file picker): which rows a key or a
// click toggles, for the window's event filter on the view and its viewport.

#include <QList>

#include <functional>
#include <optional>

class QTableView;
class QEvent;
class QObject;

namespace checkmarks {

// The check mark's place in a row, from the first column's left edge.
constexpr int Left = 4;
constexpr int Right = 20;

// The rows `event` toggles: Space on `view` toggles the selected rows (and is
// used up even when none is selected); a click on a row's check mark toggles
// that row, or every selected row when it is one of several selected. nullopt
// when the event is none of these and goes on as usual.
std::optional<QList<int>> toggledRows(QTableView *view, QObject *watched, QEvent *event,
                                      const std::function<QList<int>()> &selectedRows);

} // namespace checkmarks
