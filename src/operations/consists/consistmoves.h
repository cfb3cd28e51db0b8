// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the consist manager does to consist files: deleting the chosen ones and
// moving the ones no activity uses into a folder of the user's choice. Both
// ask and tell through the prompter, touch files through the shell and only
// inside the installation, and return what happened.

#include "core/platform/shell.h"
#include "operations/deletion/askeddeletion.h"

#include <QString>
#include <QStringList>

using TConsistDeleteResult = TAskedDeletion;

// Asks (sConsistsDel, default no) and deletes the consist files `fileNames`
// (names in <mstsDir>/TRAINS/CONSISTS), into the trash when `toTrash`. When
// all went, sConsistsDeleted is shown; otherwise the shell's warning lists
// every file that could not be deleted (and nothing claims success). With
// `usage`, the question names the activities that use them.
TConsistDeleteResult DeleteConsists(const QString &mstsDir, const QStringList &fileNames,
                                    bool toTrash, const TUsageIndex *usage = nullptr);

struct TUnusedMoveResult
{
    QStringList unused;   // what the scan found (full paths)
    QString target;       // the folder chosen; empty when nothing was moved
    QStringList moved;    // full paths before the move
    QStringList kept;     // full paths left where they were (all when cancelled)
    QStringList reasons;  // "path: reason" for each kept file
    bool cancelled = false; // the question or the folder choice was declined
    bool folderRemembered = true; // false: the settings file could not be written
};

// Finds the consists no activity uses (status sConGetActList, then
// sConFindUnused with the activities counted as progress). None: tells
// sConUnusedNotFound. Otherwise asks sConMoveUnused; the folder is `targetDir`
// when given, else chosen (sDirSelect) starting at AppConfig.unusedConsDir.
// The folder is remembered in unusedConsDir (written at once), then the files
// are moved. A file whose name already exists in the folder is never
// overwritten: it stays and the closing message names it (sConUnusedKept);
// with all moved it is sComplete. Throws EConvertError when an activity
// cannot be read (its consists must not count as unused).
TUnusedMoveResult MoveUnusedConsists(const QString &mstsDir, const QString &targetDir = QString());
