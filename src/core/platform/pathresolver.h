// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Case-insensitive file lookup. MSTS names files without regard to letter case,
// and content written on Windows refers to "Paths\foo.PAT" when the disk holds
// "PATHS/Foo.pat". On a case-sensitive file system a path exists when it exists
// as written or, failing that, when each of its components matches an entry of
// its folder without regard to case. Every existence test and every file
// operation on installation content goes through these functions.
//
// Folder listings are cached per folder. A cached listing is trusted only while
// the folder's modification time is unchanged and was not too recent when the
// listing was taken (a change within the same clock tick would not show), so the
// cache needs no help to notice files created by anyone; invalidatePathCache()
// drops it explicitly. All functions are thread-safe.
//
// Paths are native inside the program ('/' separators; Qt accepts '/' on Windows
// too). Values read from MSTS files use backslashes: convert them with
// fromMstsPath() or joinMstsPath() where they enter.

#include "core/platform/foldedcase.h"

#include <QHash>
#include <QString>

#include <vector>

// The path as it is spelled on disk when `path` (a file or a folder) exists,
// with or without regard to case; an empty string when it does not. An exact
// match is always preferred; among entries that differ only in case the one
// that sorts first wins. The result is cleaned (no "." or "//"), keeps a relative
// path relative and has no trailing separator.
QString resolvePath(const QString &path);

// What a path names on disk.
enum class PathKind { Missing, File, Folder, Other };

// resolvePath() and pathForWriting() in one lookup, for code that looks up many
// files: `path` is the on-disk spelling when the file or folder exists
// (ignoring case), else where to write it; `kind` what it is. `asWritten`: it
// exists exactly as given (`path` is then the input, cleaned). Costs one
// status call when the path exists as written and, when it does not, one per
// folder looked into besides.
struct PathLookup
{
    QString path;
    PathKind kind = PathKind::Missing;
    bool asWritten = false;
};

// What the lookups of one short run (one activity walk) learn about folders:
// the status of each folder they look into is taken once per run instead of
// once per lookup. Files themselves are looked at on every lookup. Start a
// new run (clear()) before the next piece of work.
class PathLookupRun
{
public:
    PathLookupRun() = default;
    ~PathLookupRun();
    PathLookupRun(const PathLookupRun &) = delete;
    PathLookupRun &operator=(const PathLookupRun &) = delete;

    // Forgets the folders and the base.
    void clear();
    // The run's lookups are mostly below `dir` (an absolute folder that
    // exists as written): paths below it are then looked at from there, which
    // spares the system walking the leading folders each time.
    void setBase(const QString &dir);

private:
    friend struct PathLookupRunAccess;
    QString m_base;
    int m_baseFd = -1;
    struct Folder
    {
        QString path; // on disk, or where it is expected
        PathKind kind;
        qint64 modifiedNs;
        qint64 modifiedMs;
        bool asWritten;
    };
    QHash<QString, Folder> m_folders; // folder as asked -> what was found
};

PathLookup lookupPath(const QString &path, PathLookupRun *run = nullptr);

// Whether `path` is absolute, below a folder other than the root, and unchanged
// by cleaning (no backslash, no "//", "." or ".." component, no trailing
// separator). `cleanPrefix`, when not 0, is the length of a leading part the
// caller knows to be such a path, followed in `path` by a separator: only
// what follows it is looked at.
bool isCleanAbsolutePath(QStringView path, qsizetype cleanPrefix = 0);
// lookupPath() for a path the caller has found isCleanAbsolutePath(): spares
// looking at it again.
PathLookup lookupCleanAbsolutePath(const QString &path, PathLookupRun *run = nullptr);

// Whether `path` names an existing file (not a folder) / folder, ignoring case.
bool fileExists(const QString &path);
bool dirExists(const QString &path);

// Where to write `path`: the leading components that exist (ignoring case) take
// their on-disk spelling and the rest keeps the spelling given, so a write never
// creates "PATHS" beside an existing "Paths". When the whole path exists in other
// letter case, the existing file's spelling is returned (it is overwritten, not
// twinned). Nothing is created. Empty input gives an empty result.
QString pathForWriting(const QString &path);

// Creates the folder `dir` with any missing parents, reusing the on-disk spelling
// of the folders that exist. Returns the folder's on-disk path, or an empty
// string when it could not be created.
QString makePath(const QString &dir);

// Forgets the cached listing of `dir` (of every folder when `dir` is empty).
// Code that creates, renames or removes entries itself should call it for the
// folders it changed; the shell and makePath() do so already.
void invalidatePathCache(const QString &dir = QString());
// Tests and benchmarks: how many folders the cache has listed so far.
quint64 pathCacheListings();

// The program's own change to the entries of the folder `dir` (a rename in
// it, a move into or out of it), told to the listing cache so that the cached
// listing is edited in place instead of the folder being listed again at the
// next lookup: a series of renames in a large folder costs one listing. Make
// one before the change and end() it once the change is done; one that is
// not ended (the change failed or went otherwise) drops the listing. The file
// operations (filemove.h) do this; nothing else needs to.
class FolderChange
{
public:
    explicit FolderChange(const QString &dir);
    ~FolderChange();
    FolderChange(const FolderChange &) = delete;
    FolderChange &operator=(const FolderChange &) = delete;

    // Whether the folder holds an entry `name` (ignoring case), from the
    // listing kept for the change.
    bool holds(const QString &name) const;
    // The change was made: the entry `removed` is gone, `added` is there
    // (names within the folder; either may be empty).
    void end(const QString &removed, const QString &added);

private:
    QString m_dir;
    qint64 m_before = 0;
    bool m_ended = false;
};

// The names of the files in `dir` (hidden ones too; a link counts as what it
// points to), in the order of sortByName(); empty when it cannot be read.
// Names that are not valid UTF-8 are left out (see FolderEntry).
// Quicker than a directory iterator for large folders.
QStringList fileNamesIn(const QString &dir);

// An entry of a folder: its name, what it is (a link: what it points to,
// Missing when it points nowhere) and whether it is a link.
// A name whose bytes are not valid UTF-8 (left by unpacking an archive made on
// Windows) cannot be named through a QString, so nothing can open, rename or
// remove the entry until the user renames it: it has nameNotUtf8 set and
// `name` shows its invalid bytes as \xNN, for messages only.
struct FolderEntry
{
    QString name;
    PathKind kind = PathKind::Missing;
    bool link = false;
    bool nameNotUtf8 = false;
};
// Every entry of `dir` without "." and "..", in the order the folder gives
// them; empty when it cannot be read. Only links and entries the file system
// does not type cost a status call each.
std::vector<FolderEntry> folderEntries(const QString &dir);
// Puts entries in the order Windows lists a folder, the one order of every
// listing the user sees: by name without regard to case; names that differ in
// case only, by their code units (the same order on every machine).
void sortByName(std::vector<FolderEntry> &entries);

// `path` made absolute (against the current folder) and cleaned, with '/'
// separators; nothing is looked up on disk.
QString absoluteCleanPath(const QString &path);

// What a change does to a path, for isInside(). Entry: the entry itself is
// removed, renamed or moved (a final link is the link, judged where it lies).
// Content: its content is written (a final link is followed, also one that
// points nowhere yet: the write would create its target).
enum class PathUse { Entry, Content };

// The one rule for changing a user's files: whether `path` may be changed as
// `use` says, given `root` (the installation, or the folder or file the user
// gave). True when the real path of `path` (links resolved, letter case
// looked up as the resolver does) lies below the real path of `root`, or is
// that of a root that is a file (a named file is its own root; a folder is
// never inside itself). The root may be reached through links: its own real
// path is the reference. An empty `root` allows everything; a root that does
// not exist allows nothing.
bool isInside(const QString &path, const QString &root, PathUse use = PathUse::Entry);

// MSTS values at the boundary: backslashes become '/', nothing else changes
// (no quotes are stripped, no case is changed).
QString fromMstsPath(const QString &mstsPath);
// The other way, for values written into MSTS files and package entries.
QString toMstsPath(const QString &nativePath);
// `base` joined with an MSTS relative value such as "TRAINS\CONSISTS\a.con";
// a leading separator in `relative` does not make it absolute.
QString joinMstsPath(const QString &base, const QString &relative);
