#include "operations/checks/filecheckrun.h"

#include "core/platform/statussink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// How often the calling thread shows the current file and lets events run.
constexpr int PollMs = 15;
// Folder entries listed between two looks at the cancel flag.
constexpr int EntriesPerPoll = 256;

struct WalkState
{
    const QStringList &extensions;
    QStringList files;
    int sincePoll = 0;
    bool cancelled = false;

    bool pollCancel()
    {
        if (++sincePoll < EntriesPerPoll)
            return cancelled;
        sincePoll = 0;
        if (statusSink()->cancelablePoll())
            cancelled = true;
        return cancelled;
    }
};

void walkFolder(const QString &folder, WalkState &state)
{
    QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : std::as_const(entries)) {
        if (state.pollCancel())
            return;
        if (entry.isDir()) {
            if (!entry.isSymLink())
                walkFolder(entry.filePath(), state);
        } else if (ExtensionListed(entry.fileName(), state.extensions)) {
            state.files.append(entry.filePath());
        }
    }
}

} // namespace

bool ExtensionListed(const QString &fileName, const QStringList &extensions)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    if (dot < 0 || dot < slash)
        return false;
    const QStringView ext = QStringView(fileName).mid(dot + 1);
    return std::any_of(extensions.cbegin(), extensions.cend(), [&](const QString &listed) {
        return ext.compare(listed, Qt::CaseInsensitive) == 0;
    });
}

QStringList CollectCheckFiles(const QStringList &paths, const QStringList &extensions)
{
    WalkState state{extensions, {}};
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isDir())
            walkFolder(info.absoluteFilePath(), state);
        else
            state.files.append(info.absoluteFilePath());
        if (state.cancelled)
            break;
    }
    return state.files;
}

TFileCheckResult RunFileChecks(const QStringList &files, TFileCheckKind kind,
                               const TFileCheckOptions &options)
{
    TFileCheckResult result;
    const int count = int(files.size());
    if (count == 0)
        return result;
    // The texts the workers read are built here, on this thread, first.
    (void)SIMISAStatusText(psSuccessful);
    (void)SIMISAFileErrorText(fetCannotOpen);
    (void)AnsiCodePageName();

    int workers = options.workers > 0 ? options.workers : QThread::idealThreadCount();
    workers = std::clamp(workers, 1, count);

    std::vector<std::optional<TSyntaxCheckData>> rows(size_t(count));
    std::vector<char> done(size_t(count), 0);
    std::mutex mutex;
    std::condition_variable readyChanged;
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};

    auto work = [&] {
        for (;;) {
            if (stop.load(std::memory_order_relaxed))
                return;
            const int i = next.fetch_add(1);
            if (i >= count)
                return;
            std::optional<TSyntaxCheckData> row = CheckFile(kind, files.at(i));
            {
                const std::lock_guard lock(mutex);
                rows[size_t(i)] = std::move(row);
                done[size_t(i)] = 1;
            }
            readyChanged.notify_one();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(size_t(workers));
    for (int w = 0; w < workers; ++w)
        pool.emplace_back(work);

    StatusSink *sink = statusSink();
    QElapsedTimer sincePoll;
    sincePoll.start();
    int emitted = 0;
    QString shownFile;
    while (emitted < count) {
        int ready = emitted;
        {
            std::unique_lock lock(mutex);
            readyChanged.wait_for(lock, std::chrono::milliseconds(PollMs),
                                  [&] { return done[size_t(emitted)] != 0; });
            while (ready < count && done[size_t(ready)])
                ++ready;
        }
        // Rows once done are no longer written by the workers.
        for (; emitted < ready; ++emitted) {
            std::optional<TSyntaxCheckData> &row = rows[size_t(emitted)];
            if (!row)
                continue;
            if (options.onRow)
                options.onRow(*row);
            result.rows.append(std::move(*row));
            row.reset();
        }
        if (sincePoll.elapsed() >= PollMs) {
            sincePoll.restart();
            const QString &current = files.at(std::min(emitted, count - 1));
            if (current != shownFile) {
                shownFile = current;
                sink->ShowStatus(current, 1);
            }
            if (sink->cancelablePoll()) {
                result.cancelled = true;
                break;
            }
        }
    }
    stop = true;
    for (std::thread &t : pool)
        t.join();
    return result;
}

TFileCheckResult CheckPaths(TFileCheckKind kind, const QStringList &paths,
                            const QStringList &extensions, const TFileCheckOptions &options)
{
    return RunFileChecks(CollectCheckFiles(paths, extensions), kind, options);
}
