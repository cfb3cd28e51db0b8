// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving and copying one of the user's files, the one way the program does
// either. Neither ever replaces an existing entry (not even one whose name
// differs only in letter case), and neither loses the original on the way:
//
// - a move is a rename where the system can make one (the same file system);
// - across file systems a file is copied: every write's result is checked,
//   the copy is flushed to the disk (fsync) and closed (its result checked
//   too), its size compared with the original's, and only then is the
//   original removed.
//
// Any failure leaves the original where it was, removes a partial copy and
// returns the system's reason (its error text, as Qt words it). The folders'
// cached listings (pathresolver.h) are edited in place, so a series of moves
// in a large folder does not list it again each time.

#include <QString>

struct FileMoveResult
{
    enum Status {
        Done,
        TargetExists, // `to` exists (ignoring case): nothing was done
        Failed,       // nothing was done; `error` says why
    };
    Status status = Failed;
    QString error; // the system's reason when Failed
    bool ok() const { return status == Done; }
};

// Moves the file, folder or link `from` to the path `to` (in the same or
// another folder, which must exist). A folder or a link moves only by a
// rename: across file systems it fails with the system's reason.
FileMoveResult moveFileNoReplace(const QString &from, const QString &to);

// Copies the regular file `from` to the new file `to` (its permissions and
// modification time kept) as a cross-file-system move does, without removing
// the original.
FileMoveResult copyFileNoReplace(const QString &from, const QString &to);

// Tests: faults to make without a second file system or a full disk.
struct FileMoveFaults
{
    bool renameAcross = false;   // every rename fails as between file systems
    qint64 failWritesAfter = -1; // the copy's writes stop here (a short write
                                 // up to it, then `writeError`); -1: never
    int writeError = 0;          // an errno value
};
// Process-wide; FileMoveFaults{} ends them.
void setFileMoveFaultsForTesting(const FileMoveFaults &faults);
