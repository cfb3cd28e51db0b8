#pragma once
// A pool of workers whose results come out in the order a single-threaded
// loop would give: items 0..count-1 are handed out in chunks (consecutive
// items, taken by one worker in order), each worker computes its items, and
// the calling thread passes each result on as soon as it and every result
// before it are there. Meanwhile the calling thread shows the item being
// waited for in status panel 1 and polls the status sink's cancel flag every
// PollMs, so a window stays alive; on a cancel no new item is started, the
// items under way are finished and dropped, and what was passed on stays.

#include "core/platform/statussink.h"

#include <QString>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace orderedrun {

constexpr int PollMs = 15;

// Workers to start for `chunks` chunks: `wanted`, or one per core when it is 0
// or less, never more than there are chunks.
inline int workerCount(int wanted, int chunks)
{
    const int n = wanted > 0 ? wanted : QThread::idealThreadCount();
    return std::clamp(n, 1, std::max(1, chunks));
}

// chunkStarts: the first item of each chunk, ascending, beginning with 0
// (empty: one item per chunk). makeWorker() runs on each worker thread and
// returns its callable, Result(int item). consume(Result &&) and
// statusOf(int item) -> QString run on the calling thread. Returns false when
// the cancel flag stopped the run.
template <typename Result, typename MakeWorker, typename Consume, typename StatusOf>
bool run(int count, std::vector<int> chunkStarts, int workers, MakeWorker makeWorker,
         Consume consume, StatusOf statusOf)
{
    if (count <= 0)
        return true;
    if (chunkStarts.empty()) {
        chunkStarts.resize(size_t(count));
        for (int i = 0; i < count; ++i)
            chunkStarts[size_t(i)] = i;
    }
    const int chunks = int(chunkStarts.size());
    workers = workerCount(workers, chunks);

    std::vector<std::optional<Result>> results(static_cast<size_t>(count));
    std::vector<char> done(static_cast<size_t>(count), 0);
    std::mutex mutex;
    std::condition_variable readyChanged;
    std::atomic<int> nextChunk{0};
    std::atomic<bool> stop{false};

    auto work = [&] {
        auto compute = makeWorker();
        for (int c = nextChunk++; c < chunks; c = nextChunk++) {
            const int end = c + 1 < chunks ? chunkStarts[size_t(c) + 1] : count;
            for (int i = chunkStarts[size_t(c)]; i < end; ++i) {
                if (stop.load(std::memory_order_relaxed))
                    return;
                Result r = compute(i);
                {
                    const std::lock_guard lock(mutex);
                    results[size_t(i)].emplace(std::move(r));
                    done[size_t(i)] = 1;
                }
                readyChanged.notify_one();
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(size_t(workers));
    for (int w = 0; w < workers; ++w)
        pool.emplace_back(work);

    StatusSink *sink = statusSink();
    auto lastPoll = std::chrono::steady_clock::now();
    int emitted = 0;
    int shown = -1;
    bool cancelled = false;
    // Shows the item waited for and polls the cancel flag once PollMs passed.
    auto pollDue = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastPoll < std::chrono::milliseconds(PollMs))
            return false;
        lastPoll = now;
        const int current = std::min(emitted, count - 1);
        if (current != shown) {
            shown = current;
            sink->ShowStatus(statusOf(current), 1);
        }
        if (sink->cancelablePoll())
            cancelled = true;
        return cancelled;
    };
    while (emitted < count && !cancelled) {
        int ready = emitted;
        {
            std::unique_lock lock(mutex);
            readyChanged.wait_for(lock, std::chrono::milliseconds(PollMs),
                                  [&] { return done[size_t(emitted)] != 0; });
            while (ready < count && done[size_t(ready)])
                ++ready;
        }
        // A result once done is no longer touched by the workers. Passing it
        // on may take its time (a window adding a row), so the poll comes
        // between results too.
        while (emitted < ready && !cancelled) {
            consume(std::move(*results[size_t(emitted)]));
            results[size_t(emitted)].reset();
            ++emitted;
            pollDue();
        }
        if (!cancelled)
            pollDue();
    }
    stop = true;
    for (std::thread &t : pool)
        t.join();
    return !cancelled;
}

} // namespace orderedrun
