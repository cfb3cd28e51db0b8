// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/pathlookupsession.h"

#include <algorithm>

namespace {

// No backslash, "//", "/./" or "/../": a path that needs no cleaning.
bool isPlainPath(QStringView path)
{
    const qsizetype size = path.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = path[i].unicode();
        if (c == u'\\')
            return false;
        if (c != u'/' || i + 1 >= size)
            continue;
        const char16_t next = path[i + 1].unicode();
        if (next == u'/')
            return false;
        if (next == u'.' && i + 2 < size) {
            const char16_t third = path[i + 2].unicode();
            if (third == u'/' || (third == u'.' && i + 3 < size && path[i + 3] == u'/'))
                return false;
        }
    }
    return true;
}

} // namespace

PathLookupSession::PathLookupSession()
{
    // Walks of large activities meet hundreds of files.
    m_located.reserve(1024);
}

void PathLookupSession::beginRun(const QString &base)
{
    m_run.setBase(base);
}

void PathLookupSession::endRun()
{
    m_run.clear();
}

void PathLookupSession::forget()
{
    m_located.clear();
    m_locatedDirs.clear();
    m_misspelledDirs.clear();
}

// One resolution answers both spelling and existence: where the whole path
// exists in other letter case the resolver gives the existing spelling.
QString PathLookupSession::locate(const QString &path, bool *exists, qsizetype cleanPrefix,
                                  bool keep)
{
    if (!keep) {
        auto [spelled, isFile] = lookUp(path, cleanPrefix);
        *exists = isFile;
        return spelled;
    }
    // The first ask inserts an empty slot, and an empty spelling means "not looked up yet". So
    // only a non-empty path is resolved and stored; an empty path gives an empty answer with
    // *exists false.
    std::pair<QString, bool> &slot = m_located[path];
    if (slot.first.isEmpty() && !path.isEmpty())
        slot = lookUp(path, cleanPrefix);
    *exists = slot.second;
    return slot.first;
}

std::pair<QString, bool> PathLookupSession::lookUp(const QString &path, qsizetype cleanPrefix)
{
    if (path.isEmpty())
        return {};
    const bool cleanAbsolute = isCleanAbsolutePath(path, cleanPrefix);
    const bool plain = cleanAbsolute || isPlainPath(path);
    // Only a plain path has its folder part split off. A path that still needs cleaning neither
    // uses nor records folder spellings, because its folder part is not in the resolver's form.
    const qsizetype slash = plain ? path.lastIndexOf(u'/') : -1;
    // A folder that a reference spells in other letter case is resolved once,
    // not again for each of its files.
    QString candidate = path;
    // For example, with "/r/trains" recorded as "/r/TRAINS", "/r/trains/a.eng" is looked up as
    // "/r/TRAINS/a.eng". The key must match exactly; only the hash ignores case.
    if (slash > 0 && !m_misspelledDirs.empty()) {
        auto d = m_misspelledDirs.find(QStringView(path).left(slash));
        if (d != m_misspelledDirs.end())
            candidate = d->second + QStringView(path).mid(slash);
    }
    // Equal data pointers mean candidate is still path itself, the only string the clean-absolute
    // check (made with cleanPrefix) vouches for. A substituted candidate goes through
    // lookupPath().
    const PathLookup found = cleanAbsolute && candidate.constData() == path.constData()
                                 ? lookupCleanAbsolutePath(candidate, &m_run)
                                 : lookupPath(candidate, &m_run);
    const bool isFile = found.kind == PathKind::File;
    // Most references spell the file as it is on disk: kept as given.
    QString spelled = plain && isFile && found.asWritten ? candidate : found.path;
    // A folder is recorded only when the file name came back unchanged and only the folder
    // differs. "/r/trains/a.eng" found as "/r/TRAINS/a.eng" records "/r/trains" → "/r/TRAINS".
    // "/r/TRAINS/A.eng" records nothing. try_emplace keeps the first spelling met.
    if (slash > 0 && !found.asWritten && candidate == path) {
        const qsizetype at = spelled.lastIndexOf(u'/');
        if (at > 0 && QStringView(spelled).mid(at) == QStringView(path).mid(slash) &&
            QStringView(spelled).left(at) != QStringView(path).left(slash))
            m_misspelledDirs.try_emplace(path.left(slash), spelled.left(at));
    }
    return {std::move(spelled), isFile};
}

QString PathLookupSession::locateDir(const QString &dir)
{
    // Keys compare exactly, so each letter case asked for is resolved once. This lookup does not
    // use the run's folder statuses.
    auto d = m_locatedDirs.constFind(dir);
    if (d == m_locatedDirs.constEnd())
        d = m_locatedDirs.insert(dir, lookupPath(dir).path);
    return *d;
}

FolderListings::Listed::Listed(const QString &dir) : entries(folderEntries(dir))
{
    // Sorting first makes try_emplace below, and the first folded hit in find(), keep the entry
    // that sorts first among names equal ignoring case.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
    // Most folders hold a handful of entries: those are looked through.
    if (entries.size() > SmallFolder) {
        exact.reserve(entries.size());
        folded.reserve(entries.size());
        // The keys are views into entries' names, so entries must not change size after this.
        for (int i = 0; i < int(entries.size()); ++i) {
            const QStringView n = entries[size_t(i)].name;
            exact.try_emplace(n, i);
            folded.try_emplace(n, i);
        }
    }
}

const FolderEntry *FolderListings::Listed::find(QStringView name) const
{
    // An exact name wins even when a folded match came earlier in the scan.
    if (entries.size() <= SmallFolder) {
        const FolderEntry *foldedMatch = nullptr;
        for (const FolderEntry &e : entries) {
            if (e.name == name)
                return &e;
            if (!foldedMatch && sameFoldedCase(e.name, name))
                foldedMatch = &e;
        }
        return foldedMatch;
    }
    if (auto at = exact.find(name); at != exact.end())
        return &entries[size_t(at->second)];
    auto at = folded.find(name);
    return at != folded.end() ? &entries[size_t(at->second)] : nullptr;
}

void FolderListings::setFolder(const QString &dir)
{
    // Setting the same folder again keeps what was listed.
    if (dir != m_dir)
        clear();
    m_dir = dir;
}

void FolderListings::clear()
{
    m_dir.clear();
    m_top.reset();
    m_below.clear();
}

const FolderEntry *FolderListings::find(QStringView name)
{
    // The top folder is listed on first use. m_below gets one empty slot per entry, listed only
    // when findIn() asks into it.
    if (!m_top) {
        m_top = std::make_unique<Listed>(m_dir);
        m_below.resize(m_top->entries.size());
    }
    return m_top->find(name);
}

const FolderEntry *FolderListings::findIn(const FolderEntry &sub, QStringView name)
{
    // The index comes from the pointer's place in m_top->entries. So `sub` must be an entry find()
    // returned, after find() has listed the folder.
    std::unique_ptr<Listed> &below = m_below[size_t(&sub - m_top->entries.data())];
    if (!below)
        below = std::make_unique<Listed>(m_dir + u'/' + sub.name);
    return below->find(name);
}
