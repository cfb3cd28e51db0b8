// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What velnor-cli syntax and encoding share: their options and paths, the
// check itself and the rows they print.

#include "cli/dispatcher.h"

#include "operations/checks/filecheckrun.h"

#include <functional>

namespace cli {

class DataNode;

// --ext LIST, --json and the PATH arguments, and how many they are.
void declareFileCheckArgs(QCommandLineParser &parser);
Arity fileCheckArity();

// Checks the PATH arguments (on their on-disk spelling, case ignored) for the
// extensions of --ext, else of the settings. False, with the reason on
// stderr, when a path does not exist: the command then returns ExitUsage
// without checking anything.
bool runFileCheck(const QCommandLineParser &parser, TFileCheckKind kind, TFileCheckResult *checked);

// Prints the rows: text "FILE — RESULT", JSON {"file", "ok", <middle>,
// "result", <after>}; `middle` and `after` add the command's own fields.
// Returns ExitProblems when a row failed, else ExitOk.
using RowFields = std::function<void(DataNode &node, const TSyntaxCheckData &row)>;
int reportFileCheckRows(Context &context, const TSyntaxCheckList &rows, const RowFields &middle,
                        const RowFields &after = {});

} // namespace cli
