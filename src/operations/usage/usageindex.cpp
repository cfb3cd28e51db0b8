// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/usage/usageindex.h"

#include "core/i18n/messages.h"
#include "core/platform/foldedcase.h"
#include "core/platform/installationchange.h"
#include "core/platform/pathresolver.h"

#include <QDir>

#include <algorithm>
#include <unordered_map>

namespace {

// The file's name as the look-ups compare it: letter case and separator style
// do not tell two files of the installation apart. A relative name is taken
// from `base`, the folder the walk's relative names start from.
QString usageKey(const QString &file, const QString &base)
{
    QString path = fromMstsPath(file);
    if (QDir::isRelativePath(path))
        path = base + u'/' + path;
    return foldedCase(QDir::cleanPath(path));
}

constexpr qsizetype NamedInQuestion = 10;

// The walk's names and the activities reaching them, ignoring case, without
// making a key of each name: the walk meets each file many times, and
// usageKey() is made once per distinct name afterwards. The walker hands out
// the same name's text again and again: once seen, a text is known by its
// address (held here, so the address stays its own).
class ReachedBy
{
public:
    void add(const QString &file, int position)
    {
        std::vector<int> *users;
        if (const auto seen = m_bySeenText.find(file.constData()); seen != m_bySeenText.end()) {
            users = seen->second;
        } else {
            auto [entry, added] = m_byName.try_emplace(file);
            users = &entry->second;
            m_bySeenText.emplace(entry->first.constData(), users);
            if (!added && entry->first.constData() != file.constData()) {
                m_texts.push_back(file);
                m_bySeenText.emplace(file.constData(), users);
            }
        }
        if (users->empty() || users->back() != position)
            users->push_back(position);
    }
    template <typename Visit> void forEach(Visit visit)
    {
        for (auto &[file, users] : m_byName)
            visit(file, users);
    }

private:
    struct FoldedHash
    {
        size_t operator()(const QString &s) const { return foldedCaseHash(s); }
    };
    struct FoldedEqual
    {
        bool operator()(const QString &a, const QString &b) const { return sameFoldedCase(a, b); }
    };
    std::unordered_map<QString, std::vector<int>, FoldedHash, FoldedEqual> m_byName;
    std::unordered_map<const QChar *, std::vector<int> *> m_bySeenText;
    std::vector<QString> m_texts; // other texts of names in m_byName, kept alive
};

} // namespace

std::vector<int> TUsageIndex::users(const QStringList &files, const QStringList &folders) const
{
    std::vector<int> found;
    auto take = [&](const std::vector<int> &using_) {
        found.insert(found.end(), using_.cbegin(), using_.cend());
    };
    for (const QString &file : files) {
        const auto it = m_users.constFind(usageKey(file, m_base));
        if (it != m_users.cend())
            take(*it);
    }
    for (const QString &folder : folders) {
        QString prefix = usageKey(folder, m_base);
        if (!prefix.endsWith(u'/'))
            prefix += u'/';
        // The keys under the folder sort together, right after its prefix.
        for (auto it = std::lower_bound(m_sortedKeys.cbegin(), m_sortedKeys.cend(), prefix);
             it != m_sortedKeys.cend() && it->startsWith(prefix); ++it)
            take(m_users.value(*it));
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

QStringList TUsageIndex::activitiesUsingAny(const QStringList &files,
                                            const QStringList &folders) const
{
    QStringList names;
    for (const int i : users(files, folders))
        names.append(m_activities.at(i).activity);
    return names;
}

QStringList TUsageIndex::activitiesUsing(const QString &file) const
{
    return activitiesUsingAny({file});
}

QStringList TUsageIndex::activitiesUsingFolder(const QString &folder) const
{
    return activitiesUsingAny({}, {folder});
}

std::shared_ptr<const TUsageIndex> BuildUsageIndex(const QString &mstsDir,
                                                   const TUsageIndexOptions &options)
{
    auto index = std::make_shared<TUsageIndex>();
    index->m_generation = installationGeneration();
    index->m_base = QDir::currentPath();
    TInstallationCheckOptions walk;
    walk.checks = options.checks;
    walk.workers = options.workers;
    walk.onProgress = options.onProgress;
    walk.recordReached = true;
    int position = 0;
    ReachedBy reachedBy;
    // The files are entered as each activity comes in, while the workers walk
    // the next ones.
    walk.onActivity = [&](const TActivityCheckResult &act) {
        for (const QString &file : act.reached) {
            reachedBy.add(file, position);
        }
        ++position;
        if (options.onActivity)
            options.onActivity(act);
    };
    TInstallationCheck check = CheckInstallation(mstsDir, walk);
    for (TActivityCheckResult &act : check.activities)
        act.reached.clear(); // held once, in the table
    index->m_activities = std::move(check.activities);
    index->m_cancelled = check.cancelled;
    reachedBy.forEach([&](const QString &file, std::vector<int> &using_) {
        std::vector<int> &users = index->m_users[usageKey(file, index->m_base)];
        if (users.empty()) {
            users = std::move(using_);
        } else { // the same file written another way
            users.insert(users.end(), using_.cbegin(), using_.cend());
            std::sort(users.begin(), users.end());
            users.erase(std::unique(users.begin(), users.end()), users.end());
        }
    });
    index->m_sortedKeys = index->m_users.keys();
    std::sort(index->m_sortedKeys.begin(), index->m_sortedKeys.end());
    return index;
}

QString UsedDeletionQuestion(const QStringList &activities)
{
    if (activities.isEmpty())
        return {};
    QStringList named = activities.mid(0, NamedInQuestion);
    if (activities.size() > NamedInQuestion)
        named.append(fmt(sUsageDelMore, int(activities.size() - NamedInQuestion)));
    return fmt(sUsageDelUsed, int(activities.size()), named.join(u'\n'));
}

TUsageIndexCache &TUsageIndexCache::instance()
{
    static TUsageIndexCache cache;
    return cache;
}

std::shared_ptr<const TUsageIndex> TUsageIndexCache::current(const QString &mstsDir) const
{
    const std::lock_guard lock(m_mutex);
    if (!m_index || m_index->m_generation != installationGeneration() ||
        QDir::cleanPath(mstsDir) != m_mstsDir)
        return nullptr;
    return m_index;
}

std::shared_ptr<const TUsageIndex> TUsageIndexCache::obtain(const QString &mstsDir,
                                                            const TUsageIndexOptions &options)
{
    std::shared_ptr<const TUsageIndex> index = current(mstsDir);
    if (!index) {
        index = BuildUsageIndex(mstsDir, options);
        store(mstsDir, index);
    }
    return index;
}

void TUsageIndexCache::store(const QString &mstsDir, std::shared_ptr<const TUsageIndex> index)
{
    const std::lock_guard lock(m_mutex);
    if (index && index->cancelled())
        return;
    m_mstsDir = QDir::cleanPath(mstsDir);
    m_index = std::move(index);
}

void TUsageIndexCache::invalidate()
{
    noteInstallationChanged();
}
