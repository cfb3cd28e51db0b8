// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the path resolver (pathresolver.h) asks of the operating system, kept
// apart as the seam of a port: on Linux the system calls themselves
// (pathsystem_posix.cpp), for they are the resolver's hot path; elsewhere Qt's
// file classes (pathsystem_qt.cpp). Same contract as the resolver's: nothing
// here throws, a path that cannot be looked at is missing.

#include "core/platform/pathresolver.h"

#include <QString>
#include <QStringList>

namespace pathsystem {

    // What one status call tells about a path: whether it exists, as what, and
    // (for folders) when it last changed. One call answers both questions a
    // lookup asks of a folder, so no path is asked twice.
    struct PathState
    {
        PathKind kind = PathKind::Missing;
        qint64 modifiedNs = 0;  // 0: unknown
        qint64 modifiedMs = -1; // -1: unknown

        bool exists() const { return kind != PathKind::Missing; }
        bool isDir() const { return kind == PathKind::Folder; }
    };

// The status of `path`. `baseFd`, when not -1, is a folder opened by
// openFolder() that `path` lies below, its path `baseLength` characters long
// (without the separator that follows): the system then starts from there.
PathState statPath(const QString &path, int baseFd = -1, qsizetype baseLength = 0);

// A handle of the folder `dir` for statPath(), or -1 where the system offers
// none; closeFolder() gives it back.
int openFolder(const QString &dir);
void closeFolder(int handle);

// Every name in `dir`, hidden ones too, without "." and "..".
QStringList entryNames(const QString &dir);

} // namespace pathsystem
