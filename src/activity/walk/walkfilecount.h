// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of an activity walk and how many of them are missing, with the
// summary line the main window's status area and `velnor-cli check` show.

#include <QList>
#include <QString>

class TElementInfo;

struct WalkFileCount
{
    int total = 0;
    int missing = 0;

    // "43 files, none missing." / "24 files, 9 of them missing", in the
    // active language.
    QString summary() const;
};

// Counts the walk's flat list (TActWalker::StructPlain(), one element per
// distinct file).
WalkFileCount countWalkFiles(const QList<TElementInfo *> &elements);
