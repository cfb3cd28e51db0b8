// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two backups as the windows and velnor-cli run them: from the chosen
// folder and comment to the archive, with the settings' mask, depth scheme,
// SFX and extraction folder. Nothing is shown here; the caller turns the
// outcome into its box, status text or exit code.

#include "operations/backup/archiver.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class TAppConfigurator;
class TElementInfo;

struct TBackupOutcome
{
    enum Status {
        Ok,
        NoFolder,          // the target folder is empty (sTrainsetSelDir / sDirNeed)
        CannotCreateDir,   // sArchCannotCreateDir
        NoArchiver,        // sArchCannotFindRar
        CommentFileFailed, // the comment file could not be written
        Failed,            // the archiver did not start, was stopped or reported an error
        Outside,           // a file of the activity lies outside the installation (`file`)
    };
    Status status = NoFolder;
    QString targetDir;
    QString reason; // the system's reason for CannotCreateDir
    QString archive;
    bool sfxDropped = false;
    QString file;   // Outside: the file's path as the activity reaches it
    QString output; // what the archiver printed, for showing when it failed
};

// What went wrong, in the active language; empty for Ok.
QString BackupOutcomeText(const TBackupOutcome &outcome);

struct TActivityBackupRequest
{
    QString mstsDir;
    QString route;       // folder name below ROUTES
    QString actFile;     // file name of the activity, with extension
    QString actDispName; // the header's display name
    QList<TElementInfo *> elements; // the walker's element list
    QString backupDir;
    QString comment;
};

namespace BackupRun {

// The activity backup: mask BackupFormat, depth BackupDirDeep, BackupSFX,
// extractDir of `config`; the comment file in config.UserFilesDir(). `when` is
// taken once by the caller.
TBackupOutcome activity(const TArchiver &archiver, const TActivityBackupRequest &request,
                        const TAppConfigurator &config, const QDateTime &when,
                        const std::function<bool()> &stop = {});

// One rolling-stock folder `folder` (a name under TRAINS/TRAINSET): mask
// BackupFormatPS, depth BackupDirDeepPS, BackupSFXPS, extractDirPS.
TBackupOutcome trainset(const TArchiver &archiver, const QString &mstsDir, const QString &folder,
                        const QString &displayName, const QString &backupDir,
                        const QString &comment, const TAppConfigurator &config,
                        const QDateTime &when, const std::function<bool()> &stop = {});

// What OK of the archive-parameters dialog stores: the folder (without a
// trailing delimiter) added to section "archive" unless an entry equals it
// ignoring case, and written to "backuplastdir". False when the settings
// file could not be written.
bool recordFolder(TAppConfigurator &config, const QString &dir);

} // namespace BackupRun
