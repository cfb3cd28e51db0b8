// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pool of workers whose results come out in the order a single-threaded
// loop would give: items 0, 1, ... are handed out in chunks (consecutive
// items, taken by one worker in order), each worker computes its items, and
// the calling thread passes each result on as soon as it and every result
// before it are there. The items may still be arriving while the workers run
// (a folder walk feeding the checks), see Feed. Meanwhile the calling thread
// shows the item being waited for in status panel 1 and polls the status
// sink's cancel flag every PollMs, so a window stays alive; on a cancel no new
// item is started, the items under way are finished and dropped, and what was
// passed on stays.

#include "core/platform/statussink.h"

#include <QString>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace orderedrun {

constexpr int PollMs = 15;
// The calling thread is woken for every this many items at most; between
// them it looks on its own every PollMs (each wake is a switch of threads).
constexpr int WakeEvery = 64;

// How many items there are: a number known at once, or one that grows while
// a producer finds them (add()) until it is closed. Thread-safe.
class Feed
{
public:
    explicit Feed(int count = 0, bool closed = false) : m_count(count), m_closed(closed) {}

    void add()
    {
        bool waited;
        {
            const std::lock_guard lock(m_mutex);
            ++m_count;
            waited = m_waiting > 0;
        }
        // Waking a thread costs a system call: only those waiting are woken.
        if (waited)
            m_changed.notify_all();
    }
    void close()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_changed.notify_all();
    }
    // Blocks until item i exists (true) or the feed is closed without it.
    bool waitFor(int i)
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_changed.wait(lock, [&] { return i < m_count || m_closed; });
        --m_waiting;
        return i < m_count;
    }
    // The items so far, and whether no more will come.
    int count()
    {
        const std::lock_guard lock(m_mutex);
        return m_count;
    }
    bool closed()
    {
        const std::lock_guard lock(m_mutex);
        return m_closed;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count;
    bool m_closed;
    int m_waiting = 0; // threads in waitFor()
};

// Workers to start: `wanted`, or one per core when it is 0 or less.
inline int workerCount(int wanted)
{
    return std::max(1, wanted > 0 ? wanted : QThread::idealThreadCount());
}

// feed: the items; chunkStarts: the first item of each chunk, ascending,
// beginning with 0, only for a feed closed from the start (empty: one item per
// chunk). makeWorker() runs on each worker thread and returns its callable,
// Result(int item). consume(Result &&) and statusOf(int item) -> QString run
// on the calling thread. Returns false when the cancel flag stopped the run;
// the feed is then closed, so that its producer can stop too.
template <typename Result, typename MakeWorker, typename Consume, typename StatusOf>
bool run(Feed &feed, const std::vector<int> &chunkStarts, int workers, MakeWorker makeWorker,
         Consume consume, StatusOf statusOf)
{
    // Results wait here until passed on; a deque keeps the places of those
    // already there while it grows.
    std::deque<std::optional<Result>> results;
    std::mutex mutex;
    std::condition_variable readyChanged;
    std::atomic<int> nextChunk{0};
    std::atomic<bool> stop{false};
    // The item the calling thread waits for: a worker wakes it only with
    // that one, when it is one of every WakeEvery (a wake not given, or
    // missed in a race, costs one poll interval at most).
    std::atomic<int> awaited{0};

    auto work = [&] {
        auto compute = makeWorker();
        for (;;) {
            const int c = nextChunk++;
            int first = c, end = c + 1;
            if (!chunkStarts.empty()) {
                if (c >= int(chunkStarts.size()))
                    return;
                first = chunkStarts[size_t(c)];
                end = c + 1 < int(chunkStarts.size()) ? chunkStarts[size_t(c) + 1] : feed.count();
            } else if (!feed.waitFor(c)) {
                return;
            }
            for (int i = first; i < end; ++i) {
                if (stop.load(std::memory_order_relaxed))
                    return;
                Result r = compute(i);
                {
                    const std::lock_guard lock(mutex);
                    if (results.size() <= size_t(i))
                        results.resize(size_t(i) + 1);
                    results[size_t(i)].emplace(std::move(r));
                }
                if (i == awaited.load(std::memory_order_relaxed) && i % WakeEvery == 0)
                    readyChanged.notify_one();
            }
        }
    };
    std::vector<std::thread> pool;
    const int threads = workerCount(workers);
    pool.reserve(size_t(threads));
    for (int w = 0; w < threads; ++w)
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
            return;
        lastPoll = now;
        if (emitted != shown && emitted < feed.count()) {
            shown = emitted;
            sink->ShowStatus(statusOf(emitted), 1);
        }
        if (sink->cancelablePoll())
            cancelled = true;
    };
    auto isReady = [&](int i) { return size_t(i) < results.size() && results[size_t(i)].has_value(); };
    std::vector<Result> ready;
    while (!cancelled) {
        // Checked before the wait: once closed, the count is final.
        const bool closed = feed.closed();
        if (closed && emitted >= feed.count())
            break;
        awaited = emitted;
        {
            std::unique_lock lock(mutex);
            readyChanged.wait_for(lock, std::chrono::milliseconds(PollMs),
                                  [&] { return isReady(emitted); });
            for (int i = emitted; isReady(i); ++i) {
                ready.push_back(std::move(*results[size_t(i)]));
                results[size_t(i)].reset();
            }
        }
        // Passing a result on may take its time (a window adding a row), so
        // the poll comes between results too.
        for (Result &r : ready) {
            if (cancelled)
                break;
            consume(std::move(r));
            ++emitted;
            pollDue();
        }
        ready.clear();
        if (!cancelled)
            pollDue();
    }
    stop = true;
    feed.close();
    for (std::thread &t : pool)
        t.join();
    return !cancelled;
}

} // namespace orderedrun
