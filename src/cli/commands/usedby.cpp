// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli used-by [--msts DIR] [--json] FILE...
//
// The activities that reach each file (or any file under each folder), from
// one walk of every activity. Formats: README.md, "velnor-cli used-by".

#include "cli/commands/commands.h"
#include "cli/commands/usagearg.h"

#include "cli/datanode.h"

#include "core/platform/pathresolver.h"


namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"), sCliUsedByArgFiles,
                                 QStringLiteral("FILE..."));
}

} // namespace

static int run(Context &context)
{
    const std::shared_ptr<const TUsageIndex> index = installationUsage();
    // Text: "FILE<TAB>ACTIVITY" per use, "FILE<TAB>-" for a file none uses.
    DataNode report = DataNode::list().lines();
    for (const QString &given : context.arguments()) {
        const PathLookup found = lookupPath(fromMstsPath(given));
        const QStringList users = found.kind == PathKind::Folder
                                      ? index->activitiesUsingFolder(given)
                                      : index->activitiesUsing(given);
        DataNode &item = report.append(DataNode::object().lines());
        item.add(QStringLiteral("file"), given).jsonOnly();
        item.add(QStringLiteral("activities"), DataNode::textList(users)).jsonOnly();
        DataNode &lines = item.add(QStringLiteral("uses"), DataNode::list().lines()).textOnly();
        for (const QString &activity : users.isEmpty() ? QStringList{QStringLiteral("-")} : users)
            lines.append(DataNode::textList({given, activity}));
    }
    context.report(report);
    return ExitOk;
}

const Command usedByCommand =
    Command(QStringLiteral("used-by"), {1, Arity::Any, &sCliParseArity}, declare, run)
        .needingInstallation();

} // namespace cli
