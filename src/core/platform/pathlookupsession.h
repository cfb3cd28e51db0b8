// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a piece of work that looks up many paths (an activity walk, a scan of
// many activities) learns, so that each answer is looked up once: the
// spelling and existence of each file asked for, the spelling of each folder,
// the folders that references spell in other letter case, and, for one run,
// the status of each folder looked into (PathLookupRun).
//
// The answers are trusted until forget(): the work decides how long that is
// (one walk, or a whole scan that changes nothing on disk). Not thread-safe;
// one session per worker.

#include "core/platform/pathresolver.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// For tables of names and paths that are asked with parts of paths: a hash
// that ignores case (it serves tables that compare exactly too) and the two
// comparisons.
struct FoldedViewHash
{
    using is_transparent = void;
    size_t operator()(QStringView s) const { return foldedCaseHash(s); }
};
struct ExactViewEqual
{
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a == b; }
};
struct FoldedViewEqual
{
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return sameFoldedCase(a, b); }
};

class PathLookupSession
{
public:
    PathLookupSession();
    PathLookupSession(const PathLookupSession &) = delete;
    PathLookupSession &operator=(const PathLookupSession &) = delete;

    // A run below `base` (an absolute folder that exists as written): folder
    // statuses are taken once until endRun(), which also closes the base.
    void beginRun(const QString &base);
    void endRun();
    // Forgets every answer kept.
    void forget();

    // The on-disk spelling of an existing file, else the spelling to expect it
    // at (the existing leading folders as on disk); *exists tells which.
    // `cleanPrefix`: the length of a leading folder of `path` known to be
    // clean and absolute (isCleanAbsolutePath()), or 0. With `keep` the answer
    // is kept, for what is asked again and again; a file met once is not
    // worth keeping. An empty path gives an empty answer.
    QString locate(const QString &path, bool *exists, qsizetype cleanPrefix = 0, bool keep = true);
    // A folder as spelled on disk (where it is expected when missing); kept.
    QString locateDir(const QString &dir);

private:
    std::pair<QString, bool> lookUp(const QString &path, qsizetype cleanPrefix);

    // Not noexcept on purpose: the standard tables then keep each entry's
    // hash, so a lookup compares stored hashes instead of hashing every key
    // it passes in the bucket again, and growing the table rehashes nothing.
    // The hash ignores case; it serves the tables that do not too.
    struct FoldedHash
    {
        size_t operator()(const QString &s) const { return foldedCaseHash(s); }
    };
    // Path as asked -> (on-disk or expected spelling, exists).
    std::unordered_map<QString, std::pair<QString, bool>, FoldedHash> m_located;
    PathLookupRun m_run;
    QHash<QString, QString> m_locatedDirs; // folder as asked -> on-disk or expected spelling
    // Folders of references found on disk in other letter case -> that spelling.
    std::unordered_map<QString, QString, FoldedViewHash, ExactViewEqual> m_misspelledDirs;
};

// A folder listed once, and each of its sub-folders listed when first asked
// into: for work that asks for many files one or two levels below one folder
// (the rolling stock of thousands of consists). The answers are the ones
// lookupPath() gives for a name in a folder that exists as spelled, without a
// status call per name. Trusted until clear(). Not thread-safe.
class FolderListings
{
public:
    // The folder (as spelled on disk) that find() looks into; another one
    // forgets what was listed.
    void setFolder(const QString &dir);
    const QString &folder() const { return m_dir; }
    // The entry of the folder named `name` (one component): exactly so, else
    // without regard to case (the one that sorts first when several do);
    // nullptr when there is none.
    const FolderEntry *find(QStringView name);
    // The same in `sub`, an entry that find() gave and that is a folder.
    const FolderEntry *findIn(const FolderEntry &sub, QStringView name);
    void clear();

private:
    static constexpr size_t SmallFolder = 16; // entries looked through without tables
    struct Listed
    {
        explicit Listed(const QString &dir);
        const FolderEntry *find(QStringView name) const;
        std::vector<FolderEntry> entries; // sorted by name
        // Names (views into entries) -> index; the first in sort order wins.
        std::unordered_map<QStringView, int, FoldedViewHash, ExactViewEqual> exact;
        std::unordered_map<QStringView, int, FoldedViewHash, FoldedViewEqual> folded;
    };
    QString m_dir;
    std::unique_ptr<Listed> m_top; // null until listed
    std::vector<std::unique_ptr<Listed>> m_below; // by index in m_top->entries
};
