// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/pathresolver.h"

#include "core/platform/pathsystem.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace {

using pathsystem::entryNames;
using pathsystem::PathState;
using pathsystem::statPath;

// A listing is trusted only when the folder was last changed at least this long
// before the listing was taken: a change within the same timestamp tick (coarse
// on some file systems, two seconds on FAT) would leave the time unchanged.
constexpr qint64 RacyMarginMs = 3000;

// The names of one folder, kept compact (a few blocks per folder, however
// many names): a large installation lists thousands of names, and one small
// block per name would stay scattered over the heap for the program's life.
// The program's own renames and moves edit it in place (rename(), below):
// those changes are kept beside the compact names, by folded name.
class Listing
{
public:
    qint64 modifiedNs = 0;
    // Taken when the folder had not changed for RacyMarginMs: no change can
    // hide behind its time. An edited listing is not, until listed again.
    bool settled = true;

    Listing() = default;
    // `sorted`: the folder's names in ascending order.
    explicit Listing(const QStringList &sorted)
    {
        qsizetype total = 0;
        for (const QString &n : sorted)
            total += n.size();
        m_names.reserve(total);
        m_spans.reserve(size_t(sorted.size()));
        for (const QString &n : sorted) {
            m_spans.push_back({qint32(m_names.size()), qint32(n.size())});
            m_names.append(n);
        }
        // Open addressing, at most half full. Every name has a slot; names
        // with the same folding follow each other along a probe sequence in
        // sort order, so the first one met is the first in sort order.
        size_t tableSize = 16;
        while (tableSize < 2 * m_spans.size())
            tableSize *= 2;
        m_slots.assign(tableSize, 0);
        for (size_t i = 0; i < m_spans.size(); ++i) {
            size_t at = foldedCaseHash(name(i)) & (tableSize - 1);
            while (m_slots[at] != 0)
                at = (at + 1) & (tableSize - 1);
            m_slots[at] = qint32(i + 1);
        }
    }

    // The name that equals `wanted` ignoring case (the first in sort order
    // when several do), or empty.
    QString match(QStringView wanted) const
    {
        if (!m_edited.isEmpty()) {
            const auto it = m_edited.constFind(foldedCase(wanted.toString()));
            if (it != m_edited.constEnd())
                return it->isEmpty() ? QString() : it->first();
        }
        if (m_slots.empty())
            return QString();
        const size_t mask = m_slots.size() - 1;
        for (size_t at = foldedCaseHash(wanted) & mask; m_slots[at] != 0; at = (at + 1) & mask) {
            const QStringView n = name(size_t(m_slots[at] - 1));
            if (sameFoldedCase(n, wanted))
                return n.toString();
        }
        return QString();
    }

    // The folder's entry `removed` is gone and `added` is there (either may
    // be empty).
    void rename(const QString &removed, const QString &added)
    {
        if (!removed.isEmpty())
            namesLike(removed).removeOne(removed);
        if (!added.isEmpty()) {
            QStringList &names = namesLike(added);
            if (!names.contains(added))
                names.insert(std::lower_bound(names.begin(), names.end(), added), added);
        }
    }

private:
    QStringView name(size_t i) const
    {
        return QStringView(m_names).sliced(m_spans[i].first, m_spans[i].second);
    }

    // The names equal to `like` ignoring case, in sort order, to be edited.
    QStringList &namesLike(const QString &like)
    {
        const QString key = foldedCase(like);
        auto it = m_edited.find(key);
        if (it != m_edited.end())
            return *it;
        QStringList names;
        if (!m_slots.empty()) {
            const size_t mask = m_slots.size() - 1;
            for (size_t at = foldedCaseHash(like) & mask; m_slots[at] != 0; at = (at + 1) & mask) {
                const QStringView n = name(size_t(m_slots[at] - 1));
                if (sameFoldedCase(n, like))
                    names.append(n.toString());
            }
        }
        return *m_edited.insert(key, names);
    }

    QString m_names; // every name, one after another
    std::vector<std::pair<qint32, qint32>> m_spans; // offset and length of each, sorted
    std::vector<qint32> m_slots; // index into m_spans + 1; 0: empty
    QHash<QString, QStringList> m_edited; // folded name -> the names now there, sorted
};

std::atomic<quint64> g_listings{0};

// Whether a folder last changed at `modifiedMs` has been quiet long enough
// for a listing to be trusted by its time alone.
bool settledSince(qint64 modifiedMs)
{
    return modifiedMs >= 0 && QDateTime::currentMSecsSinceEpoch() - modifiedMs >= RacyMarginMs;
}

class ListingCache
{
public:
    // The on-disk name in `dir` that equals `name` ignoring case, or empty.
    // `state` is the folder's status, taken by the caller.
    QString match(const QString &dir, const PathState &state, const QString &name)
    {
        const bool known = state.modifiedMs >= 0 && state.modifiedNs != 0;

        QMutexLocker lock(&m_mutex);
        auto it = m_cache.find(dir);
        // An edited listing is trusted while the folder is busy; once it has
        // been quiet long enough it is listed once more (see beginEdit()).
        if (it != m_cache.end() && known && it->modifiedNs == state.modifiedNs &&
            (it->settled || !settledSince(state.modifiedMs)))
            return it->match(name);
        if (it != m_cache.end())
            m_cache.erase(it);

        Listing listing = listFolder(dir, state);
        const QString found = listing.match(name);
        if (known && listing.settled)
            m_cache.insert(dir, std::move(listing));
        return found;
    }

    void invalidate(const QString &dir)
    {
        QMutexLocker lock(&m_mutex);
        if (dir.isEmpty())
            m_cache.clear();
        else
            m_cache.remove(dir);
    }

    // The program is about to add, remove or rename an entry of `dir`
    // itself. Makes sure a listing is kept that matches the folder's time
    // now, and returns that time (0: the folder cannot be looked at).
    //
    // Why an edited listing may be trusted: a change to the folder moves its
    // time, except a change within the same clock tick as the time a listing
    // holds, which is why a listing taken from a busy folder is not kept.
    // Here the program knows what it changes. beginEdit() finds the
    // folder's time equal to the listing's (nothing else changed since it
    // was listed), endEdit() finds it still equal to what beginEdit() saw
    // (no other edit came between), applies the program's own change and
    // takes the time the change left. What it cannot see is a change by
    // another program in the same tick as ours (or between the two looks);
    // so an edited listing is marked unsettled and listed once more as soon
    // as a lookup finds the folder quiet for RacyMarginMs: whatever hid
    // behind our change is seen within that time, and no change made
    // afterwards can hide at all. The same holds for the listing beginEdit()
    // takes of a busy folder. A series of renames in one folder thus costs
    // one listing, not one per rename.
    qint64 beginEdit(const QString &dir)
    {
        const PathState state = statPath(dir);
        if (!state.isDir() || state.modifiedNs == 0 || state.modifiedMs < 0)
            return 0;
        QMutexLocker lock(&m_mutex);
        auto it = m_cache.find(dir);
        if (it == m_cache.end() || it->modifiedNs != state.modifiedNs)
            m_cache.insert(dir, listFolder(dir, state));
        return state.modifiedNs;
    }

    // Whether the listing of `dir` kept since beginEdit() returned `before`
    // holds `name` (ignoring case); *known false when there is no such listing.
    bool holds(const QString &dir, qint64 before, const QString &name, bool *known)
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_cache.constFind(dir);
        *known = before != 0 && it != m_cache.constEnd() && it->modifiedNs == before;
        return *known && !it->match(name).isEmpty();
    }

    // After the change begun at `before` (beginEdit()): `removed` is gone
    // from `dir` and `added` is there (either may be empty). `done`: the
    // change happened as told; otherwise the listing is dropped.
    void endEdit(const QString &dir, qint64 before, const QString &removed, const QString &added,
                 bool done)
    {
        if (before == 0)
            return;
        const PathState state = statPath(dir);
        QMutexLocker lock(&m_mutex);
        auto it = m_cache.find(dir);
        if (it == m_cache.end())
            return;
        if (!done || it->modifiedNs != before || !state.isDir() || state.modifiedNs == 0) {
            m_cache.erase(it);
            return;
        }
        it->rename(removed, added);
        if (state.modifiedNs != before) {
            it->modifiedNs = state.modifiedNs;
            it->settled = false;
        }
    }

private:
    // A fresh listing of `dir`, whose status is `state`; settled when the
    // folder had been quiet long enough.
    static Listing listFolder(const QString &dir, const PathState &state)
    {
        g_listings.fetch_add(1, std::memory_order_relaxed);
        QStringList names = entryNames(dir);
        std::sort(names.begin(), names.end());
        Listing listing(names);
        listing.modifiedNs = state.modifiedNs;
        listing.settled = settledSince(state.modifiedMs);
        return listing;
    }

    QMutex m_mutex;
    QHash<QString, Listing> m_cache;
};

ListingCache &cache()
{
    static ListingCache c;
    return c;
}

// Splits a cleaned path into its root ("/", "C:/", "//server/share/" or empty
// for a relative path) and its components.
void splitPath(const QString &cleaned, QString *root, QStringList *parts)
{
    QString rest = cleaned;
    root->clear();
    if (rest.startsWith(QLatin1String("//"))) {
        // UNC: //server/share is the root.
        const qsizetype server = rest.indexOf(u'/', 2);
        const qsizetype share = server < 0 ? -1 : rest.indexOf(u'/', server + 1);
        *root = share < 0 ? rest + u'/' : rest.left(share + 1);
        rest = share < 0 ? QString() : rest.mid(share + 1);
    } else if (rest.size() >= 2 && rest.at(1) == u':' && rest.at(0).isLetter()) {
        *root = rest.left(2);
        rest = rest.mid(2);
        if (rest.startsWith(u'/')) {
            *root += u'/';
            rest = rest.mid(1);
        }
    } else if (rest.startsWith(u'/')) {
        *root = QStringLiteral("/");
        rest = rest.mid(1);
    }
    *parts = rest.split(u'/', Qt::SkipEmptyParts);
}

QString joinComponent(const QString &base, const QString &name)
{
    if (base.isEmpty())
        return name;
    if (base.endsWith(u'/'))
        return base + name;
    return base + u'/' + name;
}

// The folder to list for `base` (a relative base of "" is the current folder).
QString listingDir(const QString &base)
{
    return base.isEmpty() ? QStringLiteral(".") : base;
}

// Resolves as many leading components as exist. Returns the number resolved,
// sets *resolved to the on-disk spelling of that prefix and, when `state` is
// given and the whole path resolved, *state to its status. The caller has
// found that the whole path does not exist as written.
qsizetype resolvePrefix(const QString &root, const QStringList &parts, QString *resolved,
                        PathState *state = nullptr)
{
    QString current = root;
    PathState currentState; // Missing: not taken yet
    qsizetype i = 0;
    // The first component looked at next is known not to exist as written.
    bool nextMissing = false;
    // Most lookups differ from the disk only in their last component: start
    // below the deepest folder that exists as written (exact matches win
    // anyway, so the result is the same as walking down from the root).
    if (!parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral("."))) {
        nextMissing = true;
        QString prefix = root + parts.join(u'/');
        for (qsizetype k = parts.size() - 1; k > 0; --k) {
            prefix.truncate(prefix.size() - parts.at(k).size() - 1);
            const PathState st = statPath(prefix);
            if (st.exists()) {
                current = prefix;
                currentState = st;
                i = k;
                break;
            }
        }
    }
    for (; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const QString exact = joinComponent(current, part);
        if (part == QLatin1String("..") || part == QLatin1String(".")) {
            const PathState st = statPath(exact);
            if (!st.exists())
                break;
            current = exact;
            currentState = st;
            continue;
        }
        if (!nextMissing) {
            const PathState st = statPath(exact);
            if (st.exists()) {
                current = exact;
                currentState = st;
                continue;
            }
        }
        nextMissing = false;
        const QString dir = listingDir(current);
        if (!currentState.exists())
            currentState = statPath(dir);
        if (!currentState.isDir())
            break;
        const QString name = cache().match(dir, currentState, part);
        if (name.isEmpty())
            break;
        current = joinComponent(current, name);
        currentState = PathState();
    }
    *resolved = current;
    if (state) {
        if (i == parts.size() && !currentState.exists())
            currentState = statPath(listingDir(current));
        *state = currentState;
    }
    return i;
}

QString cleaned(const QString &path)
{
    QString p = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (p == QLatin1String("."))
        return QString(); // the current folder itself is written as ""
    return p;
}

// Whether `path` is absolute, below a folder other than the root, and
// unchanged by cleaning: no backslash, no "//", "." or ".." component and no
// trailing separator.
bool isCleanAbsolute(QStringView path, qsizetype from = 0)
{
    const qsizetype size = path.size();
    if (size < 2 || path[0] != u'/' || path[size - 1] == u'/')
        return false;
    qsizetype lastSlash = from;
    for (qsizetype i = from; i < size; ++i) {
        const char16_t c = path[i].unicode();
        if (c == u'\\')
            return false;
        if (c != u'/')
            continue;
        lastSlash = i;
        // The component that follows: empty, "." or "..".
        const qsizetype rest = size - i - 1;
        const char16_t next = path[i + 1].unicode(); // i < size - 1: no trailing '/'
        if (next == u'/')
            return false;
        if (next == u'.') {
            if (rest == 1 || path[i + 2] == u'/')
                return false;
            if (path[i + 2] == u'.' && (rest == 2 || path[i + 3] == u'/'))
                return false;
        }
    }
    return lastSlash > 0;
}

// What a lookup of a clean absolute path found.
struct Found
{
    QString path; // on disk, or where it is expected
    PathState state;
    bool asWritten = false;
};

Found findClean(const QString &path, PathLookupRun *run);

} // namespace

// Reaches the folders a run keeps.
struct PathLookupRunAccess
{
    // statPath() from the run's base when `path` lies below it.
    static PathState stat(const QString &path, const PathLookupRun *run)
    {
        if (run && run->m_baseFd >= 0) {
            const qsizetype n = run->m_base.size();
            if (path.size() > n + 1 && path.at(n) == u'/' &&
                QStringView(path).left(n) == QStringView(run->m_base))
                return statPath(path, run->m_baseFd, n);
        }
        return statPath(path);
    }

    // Whether the run has the status of `dir` already.
    static bool knowsFolder(const QString &dir, const PathLookupRun *run)
    {
        return run && !dir.isEmpty() && run->m_folders.contains(dir);
    }

    static Found folder(const QString &dir, PathLookupRun *run)
    {
        if (dir.isEmpty()) { // the root
            Found root;
            root.state = statPath(QStringLiteral("/"));
            root.asWritten = true;
            return root;
        }
        if (run) {
            auto it = run->m_folders.constFind(dir);
            if (it != run->m_folders.constEnd()) {
                Found f;
                f.path = it->path;
                f.state.kind = it->kind;
                f.state.modifiedNs = it->modifiedNs;
                f.state.modifiedMs = it->modifiedMs;
                f.asWritten = it->asWritten;
                return f;
            }
        }
        const Found f = findClean(dir, run);
        if (run)
            run->m_folders.insert(dir, {f.path, f.state.kind, f.state.modifiedNs,
                                        f.state.modifiedMs, f.asWritten});
        return f;
    }
};

namespace {

// `path` is clean and absolute (isCleanAbsolute()). The same answers as
// resolving it component by component from the root: the path as written
// when it exists, else its folder resolved the same way (once per run) and
// the name looked for in the folder's listing.
Found findClean(const QString &path, PathLookupRun *run)
{
    Found result;
    const qsizetype slash = path.lastIndexOf(u'/');
    // A folder the run has met tells first: below a folder that is missing,
    // or not there as written, the path cannot be there as written either.
    const QString dirPath = path.left(slash);
    const bool folderKnown = PathLookupRunAccess::knowsFolder(dirPath, run);
    const auto foundAsWritten = [&] {
        result.state = PathLookupRunAccess::stat(path, run);
        if (!result.state.exists())
            return false;
        result.path = path;
        result.asWritten = true;
        return true;
    };
    if (!folderKnown && foundAsWritten())
        return result;
    const QString name = path.mid(slash + 1);
    const Found dir = PathLookupRunAccess::folder(dirPath, run);
    if (folderKnown && dir.asWritten && dir.state.isDir() && foundAsWritten())
        return result;
    result.path = dir.path + u'/' + name;
    if (!dir.state.isDir())
        return result;
    if (!dir.asWritten) {
        // The folder is spelled otherwise on disk: the name may be as written.
        result.state = PathLookupRunAccess::stat(result.path, run);
        if (result.state.exists())
            return result;
    }
    const QString listed = dir.path.isEmpty() ? QStringLiteral("/") : dir.path;
    const QString match = cache().match(listed, dir.state, name);
    if (match.isEmpty())
        return result;
    result.path = dir.path + u'/' + match;
    result.state = PathLookupRunAccess::stat(result.path, run);
    return result;
}

} // namespace

PathLookup lookupPath(const QString &path, PathLookupRun *run)
{
    PathLookup result;
    if (path.isEmpty())
        return result;
    // The common case, an absolute path as programs build them.
    if (isCleanAbsolute(path))
        return lookupCleanAbsolutePath(path, run);
    const QString clean = cleaned(path);
    if (clean.isEmpty()) {
        result.path = QStringLiteral(".");
        result.kind = statPath(result.path).kind;
        result.asWritten = true;
        return result;
    }
    PathState state = statPath(clean);
    if (state.exists()) {
        result.path = clean;
        result.kind = state.kind;
        result.asWritten = true;
        return result;
    }
    QString root;
    QStringList parts;
    splitPath(clean, &root, &parts);
    const qsizetype done = resolvePrefix(root, parts, &result.path, &state);
    if (done == parts.size()) {
        result.kind = state.kind;
        return result;
    }
    for (qsizetype i = done; i < parts.size(); ++i)
        result.path = joinComponent(result.path, parts.at(i));
    return result;
}

bool isCleanAbsolutePath(QStringView path, qsizetype cleanPrefix)
{
    if (cleanPrefix <= 0 || cleanPrefix >= path.size() || path[cleanPrefix] != u'/')
        return isCleanAbsolute(path);
    Q_ASSERT(isCleanAbsolute(path.left(cleanPrefix)));
    return isCleanAbsolute(path, cleanPrefix);
}

PathLookup lookupCleanAbsolutePath(const QString &path, PathLookupRun *run)
{
    Q_ASSERT(isCleanAbsolute(path));
    const Found found = findClean(path, run);
    PathLookup result;
    result.path = found.path;
    result.kind = found.state.kind;
    result.asWritten = found.asWritten;
    return result;
}

QString resolvePath(const QString &path)
{
    PathLookup found = lookupPath(path);
    return found.kind == PathKind::Missing ? QString() : std::move(found.path);
}

bool fileExists(const QString &path)
{
    return lookupPath(path).kind == PathKind::File;
}

bool dirExists(const QString &path)
{
    return lookupPath(path).kind == PathKind::Folder;
}

QString pathForWriting(const QString &path)
{
    return lookupPath(path).path;
}

QString makePath(const QString &dir)
{
    const QString target = pathForWriting(dir);
    if (target.isEmpty())
        return QString();
    const QFileInfo info(target);
    if (info.isDir())
        return target;
    if (info.exists())
        return QString(); // a file stands where the folder should be
    if (!QDir().mkpath(target))
        return QString();
    // Every folder along the way may have changed.
    QString root;
    QStringList parts;
    splitPath(target, &root, &parts);
    QString current = root;
    for (const QString &part : parts) {
        invalidatePathCache(listingDir(current));
        current = joinComponent(current, part);
    }
    return target;
}

FolderChange::FolderChange(const QString &dir)
{
    // Nearly always the folder is there as written: one status call.
    const QString clean = absoluteCleanPath(dir);
    m_before = cache().beginEdit(clean);
    if (m_before != 0) {
        m_dir = clean;
        return;
    }
    const PathLookup found = lookupPath(clean);
    if (found.kind != PathKind::Folder)
        return;
    m_dir = found.path;
    m_before = cache().beginEdit(m_dir);
}

bool FolderChange::holds(const QString &name) const
{
    bool known = false;
    const bool held = cache().holds(m_dir, m_before, name, &known);
    if (known)
        return held;
    return !m_dir.isEmpty() && lookupPath(joinComponent(m_dir, name)).kind != PathKind::Missing;
}

FolderChange::~FolderChange()
{
    if (!m_ended)
        cache().endEdit(m_dir, m_before, QString(), QString(), false);
}

void FolderChange::end(const QString &removed, const QString &added)
{
    if (m_ended)
        return;
    m_ended = true;
    cache().endEdit(m_dir, m_before, removed, added, true);
}

quint64 pathCacheListings()
{
    return g_listings.load(std::memory_order_relaxed);
}

void invalidatePathCache(const QString &dir)
{
    if (dir.isEmpty()) {
        cache().invalidate(QString());
        return;
    }
    const QString clean = cleaned(dir);
    cache().invalidate(clean.isEmpty() ? QStringLiteral(".") : clean);
    // The folder may be known under its resolved spelling as well.
    const QString resolved = resolvePath(dir);
    if (!resolved.isEmpty() && resolved != clean)
        cache().invalidate(resolved);
}

PathLookupRun::~PathLookupRun()
{
    clear();
}

void PathLookupRun::clear()
{
    m_folders.clear();
    m_base.clear();
    if (m_baseFd >= 0)
        pathsystem::closeFolder(m_baseFd);
    m_baseFd = -1;
}

void PathLookupRun::setBase(const QString &dir)
{
    clear();
    if (!isCleanAbsolute(dir))
        return;
    m_baseFd = pathsystem::openFolder(dir);
    if (m_baseFd >= 0)
        m_base = dir;
}

void sortByName(std::vector<FolderEntry> &entries)
{
    // The lower-case keys made once: a folder of 20,000 consists would
    // otherwise fold every name at each of its comparisons.
    struct Keyed
    {
        QString key;
        FolderEntry entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (FolderEntry &e : entries)
        keyed.push_back({e.name.toLower(), std::move(e)});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int byKey = a.key.compare(b.key);
        return byKey != 0 ? byKey < 0 : a.entry.name < b.entry.name;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        entries[i] = std::move(keyed[i].entry);
}

QStringList fileNamesIn(const QString &dir)
{
    std::vector<FolderEntry> entries = folderEntries(dir);
    sortByName(entries);
    QStringList names;
    for (FolderEntry &e : entries)
        if (e.kind == PathKind::File && !e.nameNotUtf8)
            names.append(std::move(e.name));
    return names;
}

QString absoluteCleanPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

QString fromMstsPath(const QString &mstsPath)
{
    QString p = mstsPath;
    p.replace(u'\\', u'/');
    return p;
}

QString toMstsPath(const QString &nativePath)
{
    QString p = nativePath;
    p.replace(u'/', u'\\');
    return p;
}

QString joinMstsPath(const QString &base, const QString &relative)
{
    QString rel = fromMstsPath(relative);
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    if (base.isEmpty())
        return rel;
    if (rel.isEmpty())
        return base;
    if (base.endsWith(u'/'))
        return base + rel;
    return base + u'/' + rel;
}

namespace {

// The real path of `path`: every link resolved, the final one too when
// `followFinal` (also a final link that points nowhere: writing through it
// creates its target, which QSaveFile finds the same way, by the link's text).
// Components that do not exist yet are kept as they are. Empty when links loop.
QString realPath(const QString &path, bool followFinal, int hops = 0)
{
    if (hops > 40)
        return QString();
    const QFileInfo info(path);
    if (followFinal) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
    }
    const QString name = info.fileName();
    const QString dir = info.absolutePath();
    if (name.isEmpty() || dir == info.absoluteFilePath())
        return info.canonicalFilePath(); // the file system's root
    // A missing parent is created by a write, a dangling link followed.
    const QString parent = realPath(dir, true, hops + 1);
    if (parent.isEmpty())
        return QString();
    const QString located = parent.endsWith(u'/') ? QString(parent + name) : QString(parent + u'/' + name);
    if (followFinal) {
        const QFileInfo at(located);
        if (at.isSymLink())
            return realPath(at.symLinkTarget(), true, hops + 1);
    }
    return located;
}

} // namespace

bool isInside(const QString &path, const QString &root, PathUse use)
{
    if (root.isEmpty())
        return true;
    const QString rootOnDisk = resolvePath(root);
    const QString onDisk = pathForWriting(absoluteCleanPath(path));
    if (rootOnDisk.isEmpty() || onDisk.isEmpty())
        return false;
    // The root itself may be reached through links: its real path is the reference.
    const QString rootReal = realPath(rootOnDisk, true);
    const QString real = realPath(onDisk, use == PathUse::Content);
    if (rootReal.isEmpty() || real.isEmpty())
        return false;
    const Qt::CaseSensitivity cs =
#ifdef Q_OS_WIN
        Qt::CaseInsensitive;
#else
        Qt::CaseSensitive;
#endif
    // A file the user named is its own root; a folder is never inside itself.
    if (real.compare(rootReal, cs) == 0)
        return !QFileInfo(rootReal).isDir();
    return real.startsWith(rootReal.endsWith(u'/') ? rootReal : rootReal + u'/', cs);
}

