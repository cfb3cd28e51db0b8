// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/backup/backuprun.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/platform/pathresolver.h"
#include "operations/backup/backupplan.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace BackupRun {

namespace {

// The job comes by value so that targetDir and commentFile can be filled in here. The target
// folder is made before the archiver is looked at, so it exists even when NoArchiver is returned.
// targetDir is set on every outcome so the message can name it.
TBackupOutcome pack(const TArchiver &archiver, TArchiver::Job job, const QString &targetDir,
                    const TAppConfigurator &config, const std::function<bool()> &stop)
{
    TBackupOutcome outcome;
    outcome.targetDir = targetDir;
    // The file system's own error names why, which QDir::mkpath does not.
    std::error_code error;
    // The error_code overload reports failure instead of throwing. A folder that already exists is
    // not an error. The UTF-16 path keeps non-ASCII names intact.
    std::filesystem::create_directories(std::filesystem::path(targetDir.toStdU16String()), error);
    // A path that exists but is not a folder may give no error code. In that case the text for
    // ENOTDIR serves as the reason.
    if (error || !QFileInfo(targetDir).isDir()) {
        outcome.status = TBackupOutcome::CannotCreateDir;
        outcome.reason = error ? QString::fromLocal8Bit(error.message())
                               : QString::fromLocal8Bit(std::strerror(ENOTDIR));
        return outcome;
    }
    if (archiver.kind() == TArchiver::None) {
        outcome.status = TBackupOutcome::NoArchiver;
        return outcome;
    }
    job.targetDir = targetDir;
    // An installed program keeps its work files out of its own folder.
    const QString workDir = config.UserFilesDir();
    // The result of mkpath is not checked here. If the folder is missing, the comment file write
    // inside run is where the failure shows.
    QDir().mkpath(workDir);
    job.commentFile = workDir + QStringLiteral("/comment.tmp");
    // A link standing there would have the comment written wherever it leads.
    if (archiver.kind() == TArchiver::Rar && !isInside(job.commentFile, workDir, PathUse::Content)) {
        outcome.status = TBackupOutcome::CommentFileFailed;
        return outcome;
    }
    // Blocks until the archiver ends or `stop` ends it. The archive path, SFX flag and printed
    // output are copied whatever the status.
    const TArchiver::Result result = archiver.run(job, stop);
    outcome.archive = result.archive;
    outcome.sfxDropped = result.sfxDropped;
    outcome.output = result.output;
    // Each archiver status maps to exactly one outcome status. NotFound from run is reported the
    // same way as an archiver whose kind is None.
    switch (result.status) {
    case TArchiver::Ok: outcome.status = TBackupOutcome::Ok; break;
    case TArchiver::NotFound: outcome.status = TBackupOutcome::NoArchiver; break;
    case TArchiver::CommentFileFailed: outcome.status = TBackupOutcome::CommentFileFailed; break;
    case TArchiver::Failed: outcome.status = TBackupOutcome::Failed; break;
    }
    return outcome;
}

} // namespace

TBackupOutcome activity(const TArchiver &archiver, const TActivityBackupRequest &request,
                        const TAppConfigurator &config, const QDateTime &when,
                        const std::function<bool()> &stop)
{
    // An empty or blank folder returns the default outcome, whose status is NoFolder, with nothing
    // created.
    const QString base = BackupPlan::historyFolder(request.backupDir);
    if (base.isEmpty())
        return {};
    TArchiver::Job job;
    job.workDir = request.mstsDir;
    job.name = BackupPlan::activityArchiveName(config.BackupFormat, when, request.actFile,
                                               request.actDispName, request.route);
    QString outside;
    job.files = BackupPlan::activityFiles(request.mstsDir, request.route, request.actFile,
                                          request.elements, &outside);
    // activityFiles only returns an empty list for a file outside the installation, so this is the
    // Outside case. It returns before any folder is created.
    if (job.files.isEmpty()) {
        TBackupOutcome refused;
        refused.status = TBackupOutcome::Outside;
        refused.file = outside;
        return refused;
    }
    job.comment = request.comment;
    job.extractDir = config.extractDir;
    job.sfx = config.BackupSFX;
    return pack(archiver, job,
                BackupPlan::activityTargetDir(base, config.BackupDirDeep, when, request.route,
                                              request.actFile),
                config, stop);
}

TBackupOutcome trainset(const TArchiver &archiver, const QString &mstsDir, const QString &folder,
                        const QString &displayName, const QString &backupDir,
                        const QString &comment, const TAppConfigurator &config,
                        const QDateTime &when, const std::function<bool()> &stop)
{
    const QString base = BackupPlan::historyFolder(backupDir);
    if (base.isEmpty())
        return {};
    TArchiver::Job job;
    job.workDir = mstsDir;
    job.name = BackupPlan::trainsetArchiveName(config.BackupFormatPS, when, folder, displayName);
    // The folder as it is spelled on disk, so that the archiver finds it.
    const QString relative = QStringLiteral("TRAINS/TRAINSET/") + folder;
    // When resolvePath gives an empty string, the folder spelling from the caller is passed on
    // unchanged. Otherwise the path is made relative to mstsDir again.
    const QString onDisk = resolvePath(mstsDir + u'/' + relative);
    job.files = {onDisk.isEmpty() ? relative : QDir(mstsDir).relativeFilePath(onDisk)};
    job.comment = comment;
    job.extractDir = config.extractDirPS;
    job.sfx = config.BackupSFXPS;
    return pack(archiver, job,
                BackupPlan::trainsetTargetDir(base, config.BackupDirDeepPS, when, folder), config,
                stop);
}

bool recordFolder(TAppConfigurator &config, const QString &dir)
{
    const QString folder = BackupPlan::historyFolder(dir);
    // A blank folder leaves the settings untouched and counts as success.
    if (folder.isEmpty())
        return true;
    config.BackupDir = folder;
    // AddArchiveDir runs first and its result is kept, so SetBackupLastDir still runs when it
    // fails. The && then reports either failure.
    const bool added = config.AddArchiveDir(folder);
    return config.SetBackupLastDir(folder) && added;
}

} // namespace BackupRun

QString BackupOutcomeText(const TBackupOutcome &outcome)
{
    switch (outcome.status) {
    case TBackupOutcome::Ok: return QString();
    case TBackupOutcome::NoFolder: return sTrainsetSelDir;
    case TBackupOutcome::CannotCreateDir:
        // The system's reason follows after ": " only when one was recorded.
        return sArchCannotCreateDir + u' ' + QDir::toNativeSeparators(outcome.targetDir)
               + (outcome.reason.isEmpty() ? QString() : QStringLiteral(": ") + outcome.reason);
    case TBackupOutcome::NoArchiver: return sArchCannotFindRar;
    case TBackupOutcome::CommentFileFailed: return sArchCommentFailed;
    case TBackupOutcome::Failed: return fmt(sArchFailed, QDir::toNativeSeparators(outcome.archive));
    case TBackupOutcome::Outside:
        return QDir::toNativeSeparators(outcome.file) + QStringLiteral(": ") + sOutsideInstallation;
    }
    // Reached only for a status value outside the enum.
    return QString();
}
