// velnor-cli debug hide|mass|restore: hides files from MSTS by renaming them
// to "<name>.abk" and brings them back; prints the report the desktop
// program shows.

#include "cli/commands/activityarg.h"
#include "cli/commands/commands.h"
#include "cli/output.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/platform/pathresolver.h"
#include "operations/debugrename/debugrename.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "debug hide ACTIVITY: hides every route, activity, path, service, consist and\n"
        "  engine file the activity does not use.\n"
        "debug mass [--groups LIST]: hides every file of the groups (default all:\n"
        "  trk,act,trf,srv,pat,eng,con).\n"
        "debug restore: brings back every hidden (.abk) file.\n"
        "A file is hidden by appending .abk to its name; an existing file is never\n"
        "replaced. The tutorial route is never touched. Prints the report.\n"
        "Exit 1 when a file could not be renamed, 2 for usage or I/O errors."));
    parser.addOption({QStringLiteral("groups"),
                      QStringLiteral("debug mass: comma-separated groups among trk, act, trf, "
                                     "srv, pat, eng, con."),
                      QStringLiteral("LIST")});
    parser.addPositionalArgument(QStringLiteral("ACTION"),
                                 QStringLiteral("hide, mass or restore."));
    parser.addPositionalArgument(QStringLiteral("ACTIVITY"),
                                 QStringLiteral("hide: the activity file (.act)."),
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

int usage(const QCommandLineParser &parser, const QString &why)
{
    errLine(QStringLiteral("debug: ") + why);
    err(parser.helpText());
    return ExitUsage;
}

int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    const QStringList args = parser.positionalArguments();
    const QString action = args.value(0);
    const qsizetype wanted = action == QLatin1String("hide") ? 2 : 1;
    if (action != QLatin1String("hide") && action != QLatin1String("mass") &&
        action != QLatin1String("restore"))
        return usage(parser, QStringLiteral("name an action: hide, mass or restore"));
    if (args.size() != wanted)
        return usage(parser, action == QLatin1String("hide")
                                 ? QStringLiteral("hide takes one activity file")
                                 : action + QStringLiteral(" takes no file"));
    if (parser.isSet(QStringLiteral("groups")) && action != QLatin1String("mass"))
        return usage(parser, QStringLiteral("--groups belongs to mass"));

    TRenameReport report;
    if (action == QLatin1String("hide")) {
        TActWalker walker;
        int exitCode = ExitOk;
        // The engines the activity uses are only known with the rolling-stock check.
        if (walkActivityArgument(QStringLiteral("debug"), args[1], walker, &exitCode,
                                 {ceTrainset}, true)
                .isEmpty())
            return exitCode == ExitProblems ? ExitUsage : exitCode;
        report = HideUnusedFiles(walker.mstsDir(), walker);
    } else {
        const QString msts = AppConfig.MSTSDir;
        if (msts.isEmpty() || lookupPath(msts).kind != PathKind::Folder) {
            errLine(QStringLiteral("debug: no MSTS installation (use --msts DIR)"));
            return ExitUsage;
        }
        if (action == QLatin1String("restore")) {
            report = RestoreRenamedFiles(msts);
        } else {
            std::array<bool, DebugGroupCount + 1> groups;
            groups.fill(true);
            QString bad;
            if (parser.isSet(QStringLiteral("groups")) &&
                !parseGroups(parser.value(QStringLiteral("groups")), &groups, &bad))
                return usage(parser, QStringLiteral("unknown group: ") + bad);
            std::vector<TFileList> files = CollectDebugFiles(msts);
            for (TFileList &f : files)
                f.Checked = groups[f.Group];
            report = RenameMarkedFiles(msts, files);
        }
    }
    out(report.text(QStringLiteral("\n")));
    return report.failed > 0 ? ExitProblems : ExitOk;
}

} // namespace

Command debugCommand()
{
    return {QStringLiteral("debug"),
            QStringLiteral("Hide files from MSTS for debugging an activity, and restore them"),
            declare, run};
}

} // namespace cli
