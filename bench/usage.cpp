// SPDX-License-Identifier: GPL-3.0-or-later
// Building the usage index (BuildUsageIndex, velnor-cli used-by) over the
// generated large installation, against its floor, in turns with it: the
// whole-installation check's walk (CheckInstallation, check --all) with the
// same checks and workers, which the index extends by recording every file
// each activity reaches. Both in CPU time and, in interleaved rounds, in wall
// time; the target is at most 1.2x the check.
//
// The installation: see generatedinstallation.h.

#include "generatedinstallation.h"
#include "pairedrun.h"

#include "core/platform/pathresolver.h"
#include "operations/usage/usageindex.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

QString g_msts;

// What check --all walks with the default settings.
const TCheckElementSet DefaultChecks{ceServices, ceConsists, cePath, ceTrainset};

std::size_t g_activities = 0, g_files = 0;

void buildIndex()
{
    invalidatePathCache(); // both start from the same cold listings
    const auto index = BuildUsageIndex(
        g_msts, {.checks = DefaultChecks, .workers = 0, .onProgress = {}, .onActivity = {}});
    g_activities = std::size_t(index->activities().size());
    g_files = 0;
    for (const TActivityCheckResult &a : index->activities())
        g_files += std::size_t(a.total);
}

void checkAll()
{
    invalidatePathCache();
    const TInstallationCheck run = CheckInstallation(
        g_msts, {.checks = DefaultChecks, .workers = 0, .onActivity = {}, .onProgress = {},
                 .recordReached = false});
    benchmark::DoNotOptimize(run.activities.size());
}

void UsageIndex(benchmark::State &state)
{
    // Whichever walk of a pair runs first costs more (the allocator's pages).
    paired(state, buildIndex, checkAll, true);
    state.counters["activities"] = double(g_activities);
    state.counters["files_reached"] = double(g_files);
}

double wallSeconds(void (*work)())
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

BENCHMARK(UsageIndex)->Unit(benchmark::kMillisecond)->Iterations(4);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!readBenchmarkFlags(argc, argv))
        return 1;
    g_msts = generatedInstallation(argv[0]);
    if (g_msts.isEmpty())
        return 2;
    RecordingReporter reporter;
    runBenchmarks(reporter);
    reporter.printTargets({{"UsageIndex", 1.2}});

    // VELNOR_BENCH_ROUNDS overrides the number of rounds.
    const int rounds = qEnvironmentVariableIsSet("VELNOR_BENCH_ROUNDS")
                           ? std::max(1, qEnvironmentVariableIntValue("VELNOR_BENCH_ROUNDS"))
                           : 7;
    std::vector<double> index, check;
    for (int r = 0; r < rounds; ++r) {
        index.push_back(wallSeconds(buildIndex));
        check.push_back(wallSeconds(checkAll));
    }
    const double mIndex = median(index), mCheck = median(check);
    std::printf("medians of %d interleaved rounds, wall time:\n"
                "usage index:  %8.1f ms  (%.2fx check --all; target <= 1.2x)\n"
                "check --all:  %8.1f ms\n",
                rounds, mIndex * 1e3, mIndex / mCheck, mCheck * 1e3);
    return 0;
}
