// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The usage index as the windows get it: the shared one while it is current,
// else one build on a worker thread that every window asking meanwhile waits
// for, so that no window blocks and the installation is walked once. The
// build reports on the worker into a sink of its own (the status area
// belongs to the window thread); the windows read its progress and the
// activities walked so far here, and learn of the end through ready().
// Lives on the window thread, a child of the application: ending the
// program cancels a build under way and waits for it.

#include "operations/usage/usageindex.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QTimer;
class StatusArea;

class UsageBuild : public QObject
{
    Q_OBJECT
public:
    static UsageBuild &instance();
    ~UsageBuild() override;

    // The current index of `mstsDir`, or null: then a build runs (started
    // now, or the one already running) and ready() follows.
    std::shared_ptr<const TUsageIndex> request(const QString &mstsDir);
    bool running() const { return m_thread != nullptr; }
    // Stops the running build; ready() still comes, with what it walked.
    void cancel();
    // After a write into the installation: forgets the shared index, and a
    // build under way starts again so that it does not show what was before.
    void invalidate();
    // Returns once no build runs (tests, and before the program ends).
    void wait();
    // The index of `mstsDir` as soon as there is one: at once when current,
    // else after the build, with the events running meanwhile and `status`
    // (when given) showing the progress and its stop link (cancelled() when
    // the user stopped it).
    std::shared_ptr<const TUsageIndex> await(const QString &mstsDir, StatusArea *status = nullptr);
    // Counts aside, for each of `paths`, the activities of `index` that use
    // it (with `folders`: anything under it), under the key given with it;
    // `done` as for aside(). Per-row figures of a manager's list.
    template <typename Key>
    static void countUsers(QObject *context, std::shared_ptr<const TUsageIndex> index,
                           QList<std::pair<Key, QString>> paths, bool folders,
                           std::function<void(const QHash<Key, int> &)> done);
    // Runs `work` (which only reads the index) on a thread of its own and
    // hands its result to `done` on the window thread, unless `context` is
    // gone by then: per-row figures of large lists stay off the event loop.
    template <typename Result>
    static void aside(QObject *context, std::function<Result()> work,
                      std::function<void(const Result &)> done);

    int done() const { return m_done; }
    int total() const { return m_total; }
    // The activities walked by the running build from position `from` on.
    QList<TActivityCheckResult> walkedFrom(int from) const;

signals:
    // A build began (also one started again): what was walked so far is gone.
    void started();
    // The running build's count, at most every tenth of a second.
    void progressed(int done, int total);
    // A build ended (not one started again): never null; cancelled() when
    // the user stopped it.
    void ready(std::shared_ptr<const TUsageIndex> index);

private:
    explicit UsageBuild(QObject *parent);
    void start();
    void finished();

    QString m_mstsDir;
    QThread *m_thread = nullptr;
    QTimer *m_tick = nullptr;
    bool m_restart = false;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_done{0};
    std::atomic<int> m_total{0};
    mutable std::mutex m_mutex; // guards the two below
    QList<TActivityCheckResult> m_walked;
    std::shared_ptr<const TUsageIndex> m_result;
};

template <typename Result>
void UsageBuild::aside(QObject *context, std::function<Result()> work,
                       std::function<void(const Result &)> done)
{
    auto result = std::make_shared<Result>();
    QThread *thread = QThread::create([work = std::move(work), result] { *result = work(); });
    QObject::connect(thread, &QThread::finished, thread,
                     [thread, result, done = std::move(done), context = QPointer<QObject>(context)] {
                         thread->deleteLater();
                         if (context)
                             done(*result);
                     });
    thread->start(QThread::LowPriority);
}

template <typename Key>
void UsageBuild::countUsers(QObject *context, std::shared_ptr<const TUsageIndex> index,
                            QList<std::pair<Key, QString>> paths, bool folders,
                            std::function<void(const QHash<Key, int> &)> done)
{
    aside<QHash<Key, int>>(
        context,
        [index = std::move(index), paths = std::move(paths), folders] {
            QHash<Key, int> counts;
            for (const auto &[key, path] : paths)
                counts.insert(key, int((folders ? index->activitiesUsingFolder(path)
                                                : index->activitiesUsing(path))
                                           .size()));
            return counts;
        },
        std::move(done));
}
