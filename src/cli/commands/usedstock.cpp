// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli used-stock [--msts DIR] [--json] CONSIST
//
// The rolling stock one consist uses, as the used-rolling-stock window lists
// it. Formats: README.md, "velnor-cli used-stock".

#include "cli/commands/commands.h"
#include "cli/commands/consistarg.h"
#include "cli/commands/loadtree.h"

#include "cli/datanode.h"

#include "activity/consists/usedts.h"
#include "core/i18n/texttables.h"
#include "core/platform/pathresolver.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addPositionalArgument(QStringLiteral("CONSIST"), sCliUsedStockArgConsist);
}

} // namespace

static int run(Context &context)
{
    QString file, msts;
    // consistArgument fills both the consist file and the installation folder; when it fails, the
    // command exits with a usage error.
    if (!consistArgument(context, context.argument(0), &file, &msts))
        return ExitUsage;
    int code = ExitOk;

    TUsedTSList stock;
    bool parsed = true;
    {
        // The reporter's scope covers both the parse and the stock collection, so parse errors
        // from either go to stderr.
        const ParseErrorsToStderr reporter;
        // The tree is parsed only to confirm the file can be read and is then discarded; on
        // failure, code holds the exit code.
        parsed = loadTree(file, true, &code) != nullptr;
        if (parsed)
            UsedRollingStockOfConsist(file, stock, msts);
    }
    if (!parsed)
        return code;

    DataNode report = DataNode::list().lines();
    bool missing = false;
    for (const TUsedTSData &d : std::as_const(stock)) {
        // Only a path that resolves to a file counts as existing, so a folder or an unresolved
        // path is reported as missing.
        const bool exists = lookupPath(d.FileName).kind == PathKind::File;
        // Every row is still listed; a single missing entry is enough to make the exit code
        // ExitProblems.
        missing = missing || !exists;
        DataNode &row = report.append(DataNode::object());
        row.add(QStringLiteral("DisplayName"), d.DisplayName);
        row.add(QStringLiteral("DisplayDir"), d.DisplayDir);
        row.add(QStringLiteral("FileName"), d.FileName);
        // JSON gets the enum name, while the text shows the element type's display name.
        row.add(QStringLiteral("ElType"),
                d.ElType == etEng ? QStringLiteral("etEng") : QStringLiteral("etWag"))
            .text(elementTypeName(d.ElType));
        // The text column is empty for stock that exists and reads "missing" otherwise.
        row.add(QStringLiteral("exists"), exists)
            .text(exists ? QString() : QStringLiteral("missing"));
    }
    context.report(report);
    return missing ? ExitProblems : ExitOk;
}

const Command usedStockCommand =
    Command(QStringLiteral("used-stock"), consistArity(), declare, run);

} // namespace cli
