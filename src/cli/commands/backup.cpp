// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli backup [--to DIR] [--comment TEXT] ACTIVITY
// velnor-cli backup --trainset [--to DIR] [--comment TEXT] FOLDER...
//
// The activity backup of the main window, or one archive per rolling-stock
// folder as the rolling-stock manager makes them with "apply to all". Prints
// each archive's path (--json: an object per archive and line). Formats and
// exit codes: README.md, "velnor-cli backup".

#include "cli/commands/activityarg.h"
#include "cli/commands/commands.h"

#include "cli/datanode.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "operations/backup/backuprun.h"
#include "operations/trainsets/trainsetscan.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser, sCliOptJsonPerArchive);
    parser.addOption({QStringLiteral("to"), sCliBackupOptTo, QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("trainset"), sCliBackupOptTrainset});
    parser.addOption({QStringLiteral("comment"), sCliBackupOptComment, QStringLiteral("TEXT")});
    parser.addPositionalArgument(QStringLiteral("ACTIVITY|FOLDER..."), sCliBackupArgSources);
}

// The exit code of one outcome, after saying on stderr what went wrong, and
// the archive made (source: the activity file or the rolling-stock folder).
int report(Context &context, const QString &source, const TBackupOutcome &outcome)
{
    // Each status picks the exit code and the message. Ok prints the archive, and the others print
    // their message on stderr first.
    switch (outcome.status) {
    case TBackupOutcome::Ok: {
        // The note that the self-extracting part was left out comes before the archive's line.
        if (outcome.sfxDropped)
            context.note(sArchNoSfx);
        // Text: the archive's path.
        DataNode made = DataNode::object();
        // Source and sfxDropped appear only in JSON, so the text line holds the archive path
        // alone.
        made.add(QStringLiteral("source"), source).jsonOnly();
        made.add(QStringLiteral("archive"), outcome.archive);
        made.add(QStringLiteral("sfxDropped"), outcome.sfxDropped).jsonOnly();
        context.reportItem(made);
        return ExitOk;
    }
    case TBackupOutcome::NoFolder:
        // No folder uses the CLI's own message instead of the outcome's text.
        return context.fail(ExitUsage, sCliNoBackupFolder);
    case TBackupOutcome::CannotCreateDir:
    case TBackupOutcome::CommentFileFailed:
    case TBackupOutcome::Outside:
        // Folder, comment-file and outside-folder problems are reported as usage errors. A missing
        // archiver and a failed run count as problems.
        return context.fail(ExitUsage, BackupOutcomeText(outcome));
    case TBackupOutcome::NoArchiver:
        return context.fail(ExitProblems, BackupOutcomeText(outcome));
    case TBackupOutcome::Failed:
        // The archiver's own words explain the failure; after ours.
        context.note(BackupOutcomeText(outcome));
        if (!outcome.output.isEmpty())
            err(outcome.output.endsWith(u'\n') ? outcome.output : outcome.output + u'\n');
        return ExitProblems;
    }
    // Reached only for a status no case handles; it is treated as a problem.
    return ExitProblems;
}

// Saves the folder as the last backup folder. A failure to save is only noted and changes no exit
// code.
void recordFolder(const Context &context, const QString &folder)
{
    if (!BackupRun::recordFolder(AppConfig, folder))
        context.note(sCliFolderNotRemembered);
}

} // namespace

// Resolves the backup folder and the archiver once, then goes one of two ways: the activity mode
// walks the one activity and makes one archive, and the --trainset mode makes one archive per
// named rolling-stock folder.
static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    const QStringList args = context.arguments();
    // Without --to, the folder used last is taken from the configuration.
    const QString folder = parser.isSet(QStringLiteral("to")) ? parser.value(QStringLiteral("to"))
                                                              : AppConfig.BackupLastDir();
    // A folder of blanks counts as none, so an empty last folder and "--to ' '" both end as a
    // usage error.
    if (folder.trimmed().isEmpty())
        return context.fail(ExitUsage, sCliNoBackupFolder);
    // The archiver is looked up once and shared by every archive of this run.
    const TArchiver archiver = TArchiver::find(AppConfig.RarDir);
    // One timestamp for every archive made in this run, so the archives of a --trainset run share
    // it.
    const QDateTime when = QDateTime::currentDateTime();

    if (!parser.isSet(QStringLiteral("trainset"))) {
        TActWalker walker;
        int code = ExitOk;
        // On failure the helper leaves the exit code in code and returns an empty path, which is
        // passed on unchanged.
        const QString activity =
            walkActivityArgument(context, args.first(), walker, &code, {}, true);
        if (activity.isEmpty())
            return code;
        // The folder is remembered only once the activity has been found and walked, so a bad
        // argument leaves the configuration alone.
        recordFolder(context, folder);
        const QFileInfo act(activity);
        TActivityBackupRequest request;
        request.mstsDir = walker.mstsDir();
        // The route is the second-to-last segment of the activity's folder: for
        // ".../ROUTES/ALPHA/ACTIVITIES/a.act" the folder ends in "ALPHA/ACTIVITIES" and
        // section(-2, -2) gives "ALPHA".
        request.route = act.dir().absolutePath().section(u'/', -2, -2);
        request.actFile = act.fileName();
        request.actDispName = walker.Stat().ActDispName;
        request.elements = walker.StructPlain();
        request.backupDir = folder;
        // Empty when --comment is not given.
        request.comment = parser.value(QStringLiteral("comment"));
        return report(context, activity, BackupRun::activity(archiver, request, AppConfig, when));
    }

    const QString msts = AppConfig.MSTSDir;
    // The trainset mode needs the configured installation, because the folders are looked up by
    // name in its scan.
    if (msts.isEmpty())
        return context.noInstallation();
    const QList<TTrainsetData> rows = scanTrainsets(msts, trainsetDisplayNames());
    QList<const TTrainsetData *> chosen;
    // Names are matched case-insensitively. The inner loop has no break, so when several scanned
    // rows match a name, the last one is used.
    for (const QString &name : args) {
        const TTrainsetData *row = nullptr;
        for (const TTrainsetData &r : rows)
            if (r.Name.compare(name, Qt::CaseInsensitive) == 0)
                row = &r;
        // Any unknown name stops the run before a single archive is made or the folder is
        // remembered.
        if (!row)
            return context.fail(ExitUsage, fmt(sCliNoTrainsetFolder, name));
        chosen << row;
    }
    recordFolder(context, folder);
    const bool commentGiven = parser.isSet(QStringLiteral("comment"));
    int worst = ExitOk;
    for (const TTrainsetData *row : chosen) {
        // Without --comment each archive gets its folder's MapText as comment. An explicit empty
        // --comment still overrides it.
        const QString comment =
            commentGiven ? parser.value(QStringLiteral("comment")) : row->MapText;
        const int code = report(context, row->Name,
                                BackupRun::trainset(archiver, msts, row->Name, row->MapText, folder,
                                                    comment, AppConfig, when));
        // A failed folder does not stop the loop; std::max keeps the largest exit code seen over
        // all folders.
        worst = std::max(worst, code);
    }
    return worst;
}

// By default the command takes exactly one activity. With --trainset it takes one or more folders.
const Command backupCommand =
    Command(QStringLiteral("backup"), {1, 1, &sCliArityOneActivity}, declare, run)
        .withMode(QStringLiteral("trainset"), {1, Arity::Any, &sCliBackupModeArity});

} // namespace cli
