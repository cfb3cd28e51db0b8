// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the timetable and work-table windows show, computed from the rows
// on demand, and the semicolon-separated export of a whole table. The windows,
// velnor-cli and the tests share them, so what one shows the others print.

#include "activity/timetables/timetablerecords.h"

#include <QString>
#include <QStringList>

constexpr int TimeTableColumnCount = 10;
constexpr int WorkTableColumnCount = 4;

// Column titles in the active language.
QStringList timeTableTitles();
QStringList workTableTitles();

// The cells of row `row` (0 <= row < table.size()): station, platform,
// arrival, stop, departure, time, distance and speed to the next stop
// (empty on the last row), distance from the start, stop number.
QStringList timeTableCells(const TTimeTableList &table, int row);
// Number, task, result, reversible.
QStringList workTableCells(const TWorkTableList &table, int row);

// The export text: the titles, then every row, fields separated by ";" and
// each line ended by lineEnd. Texts go as they are (no quoting, no escaping).
QString timeTableCsv(const TTimeTableList &table, const QString &lineEnd);
QString workTableCsv(const TWorkTableList &table, const QString &lineEnd);

// Writes the export as the windows do: CR LF line ends, 8-bit text in the
// system code page, replacing the file only when the whole text is written.
// Returns false with *error (the system's reason) when it cannot.
bool writeTableCsv(const QString &fileName, const QString &crlfText, QString *error);
