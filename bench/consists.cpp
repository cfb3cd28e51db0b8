// SPDX-License-Identifier: GPL-3.0-or-later
// The scan for used consists (TConsistWalker::GetUsedConsists) over a
// generated large installation, against its floor: reading and parsing every
// activity and every service file once. Services are shared by many
// activities; the scan keeps parsed services across its walks, so each service
// file is parsed once for the whole scan. The same scan with a fresh walker per
// activity (every service parsed again for every activity that uses it) shows
// what the sharing saves.
//
// The installation: see generatedinstallation.h.

#include "generatedinstallation.h"

#include "activity/walk/actwalker.h"
#include "activity/consists/consistwalker.h"
#include "core/msts/mstsvalues.h"
#include "text/simisaparser.h"
#include "text/trmtreenonview.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

QString g_msts;
QStringList g_activities;
QStringList g_services;
// Fastest iteration of each: the least disturbed by other work on the machine.
constexpr double Unmeasured = 1e300;
double g_floorSeconds = Unmeasured;
double g_scanSeconds = Unmeasured;
double g_consistSeconds = Unmeasured;
QSet<QString> g_used; // case-folded, from the scan

double seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

QStringList filesWithExtension(const QString &dir, const QString &ext)
{
    QStringList result;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        if (p.endsWith(ext, Qt::CaseInsensitive))
            result << p;
    }
    result.sort();
    return result;
}

bool prepareInstallation(const char *argv0)
{
    g_msts = generatedInstallation(argv0);
    if (g_msts.isEmpty())
        return false;
    const QString routes = g_msts + QStringLiteral("/ROUTES");
    g_activities = filesWithExtension(routes, QStringLiteral(".act"));
    g_services = filesWithExtension(routes, QStringLiteral(".srv"));
    return !g_activities.isEmpty();
}

// The floor: every activity and every service file read and parsed once.
void BM_ParseActivitiesAndServices(benchmark::State &state)
{
    std::int64_t nodes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        nodes = 0;
        for (const QStringList *list : {&g_activities, &g_services}) {
            for (const QString &f : *list) {
                TSIMISAParseMetadata status;
                std::unique_ptr<TrmTreeNonView> tree(LoadSIMISAFile(f, status));
                if (tree)
                    nodes += tree->Items()->Count();
            }
        }
        benchmark::DoNotOptimize(nodes);
        g_floorSeconds = std::min(g_floorSeconds, seconds(start));
    }
    state.counters["files"] = double(g_activities.size() + g_services.size());
    state.counters["nodes"] = double(nodes);
}

// Not part of the floor, shown beside it: the walks parse every used consist
// too (an activity walk parses the consists it names).
void BM_ParseConsists(benchmark::State &state)
{
    const QStringList consists =
        filesWithExtension(g_msts + QStringLiteral("/TRAINS/CONSISTS"), QStringLiteral(".con"));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const QString &f : consists) {
            TSIMISAParseMetadata status;
            std::unique_ptr<TrmTreeNonView> tree(LoadSIMISAFile(f, status));
            benchmark::DoNotOptimize(tree.get());
        }
        g_consistSeconds = std::min(g_consistSeconds, seconds(start));
    }
    state.counters["files"] = double(consists.size());
}

void BM_GetUsedConsists(benchmark::State &state)
{
    qsizetype used = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TConsistWalker walker;
        walker.setMstsDir(g_msts);
        const QStringList list = walker.GetUsedConsists();
        g_scanSeconds = std::min(g_scanSeconds, seconds(start));
        used = list.size();
        g_used.clear();
        for (const QString &p : list)
            g_used.insert(p.toCaseFolded());
    }
    state.counters["activities"] = double(g_activities.size());
    state.counters["used"] = double(used);
}

// For comparison only: the same walks without sharing anything between them,
// with consists on as an activity check walks them; "same_result" is 1 when
// they name the same consists as the scan.
void BM_WalkEveryActivityAlone(benchmark::State &state)
{
    std::int64_t serviceRefs = 0;
    for (auto _ : state) {
        serviceRefs = 0;
        QSet<QString> consists;
        for (const QString &act : g_activities) {
            TActWalker walker;
            walker.setMstsDir(g_msts);
            walker.setQuiet(true);
            walker.CheckSet = TCheckElementSet{ceServices, ceConsists};
            try {
                walker.WalkFile(act);
            } catch (const EConvertError &) {
            }
            for (const TElementInfo *el : walker.StructPlain()) {
                if (el->ElType == etService)
                    ++serviceRefs;
                else if (el->ElType == etConsist)
                    consists.insert(el->FileName.toCaseFolded());
            }
        }
        benchmark::DoNotOptimize(consists.size());
        state.counters["same_result"] = consists == g_used ? 1 : 0;
    }
    state.counters["service_refs"] = double(serviceRefs);
    state.counters["service_files"] = double(g_services.size());
}

} // namespace

BENCHMARK(BM_ParseActivitiesAndServices)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ParseConsists)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GetUsedConsists)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WalkEveryActivityAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!prepareInstallation(argv[0])) {
        std::fprintf(stderr, "no installation with activities at %s\n", qPrintable(g_msts));
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_floorSeconds < Unmeasured && g_scanSeconds < Unmeasured) {
        std::printf("\nfastest iterations:\n"
                    "floor (parse %lld activities and %lld service files once): %.1f ms\n"
                    "GetUsedConsists: %.1f ms, %.2fx the floor (target: at most 2x)\n",
                    static_cast<long long>(g_activities.size()),
                    static_cast<long long>(g_services.size()), g_floorSeconds * 1e3,
                    g_scanSeconds * 1e3, g_scanSeconds / g_floorSeconds);
        if (g_consistSeconds < Unmeasured)
            std::printf("parsing every consist once besides: %.1f ms; scan / (floor + consists): %.2fx\n",
                        g_consistSeconds * 1e3,
                        g_scanSeconds / (g_floorSeconds + g_consistSeconds));
    }
    return 0;
}
