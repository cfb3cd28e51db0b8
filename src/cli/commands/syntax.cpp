// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli syntax [--json] [--ext LIST] PATH...
//
// The syntax check of files and folders, as the report window shows it.
// Formats: README.md, "velnor-cli syntax".

#include "cli/commands/commands.h"
#include "cli/commands/filecheckcommand.h"

#include "cli/datanode.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    declareFileCheckArgs(parser);
}

} // namespace

static int run(Context &context)
{
    TFileCheckResult checked;
    if (!runFileCheck(context.parser, TFileCheckKind::fcSyntax, &checked))
        return ExitUsage;
    return reportFileCheckRows(
        context, checked.rows, [](DataNode &node, const TSyntaxCheckData &row) {
            node.add(QStringLiteral("status"),
                     row.FileError ? QStringLiteral("ioError") : SIMISAStatusName(row.Status))
                .jsonOnly();
            node.add(QStringLiteral("line"), int(row.LineNo)).jsonOnly();
            node.add(QStringLiteral("col"), int(row.ColNo)).jsonOnly();
        });
}

const Command syntaxCommand = Command(QStringLiteral("syntax"), fileCheckArity(), declare, run);

} // namespace cli
