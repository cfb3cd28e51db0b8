// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A syntax or encoding check over files and folders: the walk that picks the
// files and a pool of workers that checks them.
//
// The rows come out in the order of a single-threaded walk whatever the number
// of workers. The calling thread hands each row to onRow as it is ready, shows
// the file in status panel 1 and polls the status sink's cancel flag (both a
// few times a tenth of a second, so the window stays alive); once the user
// cancels, no new file is started and the run returns the rows before the
// first file that was not checked.

#include "operations/checks/filechecks.h"

#include <QStringList>

#include <functional>

// Whether the file's extension, without the dot, is one of `extensions`
// (given without dots), compared without regard to case.
bool ExtensionListed(const QString &fileName, const QStringList &extensions);

// The files a check visits, in walk order: a given file as it is, whatever its
// extension; a given folder walked recursively for the listed extensions,
// hidden entries included, each folder's entries by name without regard to
// case, a sub-folder where its name comes. Folders reached through a symbolic
// link are not entered (a link may lead back up). Stops early, returning what
// it has, when the status sink's cancel flag is set.
QStringList CollectCheckFiles(const QStringList &paths, const QStringList &extensions);

struct TFileCheckOptions
{
    // Workers checking files at once; 0 or less: one per core.
    int workers = 0;
    // Called on the calling thread for every row, in order.
    std::function<void(const TSyntaxCheckData &row)> onRow;
};

struct TFileCheckResult
{
    TSyntaxCheckList rows;
    bool cancelled = false;
    QStringList roots; // the files and folders CheckPaths was given (for the re-save)
};

// Checks `files` (as CollectCheckFiles gives them) with `kind`.
TFileCheckResult RunFileChecks(const QStringList &files, TFileCheckKind kind,
                               const TFileCheckOptions &options = {});

// CollectCheckFiles and RunFileChecks in one, the walk on a thread of its own
// feeding the workers as it finds the files (the same rows in the same order).
TFileCheckResult CheckPaths(TFileCheckKind kind, const QStringList &paths,
                            const QStringList &extensions, const TFileCheckOptions &options = {});
