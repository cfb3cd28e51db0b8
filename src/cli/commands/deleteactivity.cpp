// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli delete-activity [--saves | --keep-saves] [--include-shared] [--trash]
//                            [--dry-run] [--yes] [--json] ACTIVITY
//
// Deletes an activity with its services, traffic, paths and consists as the
// main window's command does, keeping files other activities use unless
// --include-shared. Formats: README.md, "velnor-cli delete-activity".

#include "cli/commands/activityarg.h"
#include "cli/commands/commands.h"
#include "cli/commands/loadtree.h"
#include "cli/datanode.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/msts/mstsvalues.h"
#include "operations/deletion/activitydeletion.h"

namespace cli {

namespace {

const QString Saves = QStringLiteral("saves");
const QString KeepSaves = QStringLiteral("keep-saves");
const QString IncludeShared = QStringLiteral("include-shared");
const QString Trash = QStringLiteral("trash");
const QString DryRun = QStringLiteral("dry-run");
const QString BadArguments =
    QStringLiteral("give one activity; --saves and --keep-saves exclude each other");

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption({Saves, QStringLiteral("Delete the activity's saved games too.")});
    parser.addOption({KeepSaves, QStringLiteral("Keep the saved games (the default).")});
    parser.addOption({IncludeShared, QStringLiteral("Delete files other activities use as well.")});
    parser.addOption({Trash, QStringLiteral("Send the files to the trash.")});
    parser.addOption({DryRun, QStringLiteral("List what would be deleted, delete nothing.")});
    parser.addPositionalArgument(QStringLiteral("activity"), QStringLiteral("The .act file."));
}

} // namespace

static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    if (parser.isSet(Saves) && parser.isSet(KeepSaves))
        return context.usage(BadArguments);
    TActWalker walker;
    int exitCode = ExitOk;
    const QString activity =
        walkActivityArgument(context, context.argument(0), walker, &exitCode, {}, true);
    if (activity.isEmpty())
        return exitCode;

    TActDelPlan plan;
    {
        // Throws when an activity cannot be read: without reading every
        // activity, shared files cannot be told apart.
        const ParseErrorsToStderr reporter;
        plan = PlanActivityDeletion(walker.mstsDir(), walker.Stat().RouteName, activity,
                                    walker.StructPlain(), AppConfig.leaveCon);
    }

    TActDelOptions options;
    // --yes must not answer the shared-file question for the user: no questions then.
    options.ask = AppConfig.askOnDel && !parser.isSet(QStringLiteral("yes"));
    options.toTrash = parser.isSet(Trash) || AppConfig.delToRec;
    options.saves = parser.isSet(Saves) ? SavesChoice::Delete : SavesChoice::Keep;
    options.includeShared = parser.isSet(IncludeShared);
    options.dryRun = parser.isSet(DryRun);
    const TActDelResult done = RunActivityDeletion(walker.mstsDir(), plan, options);

    QStringList sharedGone;
    if (options.includeShared) {
        for (const TSharedFile &s : std::as_const(plan.keptShared))
            sharedGone << s.file;
    }
    DataNode report = DataNode::object().lines().keyed();
    report.add(QStringLiteral("activity"), activity).label(QStringLiteral("activity"));
    DataNode &del = report.add(QStringLiteral("delete"), DataNode::list().lines())
                        .label(QStringLiteral("delete"));
    for (const QString &p : std::as_const(plan.deleteList))
        del.append(p);
    for (const QString &p : std::as_const(sharedGone))
        del.append(p);
    DataNode &kept = report.add(QStringLiteral("keptShared"), DataNode::list().lines())
                         .label(QStringLiteral("keptShared"));
    if (!options.includeShared) {
        for (const TSharedFile &s : std::as_const(plan.keptShared)) {
            DataNode &row = kept.append(DataNode::object());
            row.add(QStringLiteral("file"), s.file);
            DataNode &users = row.add(QStringLiteral("usedBy"), DataNode::list());
            for (const QString &u : s.usedBy)
                users.append(u);
            row.textFields(QStringList{s.file} + s.usedBy);
        }
    }
    DataNode &saves = report.add(QStringLiteral("saves"), DataNode::list().lines())
                          .label(QStringLiteral("saves"));
    if (done.savesDeleted) {
        for (const QString &p : std::as_const(plan.saves))
            saves.append(p);
    }
    DataNode &failed = report.add(QStringLiteral("failed"), DataNode::list().lines())
                           .label(QStringLiteral("failed"));
    for (const QString &f : std::as_const(done.failed)) {
        const qsizetype colon = f.lastIndexOf(QStringLiteral(": "));
        DataNode &row = failed.append(DataNode::object());
        row.add(QStringLiteral("file"), colon < 0 ? f : f.left(colon));
        row.add(QStringLiteral("reason"), colon < 0 ? QString() : f.mid(colon + 2));
        row.text(f);
    }
    context.report(report);
    return done.cancelled || !done.failed.isEmpty() ? ExitProblems : ExitOk;
}

const Command deleteActivityCommand{
    .name = QStringLiteral("delete-activity"),
    .description = QStringLiteral(
        R"(Deletes the activity file and its service, traffic, path and consist files
(consists stay with the "leaveconsists" setting). Files that another
activity uses are kept unless --include-shared; saved games are deleted
only with --saves. Asks on stderr when "askondel" is set, unless --yes.
--trash or the "deltorecycle" setting sends the files to the trash.
Exit 0 when everything listed was deleted, 1 when files could not be
deleted or the question was declined, 2 for usage errors.)"),
    .summary = QStringLiteral("Delete an activity and its own files"),
    .arity = {1, 1, BadArguments},
    .declare = declare,
    .run = run};

} // namespace cli
