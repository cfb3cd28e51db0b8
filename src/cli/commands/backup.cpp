// velnor-cli backup [--to DIR] [--comment TEXT] ACTIVITY
// velnor-cli backup --trainset [--to DIR] [--comment TEXT] FOLDER...
//
// The activity backup of the main window, or one archive per rolling-stock
// folder as the rolling-stock manager makes them with "apply to all". Prints
// each archive's path. Formats and exit codes: README.md, "velnor-cli backup".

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
    parser.setApplicationDescription(QStringLiteral(
        "Packs an activity's own files (activity, services, consists, traffic, paths),\n"
        "or with --trainset each named rolling-stock folder, with the archiver: RAR\n"
        "when present, else 7-Zip. Name mask, folder depth, SFX and extraction folder\n"
        "come from the settings. Prints the path of each archive. Exit 1 when the\n"
        "archiver is missing or fails, 2 for usage or I/O errors."));
    parser.addOption({QStringLiteral("to"),
                      QStringLiteral("Backup folder (default: the last one used). Recorded in "
                                     "the folder history."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("comment"),
                      QStringLiteral("Archive comment (rolling stock: default the folder's "
                                     "display name)."),
                      QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("trainset"),
                      QStringLiteral("Back up rolling-stock folders (names under "
                                     "TRAINS/TRAINSET) instead of an activity.")});
    parser.addPositionalArgument(QStringLiteral("ACTIVITY|FOLDER..."),
                                 QStringLiteral("The activity file, or the rolling-stock folders."));
}

// The exit code of one outcome, after saying on stderr what went wrong.
int report(const TBackupOutcome &outcome)
{
    switch (outcome.status) {
    case TBackupOutcome::Ok:
        if (outcome.sfxDropped)
            errLine(QStringLiteral("backup: 7-Zip has no self-extracting module; made a plain "
                                   "archive"));
        outLine(outcome.archive);
        return ExitOk;
    case TBackupOutcome::NoFolder:
        errLine(QStringLiteral("backup: no backup folder (use --to DIR)"));
        return ExitUsage;
    case TBackupOutcome::CannotCreateDir:
        errLine(sArchCannotCreateDir + u' ' + QDir::toNativeSeparators(outcome.targetDir));
        return ExitUsage;
    case TBackupOutcome::CommentFileFailed:
        errLine(QStringLiteral("backup: cannot write the comment file"));
        return ExitUsage;
    case TBackupOutcome::NoArchiver:
        errLine(QStringLiteral("backup: no archiver found (rar, or 7-Zip: 7zz, 7z, 7za)"));
        return ExitProblems;
    case TBackupOutcome::Failed:
        errLine(QStringLiteral("backup: the archiver failed for ") + outcome.archive);
        return ExitProblems;
    }
    return ExitProblems;
}

int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    const QStringList args = parser.positionalArguments();
    const bool trainsets = parser.isSet(QStringLiteral("trainset"));
    if (args.isEmpty() || (!trainsets && args.size() != 1)) {
        errLine(trainsets ? QStringLiteral("backup: give one or more rolling-stock folders")
                          : QStringLiteral("backup: give exactly one activity file"));
        err(parser.helpText());
        return ExitUsage;
    }
    const QString folder = parser.isSet(QStringLiteral("to")) ? parser.value(QStringLiteral("to"))
                                                              : AppConfig.BackupLastDir();
    if (folder.trimmed().isEmpty()) {
        errLine(QStringLiteral("backup: no backup folder (use --to DIR)"));
        return ExitUsage;
    }
    const TArchiver archiver = TArchiver::find(AppConfig.RarDir);
    const QDateTime when = QDateTime::currentDateTime();

    if (!trainsets) {
        TActWalker walker;
        int code = ExitOk;
        const QString activity = walkActivityArgument(QStringLiteral("backup"), args.first(),
                                                      walker, &code, {}, true);
        if (activity.isEmpty())
            return code;
        if (!BackupRun::recordFolder(AppConfig, folder))
            errLine(QStringLiteral("backup: cannot write the folder history"));
        const QFileInfo act(activity);
        TActivityBackupRequest request;
        request.mstsDir = walker.mstsDir();
        request.route = act.dir().absolutePath().section(u'/', -2, -2);
        request.actFile = act.fileName();
        request.actDispName = walker.Stat().ActDispName;
        request.elements = walker.StructPlain();
        request.backupDir = folder;
        request.comment = parser.value(QStringLiteral("comment"));
        return report(BackupRun::activity(archiver, request, AppConfig, when));
    }

    const QString msts = AppConfig.MSTSDir;
    if (msts.isEmpty()) {
        errLine(QStringLiteral("backup: no MSTS installation (use --msts DIR)"));
        return ExitUsage;
    }
    const QList<TTrainsetData> rows = scanTrainsets(msts, trainsetDisplayNames());
    QList<const TTrainsetData *> chosen;
    for (const QString &name : args) {
        const TTrainsetData *row = nullptr;
        for (const TTrainsetData &r : rows)
            if (r.Name.compare(name, Qt::CaseInsensitive) == 0)
                row = &r;
        if (!row) {
            errLine(QStringLiteral("backup: no rolling-stock folder ") + name);
            return ExitUsage;
        }
        chosen << row;
    }
    if (!BackupRun::recordFolder(AppConfig, folder))
        errLine(QStringLiteral("backup: cannot write the folder history"));
    const bool commentGiven = parser.isSet(QStringLiteral("comment"));
    int worst = ExitOk;
    for (const TTrainsetData *row : chosen) {
        const QString comment = commentGiven ? parser.value(QStringLiteral("comment")) : row->MapText;
        const int code = report(BackupRun::trainset(archiver, msts, row->Name, row->MapText, folder,
                                                    comment, AppConfig, when));
        worst = std::max(worst, code);
    }
    return worst;
}

} // namespace

Command backupCommand()
{
    return {QStringLiteral("backup"), QStringLiteral("Back up an activity or rolling-stock folders "
                                                     "with the archiver"),
            declare, run};
}

} // namespace cli
