// SPDX-License-Identifier: GPL-3.0-or-later
// The syntax check of a folder (CheckPaths, operations/checks) over the
// generated large installation: with every core, against the same check on
// one thread (the walk, then each file in turn) and against the floor,
// reading the same files with the same number of workers as the loaders read
// them (bytes, decoding, line breaks). Shown besides: the walk alone, the
// check with one worker beside the walk, reading the bytes alone.
//
// The machine may be shared: after the Google Benchmark figures, main() runs
// them interleaved, several rounds, and prints the medians and their ratios
// (targets: at least 1.7x faster than one thread on two cores, at most 1.5x
// the floor).
//
// Besides: the whole-installation check (CheckInstallation, velnor-cli check
// --all) against the used-consists scan (TConsistWalker::GetUsedConsists),
// medians of interleaved rounds too (target: at most 3x the scan).
//
// The installation: see generatedinstallation.h.

#include "generatedinstallation.h"

#include "activity/consists/consistwalker.h"
#include "operations/checks/filecheckrun.h"
#include "operations/checks/installationcheck.h"
#include "text/simisaparser.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

QString g_msts;
QStringList g_files;
int g_cores = 1;

// The default of the setting syntaxext.
const QStringList Extensions = QStringLiteral(
    "act,con,cvf,eng,env,haz,mkr,pat,rdb,ref,rit,sd,sms,srv,td,tdb,tit,trf,trk,w,wag,ws")
                                   .split(u',');

double seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Every file handed to `read` by `workers` threads taking the next file as
// they become free, as the check's pool does.
template <typename Read>
void readAll(int workers, Read read)
{
    std::atomic<int> next{0};
    const int count = int(g_files.size());
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (int i = next++; i < count; i = next++)
                read(g_files.at(i));
        });
    for (std::thread &t : pool)
        t.join();
}

double floorRead(int workers)
{
    const auto start = std::chrono::steady_clock::now();
    readAll(workers, [](const QString &f) {
        QString text;
        ReadSIMISAFileText(f, text);
        benchmark::DoNotOptimize(text.size());
    });
    return seconds(start);
}

double bytesRead(int workers)
{
    const auto start = std::chrono::steady_clock::now();
    readAll(workers, [](const QString &f) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly))
            benchmark::DoNotOptimize(file.readAll().size());
    });
    return seconds(start);
}

double syntaxCheck(int workers, qsizetype *failed = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    const TFileCheckResult run = CheckPaths(TFileCheckKind::fcSyntax, {g_msts}, Extensions,
                                            {.workers = workers, .onRow = {}});
    const double s = seconds(start);
    if (failed)
        *failed = std::count_if(run.rows.cbegin(), run.rows.cend(),
                                [](const TSyntaxCheckData &r) { return !r.IsOK; });
    return s;
}

// What check --all walks with the default settings: services, consists,
// paths and rolling stock.
const TCheckElementSet DefaultChecks{ceServices, ceConsists, cePath, ceTrainset};

double checkAll(qsizetype *missing = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    const TInstallationCheck run = CheckInstallation(g_msts, {.checks = DefaultChecks, .workers = 0, .onActivity = {}});
    const double s = seconds(start);
    if (missing) {
        *missing = 0;
        for (const TActivityCheckResult &a : run.activities)
            *missing += a.missing.size();
    }
    return s;
}

double usedConsistsScan()
{
    const auto start = std::chrono::steady_clock::now();
    TConsistWalker walker;
    walker.setMstsDir(g_msts);
    benchmark::DoNotOptimize(walker.GetUsedConsists().size());
    return seconds(start);
}

void BM_CheckAll(benchmark::State &state)
{
    qsizetype missing = 0;
    for (auto _ : state)
        checkAll(&missing);
    state.counters["missing"] = double(missing);
}

void BM_UsedConsistsScan(benchmark::State &state)
{
    for (auto _ : state)
        usedConsistsScan();
}

// One thread does it all: the walk, then every file in turn (a worker of its
// own, the calling thread only waiting).
double oneThread()
{
    const auto start = std::chrono::steady_clock::now();
    const TFileCheckResult run = RunFileChecks(CollectCheckFiles({g_msts}, Extensions),
                                               TFileCheckKind::fcSyntax, {.workers = 1, .onRow = {}});
    benchmark::DoNotOptimize(run.rows.size());
    return seconds(start);
}

void BM_SyntaxCheckOneThread(benchmark::State &state)
{
    for (auto _ : state)
        oneThread();
}

void BM_SyntaxCheck(benchmark::State &state)
{
    const int workers = state.range(0) ? int(state.range(0)) : g_cores;
    qsizetype failed = 0;
    for (auto _ : state)
        syntaxCheck(workers, &failed);
    state.counters["files"] = double(g_files.size());
    state.counters["failed"] = double(failed);
    state.counters["workers"] = workers;
}

// The walk alone: which files a folder check visits.
void BM_Walk(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CollectCheckFiles({g_msts}, Extensions).size());
}

void BM_FloorReadAndDecode(benchmark::State &state)
{
    for (auto _ : state)
        floorRead(g_cores);
    state.counters["workers"] = g_cores;
}

void BM_ReadBytes(benchmark::State &state)
{
    for (auto _ : state)
        bytesRead(g_cores);
    state.counters["workers"] = g_cores;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

BENCHMARK(BM_SyntaxCheckOneThread)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SyntaxCheck)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FloorReadAndDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CheckAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UsedConsistsScan)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_msts = generatedInstallation(argv[0]);
    if (g_msts.isEmpty())
        return 2;
    g_cores = QThread::idealThreadCount();
    g_files = CollectCheckFiles({g_msts}, Extensions);
    std::printf("%lld files to check, %d cores\n", static_cast<long long>(g_files.size()), g_cores);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // VELNOR_BENCH_ROUNDS overrides the number of rounds.
    const int rounds = qEnvironmentVariableIsSet("VELNOR_BENCH_ROUNDS")
                           ? std::max(1, qEnvironmentVariableIntValue("VELNOR_BENCH_ROUNDS"))
                           : 7;
    std::vector<double> single, one, all, floor, bytes, checkAlls, scans;
    for (int r = 0; r < rounds; ++r) {
        single.push_back(oneThread());
        one.push_back(syntaxCheck(1));
        all.push_back(syntaxCheck(g_cores));
        floor.push_back(floorRead(g_cores));
        bytes.push_back(bytesRead(g_cores));
        checkAlls.push_back(checkAll());
        scans.push_back(usedConsistsScan());
    }
    const double mSingle = median(single), mOne = median(one), mAll = median(all),
                 mFloor = median(floor), mBytes = median(bytes);
    std::printf("\nmedians of %d interleaved rounds:\n"
                "syntax check, one thread:        %8.1f ms  (the walk, then each file)\n"
                "syntax check, walk + 1 worker:   %8.1f ms\n"
                "syntax check, walk + %d workers:  %8.1f ms  (%.2fx faster than one thread; target >= 1.7x on 2 cores)\n"
                "floor, read and decode, %d workers: %6.1f ms  (check / floor %.2fx; target <= 1.5x)\n"
                "reading the bytes alone:         %8.1f ms\n",
                rounds, mSingle * 1e3, mOne * 1e3, g_cores, mAll * 1e3, mSingle / mAll, g_cores, mFloor * 1e3,
                mAll / mFloor, mBytes * 1e3);
    const double mCheckAll = median(checkAlls), mScan = median(scans);
    std::printf("check --all:                     %8.1f ms  (%.2fx the used-consists scan; target <= 3x)\n"
                "used-consists scan:              %8.1f ms\n",
                mCheckAll * 1e3, mCheckAll / mScan, mScan * 1e3);
    return 0;
}
