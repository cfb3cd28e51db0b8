// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Deleting chosen entries of one folder of the installation after a question,
// as the list managers do: the answer and what the shell did.

#include "core/platform/shell.h"

class TUsageIndex;

#include <QString>
#include <QStringList>

struct TAskedDeletion
{
    bool asked = false; // the user said Yes
    ShellResult shell;  // what the deletion did
};

// Asks `question` (default No) and, on Yes, deletes the entries `names` of
// `dir` with one shell operation that stays inside `mstsDir`, into the trash
// when `toTrash`. The shell names every entry it could not delete in one
// warning; `done` is shown only when every one is gone. With `usage`, the
// question also names the activities that reach the entries (files, or any
// file inside folders): UsedDeletionQuestion. A deletion makes every usage
// index stale.
TAskedDeletion DeleteAfterQuestion(const QString &mstsDir, const QString &dir,
                                   const QStringList &names, bool toTrash,
                                   const QString &question, const QString &done,
                                   const TUsageIndex *usage = nullptr);
