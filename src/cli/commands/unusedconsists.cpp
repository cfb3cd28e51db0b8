// velnor-cli unused-consists [--msts DIR] [--json]
//
// The consist files of TRAINS/CONSISTS that no activity of the installation
// uses. Formats: README.md, "velnor-cli unused-consists".

#include "cli/commands/commands.h"
#include "cli/commands/loadtree.h"

#include "cli/datanode.h"

#include "activity/consists/consistwalker.h"
#include "core/config/appconfigurator.h"
#include "core/msts/mstsvalues.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Lists the consist files directly in TRAINS/CONSISTS that no activity of the\n"
        "installation uses (static consists of an activity have no file and never\n"
        "count). Every activity below ROUTES is walked.\n"
        "Exit 1 when an activity holds a value that must be a number and is not."));
    addJsonOption(parser);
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
