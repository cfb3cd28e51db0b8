// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Installing an activity package into a working folder (an MSTS installation
// or any folder the user picks), without widgets: the installer window and
// `velnor-cli apk install` both show and drive this.
//
// open() reads the package, finds the working folder's route with the
// package's RouteID, rewrites the entries' route folder to the local one,
// compares every entry with the file on disk (CRC-32) and marks every entry
// that may be installed. install() writes the marked entries. Boxes and
// questions go through the prompter, steps and progress through the status
// sink (core/platform).

#include "packages/activitypackage.h"
#include "packages/apkreader.h"

#include "core/config/appconfigurator.h"
#include "core/platform/marking.h"
#include "core/platform/sortstate.h"

#include <QList>
#include <QString>

// What one installation did.
struct TAPKInstallResult
{
    bool declined = false; // the user answered No to sAPKFileWillBeReplaced
    int written = 0;       // files written
    QString failedFile;    // FileRelName of the file that could not be written
    QString errorText;     // why it could not

    bool ok() const { return !declined && failedFile.isEmpty(); }
};

class PackageInstaller
{
public:
    static constexpr int ColumnCount = 4;

    // The open package and its comparison with the working folder, as of the
    // last open().
    QString PackageFile;          // the package last read; a failed read keeps it
    TActivityPackage PackageData; // its content
    QString workingFolder;        // native path
    QString routeDirLong;         // the matching route's folder; empty when none matches
    QString routeDirShort;        // its name
    bool routeExists = false;     // {routeDirLong}/{RouteID}.tdb exists
    qint64 tdbVer = -1;           // its serial, when routeExists
    int missingCount = 0;
    int equalCount = 0;
    int differentCount = 0;
    int refusedCount = 0;
    TAPKReadResult lastRead;
    // Where install() records what it replaces and creates, so that it can be
    // undone (installjournal.h); empty: no record is kept.
    QString journalFolder = AppConfig.InstallJournalDir();
    SortState SortOrder{ColumnCount};

    // Reads and compares the package at `path` (an empty path does nothing and
    // gives false); a failed read changes nothing here. Shows sAPKCorrupted,
    // after the file's name, for a damaged package, the file's
    // error when it cannot be read, sAPKFileCount when entries are missing and
    // sAPKRefusedEntries when names would leave the working folder (also
    // through a link inside it). True when
    // the package was read.
    bool open(const QString &path);
    // Compares the entries read with the working folder again (after the
    // working folder changed, without reading the file).
    void compare();

    // A matching route whose track database's serial differs from the package's.
    bool serialMismatch() const;
    // Shows sTrackDBSerialMismatch when serialMismatch() and "ignorever" is off.
    void warnSerialMismatch() const;

    // Writes every marked entry that is not refused into the working folder,
    // after asking sAPKFileWillBeReplaced when "askoninstall" is on. An entry
    // whose real path (links resolved) now lies outside the working folder is
    // refused then (FileRefused set, sAPKRefusedEntries shown). Folders
    // are created as needed in the on-disk spelling of those that exist; each
    // file is replaced atomically. With a journalFolder every file to be
    // replaced is kept there first; when the journal cannot be written
    // nothing is installed (sJournalWriteFailed). The first file that cannot
    // be written stops the installation with sAPKWriteFailed (the files
    // before it stay, and the journal can take them back).
    TAPKInstallResult install();

    // Marking; refused entries are never marked. `rows` are indexes into Files.
    void mark(MarkOperation operation, const QList<int> &rows = {});
    // Inverts the marks of `rows`.
    void toggle(const QList<int> &rows);
    int markedCount() const;

    // Sorts Files by a column (0 name, 1 relative name, 2 size, 3 presence),
    // inverting that column's direction first; the first sort is ascending.
    // Does nothing and gives false for an empty package.
    bool sortBy(int column);

    // The first row from `start` on (wrapping once) whose file name begins
    // with `prefix` without regard to case; -1 when none does.
    int findByPrefix(int start, const QString &prefix) const;
};

namespace TQuickSort {
// Package installer: 0 the name part of FileRelName, 1 FileRelName,
// 2 FileSize, 3 FileExists plus FileDiff (new, same, different).
int SortComparerInstaller(const TAPKElem &item1, const TAPKElem &item2, int key);
} // namespace TQuickSort

// The name part of a package-relative name (either separator).
QString entryFileName(const QString &relName);

// `relName` with its route folder ROUTES\{packageRouteDir} replaced, at every
// occurrence and without regard to case, by Routes\{localRouteDir}. Only whole
// folder names match (ROUTES\AB does not match in ROUTES\ABC\x); nothing
// changes when either folder name is empty.
QString rewriteRouteFolder(const QString &relName, const QString &packageRouteDir,
                           const QString &localRouteDir);
