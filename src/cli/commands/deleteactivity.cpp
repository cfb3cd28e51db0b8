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
#include "core/i18n/messages.h"
#include "core/msts/mstsvalues.h"
#include "operations/deletion/activitydeletion.h"

#include <QDir>

namespace cli {

namespace {

// The option names are kept here so that declare() and run() use the same spelling.
const QString Saves = QStringLiteral("saves");
const QString KeepSaves = QStringLiteral("keep-saves");
const QString IncludeShared = QStringLiteral("include-shared");
const QString Trash = QStringLiteral("trash");
const QString DryRun = QStringLiteral("dry-run");
const QString &BadArguments = sCliDeleteActivityArity;

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption({Saves, sCliDeleteActivityOptSaves});
    parser.addOption({KeepSaves, sCliDeleteActivityOptKeepSaves});
    parser.addOption({IncludeShared, sCliDeleteActivityOptIncludeShared});
    parser.addOption({Trash, sCliDeleteActivityOptTrash});
    parser.addOption({DryRun, sCliDeleteActivityOptDryRun});
    parser.addPositionalArgument(QStringLiteral("activity"), sCliDeleteActivityArgActivity);
}

} // namespace

static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    // --saves and --keep-saves exclude each other. With neither given, saves are kept.
    if (parser.isSet(Saves) && parser.isSet(KeepSaves))
        return context.usage(BadArguments);
    TActWalker walker;
    int exitCode = ExitOk;
    // An empty name means the activity could not be found or walked. exitCode then holds the code
    // to return.
    const QString activity =
        walkActivityArgument(context, context.argument(0), walker, &exitCode, {}, true);
    if (activity.isEmpty())
        return exitCode;

    TActDelPlan plan;
    {
        // Throws when an activity cannot be read: without reading every
        // activity, shared files cannot be told apart.
        const ParseErrorsToStderr reporter;
        // The plan is built while the reporter lives, so parse errors met while reading the other
        // activities go to stderr, one line each.
        plan = PlanActivityDeletion(walker.mstsDir(), walker.Stat().RouteName, activity,
                                    walker.StructPlain(), AppConfig.leaveCon);
    }

    TActDelOptions options;
    // --yes must not answer the shared-file question for the user: no questions
    // then; a dry run changes nothing, so it asks nothing either.
    options.ask =
        AppConfig.askOnDel && !parser.isSet(QStringLiteral("yes")) && !parser.isSet(DryRun);
    // The settings can send deleted files to the trash even without --trash; the flag can only
    // turn this on, never off.
    options.toTrash = parser.isSet(Trash) || AppConfig.delToRec;
    options.saves = parser.isSet(Saves) ? SavesChoice::Delete : SavesChoice::Keep;
    options.includeShared = parser.isSet(IncludeShared);
    options.dryRun = parser.isSet(DryRun);
    const TActDelResult done = RunActivityDeletion(walker.mstsDir(), plan, options);

    QStringList sharedGone;
    // With --include-shared, the files other activities use are reported under "delete" after the
    // plan's own list, and keptShared stays empty.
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
            // Text: the shared file, followed by the activities that use it.
            row.textFields(QStringList{s.file} + s.usedBy);
        }
    }
    DataNode &saves = report.add(QStringLiteral("saves"), DataNode::list().lines())
                          .label(QStringLiteral("saves"));
    // Saves are listed only when the run reports that it deleted them, not merely because --saves
    // was given.
    if (done.savesDeleted) {
        for (const QString &p : std::as_const(plan.saves))
            saves.append(p);
    }
    DataNode &failed = report.add(QStringLiteral("failed"), DataNode::list().lines())
                           .label(QStringLiteral("failed"));
    for (const QString &f : std::as_const(done.failed)) {
        // A failure reads "FILE: REASON" and is split at the last ": ". "a/b.con: Access denied"
        // gives file "a/b.con" and reason "Access denied". Without ": ", the whole text is the
        // file and the reason is empty.
        const qsizetype colon = f.lastIndexOf(QStringLiteral(": "));
        DataNode &row = failed.append(DataNode::object());
        row.add(QStringLiteral("file"), colon < 0 ? f : f.left(colon));
        row.add(QStringLiteral("reason"), colon < 0 ? QString() : f.mid(colon + 2));
        row.text(f);
    }
    context.report(report);
    // Activities that could not be read are noted after the report, with native separators.
    for (const QString &other : std::as_const(plan.unreadable))
        context.note(fmt(sActDelUnreadable, QDir::toNativeSeparators(other)));
    // A cancel, a failed file or an unreadable activity gives ExitProblems. A dry run that meets
    // none of these ends with ExitOk.
    return done.cancelled || !done.failed.isEmpty() || !plan.unreadable.isEmpty() ? ExitProblems
                                                                                  : ExitOk;
}

// Exactly one ACTIVITY is taken. Any other count is answered with the same message as conflicting
// save options.
const Command deleteActivityCommand =
    Command(QStringLiteral("delete-activity"), {1, 1, &BadArguments}, declare, run);

} // namespace cli
