// velnor-cli syntax [--json] [--ext LIST] PATH...
//
// The syntax check of files and folders, as the report window shows it.
// Formats: README.md, "velnor-cli syntax".

#include "cli/commands/commands.h"
#include "cli/commands/filecheckargs.h"

#include "cli/datanode.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Checks the SIMISA syntax of files, and of every file with a listed extension\n"
        "below the folders given. One line per file: FILE \u2014 RESULT.\n"
        "Exit 1 when a file fails (a file that cannot be read fails), 2 when a path\n"
        "does not exist."));
    declareFileCheckArgs(parser);
}

int run(Context &context)
{
    QStringList paths;
    QStringList extensions;
    if (!fileCheckArgs(context.parser, QStringLiteral("syntax"), &paths, &extensions))
        return ExitUsage;
    const TFileCheckResult checked = CheckPaths(TFileCheckKind::fcSyntax, paths, extensions);
    bool anyFailed = false;
    for (const TSyntaxCheckData &row : checked.rows) {
        anyFailed = anyFailed || !row.IsOK;
        DataNode node = fileCheckRow(row);
        node.add(QStringLiteral("status"), row.FileError ? QStringLiteral("ioError")
                                                     : SIMISAStatusName(row.Status))
            .jsonOnly();
        node.add(QStringLiteral("line"), int(row.LineNo)).jsonOnly();
        node.add(QStringLiteral("col"), int(row.ColNo)).jsonOnly();
        addFileCheckResult(node, row);
        context.reportItem(node);
    }
    return anyFailed ? ExitProblems : ExitOk;
}

} // namespace

Command syntaxCommand()
{
    return {QStringLiteral("syntax"),
            QStringLiteral("Syntax check of files and folders, one row per file"), declare, run};
}

} // namespace cli
