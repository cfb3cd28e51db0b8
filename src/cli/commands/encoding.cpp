// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli encoding [--json] [--ext LIST] [--resave] PATH...
//
// The encoding check of files and folders, as the report window shows it, and
// its re-save as UTF-16. Formats: README.md, "velnor-cli encoding".

#include "cli/commands/commands.h"
#include "cli/commands/filecheckcommand.h"

#include "cli/datanode.h"

#include "core/i18n/messages.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("resave"),
                      QStringLiteral("Re-save the failing files as UTF-16LE with a byte-order "
                                     "mark and CR LF line ends.")});
    declareFileCheckArgs(parser);
}

} // namespace

static int run(Context &context)
{
    const bool resave = context.parser.isSet(QStringLiteral("resave"));
    TFileCheckResult checked;
    if (!runFileCheck(context.parser, TFileCheckKind::fcEncoding, &checked))
        return ExitUsage;
    TResaveOutcome outcome;
    if (resave) {
        outcome = ResaveFailingRows(checked.rows, checked.roots);
        if (!outcome.refused.isEmpty())
            errLine(fmt(sResaveOutside, outcome.refused.join(u'\n')));
        if (!outcome.failedFile.isEmpty())
            context.note(QStringLiteral("re-save stopped: ") + outcome.errorText);
    }
    return reportFileCheckRows(
        context, checked.rows,
        [](DataNode &node, const TSyntaxCheckData &row) {
            node.add(QStringLiteral("encoding"),
                     row.Encoding ? DataNode(EncodingName(*row.Encoding)) : DataNode())
                .jsonOnly();
        },
        [&](DataNode &node, const TSyntaxCheckData &row) {
            if (!resave)
                return;
            const bool done = outcome.resaved.contains(row.FileName);
            const bool refused = outcome.refused.contains(row.FileName);
            node.add(QStringLiteral("resaved"), done).jsonOnly();
            node.add(QStringLiteral("refused"), refused).jsonOnly();
            if (done)
                node.add(QStringLiteral("note"), QStringLiteral("re-saved as UTF-16LE")).textOnly();
            else if (refused || row.FileName == outcome.failedFile)
                node.add(QStringLiteral("note"), QStringLiteral("NOT re-saved")).textOnly();
        });
}

const Command encodingCommand{
    .name = QStringLiteral("encoding"),
    .description = QStringLiteral(
        R"(Tells the text encoding of every file that parses (files that do not parse
are left out); only UTF-16LE is OK. One line per file: FILE — RESULT.
--resave rewrites the failing files as UTF-16LE, stopping at the first that
cannot be written; a file that a link leads out of the PATH given is left
alone.
Exit 1 when a file fails (also when it was re-saved; a file that cannot be
read fails), 2 when a path does not exist.)"),
    .summary = QStringLiteral("Encoding check of files and folders; re-save as UTF-16LE"),
    .arity = fileCheckArity(),
    .declare = declare,
    .run = run};

} // namespace cli
