// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hiding files from MSTS for debugging one activity, and bringing them back.
// MSTS reads every route, activity, path, service, consist and engine it
// finds; renaming a file to "<name>.abk" hides it, removing the ".abk" shows
// it again. The work runs headless: progress goes through statusSink(), the
// result is a report the window or the command line shows.
//
// Only files inside the installation are touched, never the tutorial route,
// and a rename never replaces an existing file (compared without regard to
// case, as MSTS names are): such a file is counted as failed and reported.

#include "operations/debugrename/dirtreefile.h"

#include <QString>
#include <QStringList>

#include <vector>

class TActWalker;

// The categories of the mass renaming, in the order the picker shows them.
enum TDebugGroup {
    dgRoute = 1,   // .trk in each route folder
    dgActivity,    // .act in ACTIVITIES
    dgTraffic,     // .trf in TRAFFIC
    dgService,     // .srv in SERVICES
    dgPath,        // .pat in PATHS
    dgEngine,      // .eng below TRAINS/TRAINSET, at any depth
    dgConsist,     // .con in TRAINS/CONSISTS
    DebugGroupCount = dgConsist
};

// The extension (without dot, lower case) of a group: "trk" ... "con".
QString debugGroupName(int group);

struct TRenameReport
{
    QStringList head;  // the title lines
    int renamed = 0;   // renamed or restored
    int failed = 0;    // could not be renamed or restored
    double seconds = 0;
    QStringList lines; // one per file tried, in order

    // The whole report: head, an empty line, the totals, the separator, the
    // file lines; each line ends with `eol`.
    QString text(const QString &eol = QStringLiteral("\r\n")) const;
};

// Renames `from` to `to` unless `to` exists (ignoring case) or either lies
// outside `mstsDir`. False when nothing was renamed.
bool renameNoReplace(const QString &mstsDir, const QString &from, const QString &to);

// Hides every route, activity, path, service, consist and engine file of the
// installation that the activity walked in `walker` does not use (the walker
// must have listed the engines: its check set holds ceTrainset).
TRenameReport HideUnusedFiles(const QString &mstsDir, const TActWalker &walker);

// Collects the files the mass renaming offers, every one marked, in the
// order: per route its .trk, .act, .trf, .srv, .pat files; then engines and
// consists.
std::vector<TDirTreeFile> CollectDebugFiles(const QString &mstsDir);

// Hides the marked files of `files`.
TRenameReport RenameMarkedFiles(const QString &mstsDir, const std::vector<TDirTreeFile> &files);

// Restores every "*.abk" file of each route folder, its ACTIVITIES, TRAFFIC,
// PATHS and SERVICES, of TRAINS/CONSISTS and of every folder below
// TRAINS/TRAINSET.
TRenameReport RestoreRenamedFiles(const QString &mstsDir);
