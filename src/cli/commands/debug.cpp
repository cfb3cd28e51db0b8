// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli debug hide|mass|restore: hides files from MSTS by renaming them
// to "<name>.abk" and brings them back; prints the report the desktop
// program shows (--json: its parts).

#include "cli/commands/activityarg.h"
#include "cli/commands/commands.h"
#include "cli/datanode.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/platform/pathresolver.h"
#include "operations/debugrename/debugrename.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption({QStringLiteral("groups"), sCliDebugOptGroups, QStringLiteral("LIST")});
    parser.addPositionalArgument(QStringLiteral("ACTION"), sCliDebugArgAction);
    parser.addPositionalArgument(QStringLiteral("ACTIVITY"), sCliDebugArgActivity,
                                 QStringLiteral("[ACTIVITY]"));
}

// "trk,eng" -> the marked groups; false for an unknown name.
bool parseGroups(const QString &list, std::array<bool, DebugGroupCount + 1> *groups, QString *bad)
{
    groups->fill(false);
    for (const QString &raw : list.split(u',', Qt::SkipEmptyParts)) {
        int found = 0;
        for (int g = 1; g <= DebugGroupCount; ++g)
            if (raw.trimmed().compare(debugGroupName(g), Qt::CaseInsensitive) == 0)
                found = g;
        if (!found) {
            *bad = raw;
            return false;
        }
        (*groups)[found] = true;
    }
    return true;
}

const QString &NoAction = sCliDebugArity;

// Text: the report as the desktop program shows it.
DataNode reportData(const TRenameReport &report)
{
    DataNode data = DataNode::object();
    data.add(QStringLiteral("head"), DataNode::textList(report.head));
    data.add(QStringLiteral("renamed"), report.renamed);
    data.add(QStringLiteral("failed"), report.failed);
    data.add(QStringLiteral("seconds"), report.seconds);
    data.add(QStringLiteral("lines"), DataNode::textList(report.lines));
    // Every line of the text ends with a line feed; the formatter ends the last.
    data.text(report.text(QStringLiteral("\n")).chopped(1));
    return data;
}

} // namespace

static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    const QStringList args = context.arguments();
    const QString action = args.first();
    const bool hide = action == QLatin1String("hide");
    if (!hide && action != QLatin1String("mass") && action != QLatin1String("restore"))
        return context.usage(NoAction);
    if (args.size() != (hide ? 2 : 1))
        return context.usage(hide ? sCliDebugHideArity : fmt(sCliDebugTakesNoFile, action));
    if (parser.isSet(QStringLiteral("groups")) && action != QLatin1String("mass"))
        return context.usage(sCliDebugGroupsMass);

    TRenameReport report;
    if (hide) {
        TActWalker walker;
        int exitCode = ExitOk;
        // The engines the activity uses are only known with the rolling-stock check.
        if (walkActivityArgument(context, args[1], walker, &exitCode, {ceTrainset}, true).isEmpty())
            return exitCode;
        report = HideUnusedFiles(walker.mstsDir(), walker);
    } else {
        const QString msts = AppConfig.MSTSDir;
        if (msts.isEmpty() || lookupPath(msts).kind != PathKind::Folder)
            return context.noInstallation();
        if (action == QLatin1String("restore")) {
            report = RestoreRenamedFiles(msts);
        } else {
            std::array<bool, DebugGroupCount + 1> groups;
            groups.fill(true);
            QString bad;
            if (parser.isSet(QStringLiteral("groups")) &&
                !parseGroups(parser.value(QStringLiteral("groups")), &groups, &bad))
                return context.usage(fmt(sCliUnknownGroup, bad));
            std::vector<TDirTreeFile> files = CollectDebugFiles(msts);
            for (TDirTreeFile &f : files)
                f.Checked = groups[f.Group];
            report = RenameMarkedFiles(msts, files);
        }
    }
    context.report(reportData(report));
    return report.failed > 0 ? ExitProblems : ExitOk;
}

const Command debugCommand =
    Command(QStringLiteral("debug"), {1, Arity::Any, &NoAction}, declare, run)
        .unreadableAs(ExitUsage);

} // namespace cli
