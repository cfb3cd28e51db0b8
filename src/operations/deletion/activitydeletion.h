// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Deleting an activity from the installation: the activity file and its
// service, consist, traffic and path files, and on request its saved games.
// Files that another activity of the installation uses are kept unless the
// caller insists, and what the shell could not delete is reported, never
// called complete.

#include "core/platform/shell.h"

#include <QList>
#include <QString>
#include <QStringList>

class TElementInfo;

struct TSharedFile
{
    QString file;           // full path
    QStringList usedBy;     // full paths of the other activities that use it
};

struct TActDelPlan
{
    QString activity;              // full path of the activity file
    QStringList deleteList;        // existing files, element-list order, shared ones left out
    QList<TSharedFile> keptShared; // files of the activity that other activities use
    QStringList saves;             // files of SAVES/<route> matching the first 12 characters
    QStringList savesAlsoMatch;    // other activities of the route whose saves the pattern takes
    QStringList unreadable;        // other activities that do not parse: what they use is unknown
};

// Builds the plan from the walked elements. `leaveConsists`: consist files
// are never listed. Every other activity of the installation is walked to
// find shared files. Only existing files inside `mstsDir` are listed.
// Throws EConvertError when another activity cannot be read.
TActDelPlan PlanActivityDeletion(const QString &mstsDir, const QString &routeDir,
                                 const QString &activity, const QList<TElementInfo *> &elements,
                                 bool leaveConsists);

// The save-game pattern: the activity's base name cut to 12 characters, then "*.*".
QString savedGamesPattern(const QString &activity);

enum class SavesChoice { Ask, Delete, Keep };

struct TActDelOptions
{
    bool ask = true;           // askondel: the two questions (and the shared files' one)
    bool toTrash = false;      // deltorecycle
    SavesChoice saves = SavesChoice::Ask;
    bool includeShared = false; // delete shared files without asking
    bool dryRun = false;
    // Tell the outcome at the end (sActDelComplete or sActDelFailed). A window
    // that first closes the deleted activity tells it itself afterwards with
    // TellActivityDeletionOutcome.
    bool tell = true;
};

struct TActDelResult
{
    bool cancelled = false;   // a question was declined; nothing was deleted
    bool savesDeleted = false;
    QStringList deleted;      // what went to the shell (all of it on a dry run)
    QStringList failed;       // "path: reason"
};

// Asks as the options say (sActDelAsk, sActDelShared, sActDelSaves naming
// the other activities with sActDelSavesOthers), deletes in one shell call
// limited to `mstsDir` and tells sActDelComplete or sActDelFailed. Without
// `ask`, saves follow `options.saves` (Ask counts as Delete) and shared files
// are kept unless includeShared.
TActDelResult RunActivityDeletion(const QString &mstsDir, TActDelPlan plan,
                                  const TActDelOptions &options);

// The closing message of a deletion that ran (not cancelled, not a dry run):
// sActDelComplete when everything went, else sActDelFailed listing what stayed.
void TellActivityDeletionOutcome(const TActDelResult &result);
