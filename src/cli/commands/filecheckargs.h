#pragma once
// What velnor-cli syntax and encoding share: their options, the paths they
// are given and the rows they print.

#include "cli/dispatcher.h"

#include "operations/checks/filecheckrun.h"

namespace cli {

class DataNode;

// --ext LIST, --json and the PATH arguments.
void declareFileCheckArgs(QCommandLineParser &parser);

// The paths on their on-disk spelling (case ignored) and the extensions
// (--ext, else the settings). False, with the reason on stderr, when no path
// is given or one does not exist: the command then returns ExitUsage.
bool fileCheckArgs(const QCommandLineParser &parser, const QString &command, QStringList *paths,
                   QStringList *extensions);

// A row: text "FILE — RESULT", JSON {"file": ..., "ok": ...} and the fields
// the command adds after these.
DataNode fileCheckRow(const TSyntaxCheckData &row);
// The row's result, last in the JSON object as in the text line.
void addFileCheckResult(DataNode &node, const TSyntaxCheckData &row);

} // namespace cli
