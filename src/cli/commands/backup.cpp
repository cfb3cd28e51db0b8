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

const QString NoFolder = QStringLiteral("no backup folder (use --to DIR)");

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser, QStringLiteral("One JSON object per archive and line."));
    parser.addOption({QStringLiteral("to"),
                      QStringLiteral("Backup folder (default: the last one used). Recorded in "
                                     "the folder history."),
                      QStringLiteral("DIR")});
    parser.addOption(
        {QStringLiteral("trainset"), QStringLiteral("Back up rolling-stock folders (names under "
                                                    "TRAINS/TRAINSET) instead of an activity.")});
    parser.addOption({QStringLiteral("comment"),
                      QStringLiteral("Archive comment (rolling stock: default the folder's "
                                     "display name)."),
                      QStringLiteral("TEXT")});
    parser.addPositionalArgument(
        QStringLiteral("ACTIVITY|FOLDER..."),
        QStringLiteral("The activity file, or the rolling-stock folders."));
}

// The exit code of one outcome, after saying on stderr what went wrong, and
// the archive made (source: the activity file or the rolling-stock folder).
int report(Context &context, const QString &source, const TBackupOutcome &outcome)
{
    switch (outcome.status) {
    case TBackupOutcome::Ok: {
        if (outcome.sfxDropped)
            context.note(
                QStringLiteral("7-Zip has no self-extracting module; made a plain archive"));
        // Text: the archive's path.
        DataNode made = DataNode::object();
        made.add(QStringLiteral("source"), source).jsonOnly();
        made.add(QStringLiteral("archive"), outcome.archive);
        made.add(QStringLiteral("sfxDropped"), outcome.sfxDropped).jsonOnly();
        context.reportItem(made);
        return ExitOk;
    }
    case TBackupOutcome::NoFolder:
        return context.fail(ExitUsage, NoFolder);
    case TBackupOutcome::CannotCreateDir:
        errLine(sArchCannotCreateDir + u' ' + QDir::toNativeSeparators(outcome.targetDir));
        return ExitUsage;
    case TBackupOutcome::CommentFileFailed:
        return context.fail(ExitUsage, QStringLiteral("cannot write the comment file"));
    case TBackupOutcome::NoArchiver:
        return context.fail(ExitProblems,
                            QStringLiteral("no archiver found (rar, or 7-Zip: 7zz, 7z, 7za)"));
    case TBackupOutcome::Failed:
        return context.fail(ExitProblems,
                            QStringLiteral("the archiver failed for ") + outcome.archive);
    }
    return ExitProblems;
}

void recordFolder(const Context &context, const QString &folder)
{
    if (!BackupRun::recordFolder(AppConfig, folder))
        context.note(QStringLiteral("cannot write the folder history"));
}

} // namespace

static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    const QStringList args = context.arguments();
    const QString folder = parser.isSet(QStringLiteral("to")) ? parser.value(QStringLiteral("to"))
                                                              : AppConfig.BackupLastDir();
    if (folder.trimmed().isEmpty())
        return context.fail(ExitUsage, NoFolder);
    const TArchiver archiver = TArchiver::find(AppConfig.RarDir);
    const QDateTime when = QDateTime::currentDateTime();

    if (!parser.isSet(QStringLiteral("trainset"))) {
        TActWalker walker;
        int code = ExitOk;
        const QString activity =
            walkActivityArgument(context, args.first(), walker, &code, {}, true);
        if (activity.isEmpty())
            return code;
        recordFolder(context, folder);
        const QFileInfo act(activity);
        TActivityBackupRequest request;
        request.mstsDir = walker.mstsDir();
        request.route = act.dir().absolutePath().section(u'/', -2, -2);
        request.actFile = act.fileName();
        request.actDispName = walker.Stat().ActDispName;
        request.elements = walker.StructPlain();
        request.backupDir = folder;
        request.comment = parser.value(QStringLiteral("comment"));
        return report(context, activity, BackupRun::activity(archiver, request, AppConfig, when));
    }

    const QString msts = AppConfig.MSTSDir;
    if (msts.isEmpty())
        return context.noInstallation();
    const QList<TTrainsetData> rows = scanTrainsets(msts, trainsetDisplayNames());
    QList<const TTrainsetData *> chosen;
    for (const QString &name : args) {
        const TTrainsetData *row = nullptr;
        for (const TTrainsetData &r : rows)
            if (r.Name.compare(name, Qt::CaseInsensitive) == 0)
                row = &r;
        if (!row)
            return context.fail(ExitUsage, QStringLiteral("no rolling-stock folder ") + name);
        chosen << row;
    }
    recordFolder(context, folder);
    const bool commentGiven = parser.isSet(QStringLiteral("comment"));
    int worst = ExitOk;
    for (const TTrainsetData *row : chosen) {
        const QString comment =
            commentGiven ? parser.value(QStringLiteral("comment")) : row->MapText;
        const int code = report(context, row->Name,
                                BackupRun::trainset(archiver, msts, row->Name, row->MapText, folder,
                                                    comment, AppConfig, when));
        worst = std::max(worst, code);
    }
    return worst;
}

const Command backupCommand{
    .name = QStringLiteral("backup"),
    .description = QStringLiteral(
        R"(Packs an activity's own files (activity, services, consists, traffic, paths),
or with --trainset each named rolling-stock folder, with the archiver: RAR
when present, else 7-Zip. Name mask, folder depth, SFX and extraction folder
come from the settings. Prints the path of each archive. Exit 1 when the
archiver is missing or fails, 2 for usage or I/O errors.)"),
    .summary = QStringLiteral("Back up an activity or rolling-stock folders with the "
                              "archiver"),
    .arity = {1, 1, QStringLiteral("give exactly one activity file")},
    .modeOption = QStringLiteral("trainset"),
    .modeArity = {1, Arity::Any, QStringLiteral("give one or more rolling-stock folders")},
    .declare = declare,
    .run = run};

} // namespace cli
