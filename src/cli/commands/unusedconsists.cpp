// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli unused-consists [--msts DIR] [--json] [--move DIR [--yes]]
//
// The consist files of TRAINS/CONSISTS that no activity of the installation
// uses; with --move they are moved into DIR as the consist manager moves them.
// Formats: README.md, "velnor-cli unused-consists".

#include "cli/commands/commands.h"
#include "cli/commands/loadtree.h"
#include "cli/commands/tablecommand.h"

#include "cli/datanode.h"

#include "activity/consists/consistwalker.h"
#include "core/config/appconfigurator.h"
#include "core/msts/mstsvalues.h"
#include "operations/consists/consistmoves.h"

#include <QDir>

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption({QStringLiteral("move"), sCliUnusedConsistsOptMove, QStringLiteral("DIR")});
}

// --move: what was moved and what was kept, one path per line in text.
int runMove(Context &context, const QString &msts, const QString &target)
{
    TUnusedMoveResult moved;
    {
        const ParseErrorsToStderr reporter;
        moved = MoveUnusedConsists(msts, QDir(target).absolutePath());
    }
    if (!moved.folderRemembered)
        context.note(sCliFolderNotRemembered);
    DataNode report = DataNode::object().lines().keyed();
    report
        .add(QStringLiteral("target"), moved.target.isEmpty() ? DataNode() : DataNode(moved.target))
        .jsonOnly();
    report.add(QStringLiteral("moved"), DataNode::textList(moved.moved).lines())
        .label(QStringLiteral("moved"));
    report.add(QStringLiteral("kept"), DataNode::textList(moved.kept).lines())
        .label(QStringLiteral("kept"));
    context.report(report);
    return moved.kept.isEmpty() ? ExitOk : ExitProblems;
}

// Without --move: the unused consists, one path per line in text.
int runList(Context &context, const QString &msts)
{
    TConsistWalker walker;
    walker.setMstsDir(msts);
    QStringList unused;
    {
        // A scan that cannot read an activity throws rather than call its
        // consists unused.
        const ParseErrorsToStderr reporter;
        unused = walker.GetOrphanedConsists();
    }

    DataNode report = DataNode::object().lines();
    report.add(QStringLiteral("msts"), msts).jsonOnly();
    DataNode &paths = report.add(QStringLiteral("unused"), DataNode::list().lines());
    for (const QString &path : std::as_const(unused))
        paths.append(path);
    context.report(report);
    return ExitOk;
}

} // namespace

static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    if (parser.isSet(QStringLiteral("move")))
        return runMove(context, AppConfig.MSTSDir, parser.value(QStringLiteral("move")));
    return runList(context, AppConfig.MSTSDir);
}

const Command unusedConsistsCommand =
    Command(QStringLiteral("unused-consists"), {0, 0}, declare, run).needingInstallation();

} // namespace cli
