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
    parser.setApplicationDescription(QStringLiteral(
        "Lists the consist files directly in TRAINS/CONSISTS that no activity of the\n"
        "installation uses (static consists of an activity have no file and never\n"
        "count). Every activity below ROUTES is walked.\n"
        "With --move DIR they are moved into DIR (after a question that --yes\n"
        "answers); a consist whose name is already in DIR is never overwritten and\n"
        "stays. DIR becomes the starting folder of the next move.\n"
        "Exit 1 when an activity holds a value that must be a number and is not,\n"
        "or when --move kept some consists where they were."));
    addJsonOption(parser);
    parser.addOption({QStringLiteral("move"),
                      QStringLiteral("Move the unused consists into DIR (created when missing)."),
                      QStringLiteral("DIR")});
}

// --move: what was moved and what was kept, one path per line in text.
int runMove(Context &context, const QString &msts, const QString &target)
{
    TUnusedMoveResult moved;
    try {
        const ParseErrorsToStderr reporter;
        moved = MoveUnusedConsists(msts, QDir(target).absolutePath());
    } catch (const EConvertError &e) {
        errLine(QStringLiteral("unused-consists: ") + e.message());
        return ExitProblems;
    }
    DataNode report = DataNode::object().lines().keyed();
    report.add(QStringLiteral("target"), moved.target.isEmpty() ? DataNode() : DataNode(moved.target))
        .jsonOnly();
    report.add(QStringLiteral("moved"), textList(moved.moved).lines()).label(QStringLiteral("moved"));
    report.add(QStringLiteral("kept"), textList(moved.kept).lines()).label(QStringLiteral("kept"));
    context.report(report);
    return moved.kept.isEmpty() ? ExitOk : ExitProblems;
}

int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    if (!parser.positionalArguments().isEmpty()) {
        errLine(QStringLiteral("unused-consists: takes no arguments"));
        err(parser.helpText());
        return ExitUsage;
    }
    const QString msts = AppConfig.MSTSDir;
    if (msts.isEmpty()) {
        errLine(QStringLiteral("unused-consists: no MSTS installation (use --msts DIR)"));
        return ExitUsage;
    }

    if (parser.isSet(QStringLiteral("move")))
        return runMove(context, msts, parser.value(QStringLiteral("move")));

    TConsistWalker walker;
    walker.setMstsDir(msts);
    QStringList unused;
    try {
        const ParseErrorsToStderr reporter;
        unused = walker.GetOrphanedConsists();
    } catch (const EConvertError &e) {
        // A scan that could not read an activity must not call its consists unused.
        errLine(QStringLiteral("unused-consists: ") + e.message());
        return ExitProblems;
    }

    // Text: one path per line.
    DataNode report = DataNode::object().lines();
    report.add(QStringLiteral("msts"), msts).jsonOnly();
    DataNode &paths = report.add(QStringLiteral("unused"), DataNode::list().lines());
    for (const QString &path : std::as_const(unused))
        paths.append(path);
    context.report(report);
    return ExitOk;
}

} // namespace

Command unusedConsistsCommand()
{
    return {QStringLiteral("unused-consists"), QStringLiteral("Consist files that no activity uses"),
            declare, run};
}

} // namespace cli
