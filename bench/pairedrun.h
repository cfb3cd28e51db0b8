// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Timing a piece of work against its floor in turns, in one iteration after
// the other: on a machine shared with other work, times taken minutes apart
// differ more than the targets allow, the ratio of neighbours does not.
// paired() reports both CPU times and their ratio as counters;
// RecordingReporter keeps the ratios (the medians with
// --benchmark_repetitions) and prints them against their targets.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <time.h>

inline double cpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs `work` and `floor` in turns and reports their CPU times per iteration
// (ms) and the ratio. `alternate`: every other iteration runs the floor
// first, for work whose first run of a pair is dearer whichever it is.
template <typename Work, typename Floor>
void paired(benchmark::State &state, Work work, Floor floor, bool alternate = false)
{
    double workTime = 0, floorTime = 0;
    bool floorFirst = false;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        floorFirst ? floor() : work();
        const double t1 = cpuSeconds();
        floorFirst ? work() : floor();
        const double t2 = cpuSeconds();
        workTime += floorFirst ? t2 - t1 : t1 - t0;
        floorTime += floorFirst ? t1 - t0 : t2 - t1;
        floorFirst = alternate && !floorFirst;
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["work_ms"] = workTime * 1e3 / n;
    state.counters["floor_ms"] = floorTime * 1e3 / n;
    state.counters["ratio"] = floorTime > 0 ? workTime / floorTime : 0;
}

class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // With --benchmark_repetitions the medians decide.
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type != Run::RT_Iteration && !median)
                continue;
            const std::string name = r.run_name.function_name;
            if (r.run_type == Run::RT_Iteration && medians.count(name))
                continue;
            if (median)
                medians.insert(name);
            const auto it = r.counters.find("ratio");
            if (it != r.counters.end())
                ratios[name] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Target
    {
        const char *name;
        double target;
    };
    // One line per benchmark that ran: its ratio, the target, met or not.
    void printTargets(std::initializer_list<Target> targets) const
    {
        for (const Target &t : targets) {
            const auto it = ratios.find(t.name);
            if (it == ratios.end())
                continue;
            std::printf("%-12s %.2fx its floor in CPU time (target %.1fx): %s\n", t.name, it->second,
                        t.target, it->second <= t.target ? "met" : "NOT MET");
        }
    }
    std::map<std::string, double> ratios;
    std::set<std::string> medians;
};

// Reads the benchmark flags of the command line; false, after naming it, when
// one is not known.
inline bool readBenchmarkFlags(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

// Runs the program's benchmarks into `reporter` and ends the library's run.
inline void runBenchmarks(RecordingReporter &reporter)
{
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
