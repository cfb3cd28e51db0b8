// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Path and file helpers for the MSTS folder layout. Paths may use '/' or '\'
// (MSTS values use backslashes); folder names are compared without regard to
// case and existence tests go through the case-insensitive resolver
// (core/pathresolver.h).

#include <QString>
#include <QStringList>

// The path without its extension (the last dot of the last component and what
// follows); a path whose last component has no dot is returned unchanged.
QString RemoveFileExt(const QString &path);

// The name of the folder directly below the ROUTES folder that holds `path`
// (".../ROUTES/USA1/ACTIVITIES/x.act" gives "USA1"; case ignored). Empty when
// no ancestor of `path` is named ROUTES.
QString RouteNameOfPath(const QString &path);

// The installation folder that `file` lies in: the folder above the nearest
// ancestor named ROUTES or TRAINS (case ignored), made absolute and clean with
// '/' separators. Empty when no ancestor has either name.
QString InstallationOfFile(const QString &file);

// The installation to work on for a file given from outside (the desktop
// program's command line): `configured` when it contains `file`, else the
// installation the file lies in, else `configured` all the same (a package
// downloaded elsewhere goes into the configured installation).
QString InstallationForFile(const QString &configured, const QString &file);

// Whether `activity` is an activity of the installation `mstsDir`: an
// existing file ROUTES/<route>/ACTIVITIES/<name>.act below it, the folder
// names and the extension compared without regard to case, the real paths
// (links resolved, the installation's own too) compared. The operations that
// work on an installation through one of its activities (debug renaming,
// deletion, backup, packing, the check) take no other.
bool IsActivityOfInstallation(const QString &activity, const QString &mstsDir);

// The name of the folder that holds `path` (".../TRAINSET/GP38/GP38.eng" gives
// "GP38"); empty for a bare name.
QString ParentFolderName(const QString &path);

// Size in bytes of the file, or -1 when there is no such file.
qint64 GetFileSize(const QString &path);

// The folder directly under mstsDir/ROUTES that holds trackName + ".trk", as
// spelled on disk; the folders are tried in name order. Empty when ROUTES is
// missing or no folder matches.
QString FindRouteFolder(const QString &mstsDir, const QString &trackName);

// The serial of a route's track database (.tdb; UTF-16 by its byte-order
// mark as MSTS writes it, else 8-bit text):
// the number in "TrackDB ( Serial ( n ) )", blanks and case ignored. -1 when
// the file has no such marker, the value is not a number, or the file cannot
// be read. The file is read in blocks of 65537 characters and each block is
// searched alone (MSTS writes the marker near the start).
qint64 ReadTrackDBSerial(const QString &fileName);

// Walks `dir` and all its subfolders (hidden and system entries included,
// symbolic links to folders not followed) and adds to the counters the total
// size of all files, the number of files and the numbers of ".eng" and ".wag"
// files (any case). The counters are not reset first.
void CountFolderFiles(const QString &dir, qint64 &totalSize, qint64 &fileCount,
                      qint64 &engCount, qint64 &wagCount);

// Each string followed by a NUL, and one more NUL at the end: the form the
// Windows shell file operations take a list of paths in.
QString MakeNulList(const QStringList &list);

QString BackslashToUnderscore(const QString &s);

// Joins a folder and a name with exactly one separator ("/").
QString joinPath(const QString &dir, const QString &name);

// The consist and rolling-stock folders of an installation, as spelled here
// (<mstsDir>/TRAINS/CONSISTS, <mstsDir>/TRAINS/TRAINSET); look them up for
// their spelling on disk.
QString consistsFolderOf(const QString &mstsDir);
QString trainsetFolderOf(const QString &mstsDir);
