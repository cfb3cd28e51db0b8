// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "pairedrun.h"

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

} // namespace

BENCHMARK(Walk)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!readBenchmarkFlags(argc, argv))
        return 1;
    if (!prepare(argv[0]))
        return 1;
    RecordingReporter reporter;
    runBenchmarks(reporter);

    reporter.printTargets({{"Walk", 1.5}});
    return 0;
}
