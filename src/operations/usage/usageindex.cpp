// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/usage/usageindex.h"

#include "core/i18n/messages.h"
#include "core/platform/foldedcase.h"
#include "core/platform/installationchange.h"
#include "core/platform/pathresolver.h"

#include <QDir>

#include <algorithm>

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
    // The files are entered as each activity comes in, while the workers walk
    // the next ones.
    walk.onActivity = [&](const TActivityCheckResult &act) {
        for (const QString &file : act.reached) {
            std::vector<int> &using_ = index->m_users[usageKey(file, index->m_base)];
            if (using_.empty() || using_.back() != position)
                using_.push_back(position);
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
