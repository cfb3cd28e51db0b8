// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the saved-games manager's scans, what users wait for when the
// window opens or switches its view.
//
// Installation: the generated large one (tools/gen-installation, seed 1,
// 20,000 saves), at $VELNOR_BENCH_MSTS or else gen/msts-1 in the build folder.
//
//   Tree  the scan for the tree view and the shown copy of the tree
//         (ScanTree + ShowTree), against its floor: listing the SAVES folders
//         and their files with their sizes. Target: 1.5x.
//   List  the scan for the list view and its shown rows (ScanList +
//         ShowList), against the same floor. Target: 1.5x.
//   TreeBroken, ListBroken  the same with "show broken" (the activity folders
//         are listed again when the tree is shown). Reported, no target.
// The views' models read the shown tree and rows in place; they add nothing
// that grows with the number of saves.

#include "generatedinstallation.h"
#include "pairedrun.h"

#include "core/platform/pathresolver.h"
#include "operations/saves/savedgames.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>

namespace {

QString g_msts;

// What any listing of the saves does: the folders of SAVES, their files and
// the files' sizes.
void listSaves()
{
    const QString saves = resolvePath(g_msts + QStringLiteral("/SAVES"));
    qint64 total = 0;
    for (QDirIterator folders(saves, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
         folders.hasNext();) {
        for (QDirIterator files(folders.next(), QDir::Files | QDir::Hidden | QDir::System); files.hasNext();) {
            files.next();
            total += files.fileInfo().size() + files.fileName().size();
        }
    }
    benchmark::DoNotOptimize(total);
}

void tree(benchmark::State &state, bool broken)
{
    TSavedGames saves(g_msts);
    paired(
        state,
        [&] {
            saves.ScanTree();
            benchmark::DoNotOptimize(saves.ShowTree(broken).Items()->Count());
        },
        listSaves);
    state.counters["saves"] = saves.StatTotalFiles;
}

void list(benchmark::State &state, bool broken)
{
    TSavedGames saves(g_msts);
    paired(
        state,
        [&] {
            saves.ScanList();
            benchmark::DoNotOptimize(saves.ShowList(broken).size());
        },
        listSaves);
    state.counters["saves"] = saves.StatTotalFiles;
}

void Tree(benchmark::State &state) { tree(state, false); }
void List(benchmark::State &state) { list(state, false); }
void TreeBroken(benchmark::State &state) { tree(state, true); }
void ListBroken(benchmark::State &state) { list(state, true); }

} // namespace

BENCHMARK(Tree)->Unit(benchmark::kMillisecond);
BENCHMARK(List)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeBroken)->Unit(benchmark::kMillisecond);
BENCHMARK(ListBroken)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!readBenchmarkFlags(argc, argv))
        return 1;
    g_msts = generatedInstallation(argv[0]);
    if (g_msts.isEmpty())
        return 1;
    RecordingReporter reporter;
    runBenchmarks(reporter);
    reporter.printTargets({{"Tree", 1.5}, {"List", 1.5}});
    return 0;
}
