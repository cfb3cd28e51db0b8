// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the timetable and worktable commands share: walking the activity into
// a table builder, and writing the table as the window's export (--csv), as
// its text (default) or as JSON.

#include "cli/commands/loadtree.h"
#include "cli/datanode.h"
#include "cli/dispatcher.h"

#include "activity/timetables/timetablebuilder.h"
#include "activity/walk/actwalker.h"

#include <QCommandLineParser>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace cli {

class Context;

// One activity walked and a builder over it.
struct TableSource
{
    TActWalker walker;
    TTimeTableBuilder builder;
    QString activity; // absolute path
};

// Adds --json, --csv FILE and the argument ACTIVITY.
void declareTableOptions(QCommandLineParser &parser);

// Walks `given` into `source`. False with *exitCode set when it cannot.
bool openTableSource(const Context &context, const QString &given, TableSource &source,
                     int *exitCode);

// A table's JSON: "activity", "service", the `head` fields, then "rows", each
// with the fields `rowKeys` (the record's field names) holding values(i), and
// "cells", the texts the window shows.
DataNode tableJson(const QString &activity, const QString &service,
                   const QList<std::pair<QString, DataNode>> &head, const QStringList &rowKeys,
                   qsizetype rowCount, const std::function<QList<DataNode>(qsizetype)> &values,
                   const std::function<QStringList(qsizetype)> &cells);

// --csv FILE: writes csv(CR LF) and prints nothing; --json: reports json();
// otherwise prints csv(LF) with every line break inside texts as LF too.
// Returns the exit code.
int reportTable(Context &context, const std::function<QString(const QString &lineEnd)> &csv,
                const std::function<DataNode()> &json);

// Makes the table, parse failures on stderr, and reports it as reportTable
// does. ExitProblems when none can be made (make() said why).
template <typename Table>
int makeAndReportTable(Context &context, const std::function<std::optional<Table>()> &make,
                       const std::function<QString(const Table &, const QString &)> &csv,
                       const std::function<DataNode(const Table &)> &json)
{
    std::optional<Table> table;
    {
        const ParseErrorsToStderr reporter;
        table = make();
    }
    if (!table)
        return ExitProblems;
    return reportTable(
        context, [&](const QString &lineEnd) { return csv(*table, lineEnd); },
        [&] { return json(*table); });
}

} // namespace cli
