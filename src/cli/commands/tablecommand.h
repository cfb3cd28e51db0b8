// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the timetable and worktable commands share: walking the activity into
// a table builder, and writing the table as the window's export (--csv), as
// its text (default) or as JSON.

#include "activity/timetables/timetablebuilder.h"
#include "activity/walk/actwalker.h"

#include <QCommandLineParser>
#include <QString>

#include <functional>

namespace cli {

class Context;
class DataNode;

// One activity walked and a builder over it.
struct TableSource
{
    TActWalker walker;
    TTimeTableBuilder builder;
    QString activity; // absolute path
};

// Adds --json and --csv FILE.
void declareTableOptions(QCommandLineParser &parser);

// Walks `given` into `source`. False with *exitCode set when it cannot.
bool openTableSource(const Context &context, const QString &given, TableSource &source,
                     int *exitCode);

// --csv FILE: writes csv(CR LF) and prints nothing; --json: reports json();
// otherwise prints csv(LF) with every line break inside texts as LF too.
// Returns the exit code.
int reportTable(Context &context, const std::function<QString(const QString &lineEnd)> &csv,
                const std::function<DataNode()> &json);

} // namespace cli
