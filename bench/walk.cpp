// Speed of the activity walk, what users wait for after choosing an activity.
//
// Installation: the generated large one (tools/gen-installation, seed 1), at
// $VELNOR_BENCH_MSTS or else gen/msts-1 in the build folder; when it is
// missing the program runs gen-installation beside it to write it.
//
// The walk is timed in turns with its floor, one after the other in every
// iteration, and both CPU times and their ratio are reported as counters: on a
// machine shared with other work, times taken minutes apart differ more than
// the target allows, the ratio of neighbours does not.
//
//   Walk  one activity walked with every check on (the activity with the most
//         distinct files among the first 20), against its floor: reading
//         every distinct existing file that walk references, and parsing,
//         with trees, those it parses (activity, route file, services, paths,
//         consists, engines, wagons); sounds, cab views, shapes and shape
//         definitions are read only. Target: 1.5x.
// The scan for used consists has its own benchmark (consists.cpp).
// With --benchmark_repetitions the medians decide.

#include "generatedinstallation.h"

#include "activity/walk/activitylist.h"
#include "activity/walk/actwalker.h"
#include "core/platform/pathresolver.h"
#include "text/simisaparser.h"
#include "text/trmtreenonview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <time.h>

namespace {

QString g_msts;
QString g_activity;
QStringList g_walkFiles; // what one walk parses
QStringList g_readFiles; // the other existing files it references

TCheckElementSet allChecks()
{
    return {ceServices, ceConsists, cePath, ceTrainset, ceCab, ceSounds, ceShape, ceShapeDef};
}

std::unique_ptr<TActWalker> makeWalker(TCheckElementSet checks)
{
    auto w = std::make_unique<TActWalker>();
    w->setMstsDir(g_msts);
    w->setQuiet(true);
    w->CheckSet = checks;
    return w;
}

bool prepare(const char *argv0)
{
    g_msts = generatedInstallation(argv0);
    if (g_msts.isEmpty())
        return false;

    auto w = makeWalker(allChecks());
    qsizetype best = -1;
    TActivityList list;
    list.scan(g_msts);
    for (const QString &act : list.fullFileNames().mid(0, 20)) {
        w->Clear();
        w->WalkFile(act);
        if (w->StructPlain().size() > best) {
            best = w->StructPlain().size();
            g_activity = act;
        }
    }
    if (g_activity.isEmpty())
        return false;
    w->Clear();
    w->WalkFile(g_activity);
    for (const TElementInfo *el : w->StructPlain()) {
        if (el->FileData)
            g_walkFiles.append(el->FileName);
        else if (el->Exists)
            g_readFiles.append(el->FileName);
    }
    const QString route = QFileInfo(g_activity).dir().absolutePath() + QStringLiteral("/..");
    for (const QFileInfo &fi : QDir(route).entryInfoList({QStringLiteral("*.trk")}, QDir::Files))
        g_walkFiles.append(fi.absoluteFilePath());
    std::printf("activity: %s\n%lld nodes in the structure tree\n"
                "%lld distinct files, %lld of them parsed, %lld more read\n",
                qPrintable(g_activity), static_cast<long long>(w->StructTree()->Items()->Count()),
                static_cast<long long>(w->StructPlain().size()),
                static_cast<long long>(g_walkFiles.size()),
                static_cast<long long>(g_readFiles.size()));

    return true;
}

double cpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs `work` and `floor` in turns and reports their CPU times per iteration
// (ms) and the ratio.
template <typename Work, typename Floor>
void paired(benchmark::State &state, Work work, Floor floor)
{
    double workTime = 0, floorTime = 0;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        work();
        const double t1 = cpuSeconds();
        floor();
        workTime += t1 - t0;
        floorTime += cpuSeconds() - t1;
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["work_ms"] = workTime * 1e3 / n;
    state.counters["floor_ms"] = floorTime * 1e3 / n;
    state.counters["ratio"] = floorTime > 0 ? workTime / floorTime : 0;
}

void parseFiles(const QStringList &files)
{
    for (const QString &f : files) {
        TSIMISAParseMetadata status;
        std::unique_ptr<TrmTreeNonView> tree(LoadSIMISAFile(f, status));
        benchmark::DoNotOptimize(tree.get());
    }
}

void Walk(benchmark::State &state)
{
    auto w = makeWalker(allChecks());
    paired(
        state,
        [&] {
            w->Clear();
            w->WalkFile(g_activity);
            benchmark::DoNotOptimize(w->StructPlain().size());
        },
        [] {
            parseFiles(g_walkFiles);
            for (const QString &f : g_readFiles) {
                QFile file(f);
                if (file.open(QIODevice::ReadOnly))
                    benchmark::DoNotOptimize(file.readAll().size());
            }
        });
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
    std::map<std::string, double> ratios;
    std::set<std::string> medians;
};

} // namespace

BENCHMARK(Walk)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!prepare(argv[0]))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const struct
    {
        const char *name;
        double target;
    } targets[] = {{"Walk", 1.5}};
    for (const auto &t : targets) {
        const auto it = reporter.ratios.find(t.name);
        if (it == reporter.ratios.end())
            continue;
        std::printf("%-12s %.2fx its floor in CPU time (target %.1fx): %s\n", t.name, it->second,
                    t.target, it->second <= t.target ? "met" : "NOT MET");
    }
    return 0;
}
