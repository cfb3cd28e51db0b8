// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one rule for sorting a list by its column headers: a click with the
// left button on a column's header sorts by that column; other buttons do
// nothing. `sort` is called with the column; `view` owns the connection.

#include <functional>

class QTableView;

void onHeaderLeftClick(QTableView *view, std::function<void(int column)> sort);
