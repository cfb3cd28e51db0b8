// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/usagebuild.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/platform/statussink.h"
#include "ui/common/statusarea.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPointer>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// The worker's sink: nothing to show, and the cancel flag is the build's.
class WorkerSink final : public QuietStatusSink
{
public:
    // Holds a reference to the build's flag; the UsageBuild outlives the worker because its
    // destructor waits for the thread.
    explicit WorkerSink(const std::atomic<bool> &cancel) : m_cancel(cancel) {}
    // cancel() on the window thread sets the atomic, and the walk sees it through this thread's
    // sink.
    bool cancelablePoll() override { return m_cancel.load(); }

private:
    const std::atomic<bool> &m_cancel;
};

// A QPointer, so instance() makes a new object if the old one was deleted with the application.
QPointer<UsageBuild> s_instance;

} // namespace

UsageBuild &UsageBuild::instance()
{
    if (!s_instance)
        s_instance = new UsageBuild(QCoreApplication::instance());
    return *s_instance;
}

UsageBuild::UsageBuild(QObject *parent) : QObject(parent)
{
    m_tick = new QTimer(this);
    m_tick->setInterval(100);
    // The worker only stores counts in atomics. This timer reads them every 100 ms and emits
    // progressed() on the window thread.
    connect(m_tick, &QTimer::timeout, this, [this] { emit progressed(m_done, m_total); });
}

UsageBuild::~UsageBuild()
{
    // m_restart is cleared before cancelling, so this cancel ends the build rather than starting
    // it again.
    m_restart = false;
    cancel();
    if (m_thread)
        m_thread->wait();
}

std::shared_ptr<const TUsageIndex> UsageBuild::request(const QString &mstsDir)
{
    // A current index is returned only while no build runs. During a build, for example one
    // restarted after invalidate(), callers get null and wait for ready().
    if (auto index = TUsageIndexCache::instance().current(mstsDir); index && !m_thread)
        return index;
    // finished() then sees m_restart and starts again on the new m_mstsDir. The same folder asked
    // for again joins the running build.
    if (m_thread && mstsDir != m_mstsDir) {
        // Another installation: the one under way no longer matters.
        m_mstsDir = mstsDir;
        m_restart = true;
        cancel();
        return nullptr;
    }
    m_mstsDir = mstsDir;
    if (!m_thread)
        start();
    return nullptr;
}

void UsageBuild::start()
{
    // Everything is reset before the thread starts, so neither progressed() nor walkedFrom() shows
    // anything of an earlier build.
    m_cancel = false;
    m_done = 0;
    m_total = 0;
    {
        const std::lock_guard lock(m_mutex);
        m_walked.clear();
        m_result.reset();
    }
    TUsageIndexOptions options;
    options.checks = AppConfig.AsCheckSet();
    // These callbacks run on the worker's threads: the counts go into atomics, and the walked list
    // is filled only under the mutex.
    options.onProgress = [this](int done, int total) {
        m_total = total;
        m_done = done;
    };
    options.onActivity = [this](const TActivityCheckResult &r) {
        const std::lock_guard lock(m_mutex);
        m_walked.append(r);
    };
    // The folder is copied into the lambda because request() may change m_mstsDir on the window
    // thread while the walk runs.
    const QString dir = m_mstsDir;
    m_thread = QThread::create([this, dir, options] {
#ifdef Q_OS_LINUX
        // The walk, and the workers it starts (they inherit it), give way to
        // the window thread when the cores are busy; thread priorities do
        // nothing for ordinary Linux threads, a nice value does.
        setpriority(PRIO_PROCESS, id_t(gettid()), 10);
#endif
        // The sink lives on the worker's stack and is installed for this thread only.
        WorkerSink sink(m_cancel);
        const ThreadStatusSinkScope scope(&sink);
        std::shared_ptr<const TUsageIndex> index = BuildUsageIndex(dir, options);
        const std::lock_guard lock(m_mutex);
        m_result = std::move(index);
    });
    // `this` lives on the window thread, so finished() runs there after the worker has ended.
    connect(m_thread, &QThread::finished, this, &UsageBuild::finished);
    m_thread->start(QThread::LowPriority);
    m_tick->start();
    emit started();
}

void UsageBuild::finished()
{
    m_tick->stop();
    // deleteLater(), because the thread object is still delivering its finished signal.
    m_thread->deleteLater();
    m_thread = nullptr;
    std::shared_ptr<const TUsageIndex> index;
    {
        const std::lock_guard lock(m_mutex);
        index = std::move(m_result);
        m_walked.clear();
    }
    // A restarted build's index is dropped unstored, and no ready() is emitted for it. start()
    // walks the folder last asked for.
    if (m_restart) {
        m_restart = false;
        start();
        return;
    }
    // The last count goes out here as well, since the timer has stopped and may have missed it.
    emit progressed(m_done, m_total);
    TUsageIndexCache::instance().store(m_mstsDir, index);
    emit ready(index);
}

void UsageBuild::cancel()
{
    m_cancel = true;
}

void UsageBuild::invalidate()
{
    TUsageIndexCache::instance().invalidate();
    if (m_thread) {
        m_restart = true;
        cancel();
    }
}

void UsageBuild::wait()
{
    // Events keep running, at most 50 ms apart, so that finished() can run and clear m_thread.
    while (m_thread)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

std::shared_ptr<const TUsageIndex> UsageBuild::await(const QString &mstsDir, StatusArea *status)
{
    if (auto index = request(mstsDir))
        return index;
    std::shared_ptr<const TUsageIndex> result;
    QEventLoop loop;
    // The nested loop ends on the first ready(), whose index it keeps.
    connect(this, &UsageBuild::ready, &loop, [&](const std::shared_ptr<const TUsageIndex> &index) {
        result = index;
        loop.quit();
    });
    if (status) {
        status->ShowStatus(sUsageBuilding, 0);
        status->cancelableBegin();
        // A range of 0 to 0 shows a busy bar until the first progressed() sets the real range.
        status->progressBar()->setRange(0, 0);
        status->progressBar()->show();
        connect(this, &UsageBuild::progressed, &loop, [status](int done, int total) {
            status->progressBar()->setRange(0, total);
            status->progressBar()->setValue(done);
        });
        if (status->cancelLink())
            connect(status->cancelLink(), &QLabel::linkActivated, &loop, [this] { cancel(); });
    }
    loop.exec();
    if (status) {
        status->progressEnd();
        status->cancelableEnd();
        status->ClearStatus();
    }
    return result;
}

QList<TActivityCheckResult> UsageBuild::walkedFrom(int from) const
{
    const std::lock_guard lock(m_mutex);
    // Returns the entries from `from` on, or an empty list when `from` is at or past the end. A
    // reader that has 10 entries passes 10 to get only the new ones.
    return m_walked.mid(from);
}
