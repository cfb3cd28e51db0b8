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
    parser.addOption({QStringLiteral("resave"), sCliEncodingOptResave});
    declareFileCheckArgs(parser);
}

} // namespace

static int run(Context &context)
{
    const bool resave = context.parser.isSet(QStringLiteral("resave"));
    TFileCheckResult checked;
    // A missing path ends the command before anything is checked.
    if (!runFileCheck(context.parser, TFileCheckKind::fcEncoding, &checked))
        return ExitUsage;
    TResaveOutcome outcome;
    if (resave) {
        // Only the failing rows are re-saved, and only files under the given roots. Files outside
        // the roots come back as refused.
        outcome = ResaveFailingRows(checked.rows, checked.roots);
        if (!outcome.refused.isEmpty())
            errLine(fmt(sResaveOutside, outcome.refused.join(u'\n')));
        // A non-empty failedFile means re-saving stopped at that file; errorText gives the reason.
        if (!outcome.failedFile.isEmpty())
            context.note(fmt(sCliResaveStopped, outcome.errorText));
    }
    // The exit code comes from the check rows alone: a successful re-save does not turn
    // ExitProblems into ExitOk.
    return reportFileCheckRows(
        context, checked.rows,
        [](DataNode &node, const TSyntaxCheckData &row) {
            // In JSON the encoding is null when the check found none.
            node.add(QStringLiteral("encoding"),
                     row.Encoding ? DataNode(EncodingName(*row.Encoding)) : DataNode())
                .jsonOnly();
        },
        [&](DataNode &node, const TSyntaxCheckData &row) {
            // Without --resave, no re-save fields are added at all.
            if (!resave)
                return;
            const bool done = outcome.resaved.contains(row.FileName);
            const bool refused = outcome.refused.contains(row.FileName);
            node.add(QStringLiteral("resaved"), done).jsonOnly();
            node.add(QStringLiteral("refused"), refused).jsonOnly();
            // In text, only a re-saved file, a refused file or the file where re-saving stopped
            // gets a note. All other rows keep the plain line.
            if (done)
                node.add(QStringLiteral("note"), QStringLiteral("re-saved as UTF-16LE")).textOnly();
            else if (refused || row.FileName == outcome.failedFile)
                node.add(QStringLiteral("note"), QStringLiteral("NOT re-saved")).textOnly();
        });
}

const Command encodingCommand = Command(QStringLiteral("encoding"), fileCheckArity(), declare, run);

} // namespace cli
