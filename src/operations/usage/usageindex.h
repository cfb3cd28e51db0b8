// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Which activities use this file?": the whole-installation check's walk of
// every activity (installationcheck.h), recording besides each activity's
// missing files every file the activity reaches (services, paths, traffic,
// consists, engines, wagons and whatever else the walker lists) and, for each
// of those files, the activities that need it.
//
// Ownership: BuildUsageIndex returns an index nobody changes afterwards, so it
// is shared between threads and windows as it is; the cache below hands out
// the current one until an operation that writes into the installation
// invalidates it.

#include "operations/checks/installationcheck.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct TUsageIndexOptions
{
    TCheckElementSet checks; // as TInstallationCheckOptions
    // Workers walking at once; 0 or less: one per core.
    int workers = 0;
    // Called on the calling thread after every activity: activities walked so
    // far, of how many.
    std::function<void(int done, int total)> onProgress;
    // Called on the calling thread for every activity, in order.
    std::function<void(const TActivityCheckResult &)> onActivity;
};

class TUsageIndex
{
public:
    // Every activity walked, in the activity list's order, with its route,
    // total files, missing files and read error. An activity that cannot be
    // read reaches no file.
    const QList<TActivityCheckResult> &activities() const { return m_activities; }

    // The activities (full paths, activity-list order) that reach the file.
    // The look-up ignores letter case and separator style, as the
    // installation does; a relative name starts from the current folder.
    QStringList activitiesUsing(const QString &file) const;
    // The activities that reach any file under the folder (a rolling-stock
    // folder, say), the folder itself not counted as a file.
    QStringList activitiesUsingFolder(const QString &folder) const;
    // The activities reaching any of the files or any file under the folders,
    // in activity-list order, each once: what deleting them would break.
    QStringList activitiesUsingAny(const QStringList &files, const QStringList &folders = {}) const;

    // The user cancelled the build: the index holds the activities before it.
    bool cancelled() const { return m_cancelled; }

private:
    friend std::shared_ptr<const TUsageIndex> BuildUsageIndex(const QString &,
                                                              const TUsageIndexOptions &);
    // Positions in m_activities (ascending, each once) of the activities
    // reaching any of the files or anything under the folders.
    std::vector<int> users(const QStringList &files, const QStringList &folders) const;

    friend class TUsageIndexCache;

    QList<TActivityCheckResult> m_activities;
    // Folded file key -> ascending positions in m_activities.
    QHash<QString, std::vector<int>> m_users;
    QStringList m_sortedKeys; // m_users' keys, sorted: the folder look-ups
    bool m_cancelled = false;
    quint64 m_generation = 0; // installationGeneration() when the walk began
    QString m_base;           // the current folder of the walk: relative names start there
};

// One walk of every activity of the installation at mstsDir; cancelled
// through the status sink's flag, as CheckInstallation. Never null.
std::shared_ptr<const TUsageIndex> BuildUsageIndex(const QString &mstsDir,
                                                   const TUsageIndexOptions &options);

// The question asked before deleting files that activities use: how many
// activities and which (the first ten, then how many more). Empty when no
// activity uses them (nothing to ask).
QString UsedDeletionQuestion(const QStringList &activities);

// The index shared while it is current: windows and commands ask here first
// and store what they build; an operation of Velnor's that writes into the
// installation (installs, deletions, moves) calls invalidate(). Thread-safe.
class TUsageIndexCache
{
public:
    static TUsageIndexCache &instance();

    // The stored index of that installation, or null if none, or if Velnor
    // changed the installation since its walk began (installationchange.h).
    std::shared_ptr<const TUsageIndex> current(const QString &mstsDir) const;
    // The current index, or one built with the options and stored (a
    // cancelled build is returned, not stored).
    std::shared_ptr<const TUsageIndex> obtain(const QString &mstsDir,
                                              const TUsageIndexOptions &options);
    // Keeps the index for mstsDir, replacing any other; a cancelled index is
    // not kept (it is incomplete).
    void store(const QString &mstsDir, std::shared_ptr<const TUsageIndex> index);
    // Notes a change of the installation: every stored index is stale.
    void invalidate();

private:
    mutable std::mutex m_mutex;
    QString m_mstsDir;
    std::shared_ptr<const TUsageIndex> m_index;
};
