// SPDX-License-Identifier: GPL-3.0-or-later
// Debug renaming over a folder of 20,000 consists: every consist hidden
// (the mass renaming of the consists group) and brought back (restore),
// through the operations the window and velnor-cli run, against the floor:
// a plain loop of the same rename() calls with the same existence checks
// (the file there, the new name not). Each rename must not list the folder
// again: the target is at most 3x the floor in CPU time (see pairedrun.h).
//
// The installation: gen/msts-consists-20000 of the build folder, a small
// generated one with 20,000 consists (generatedinstallation.h).

#include "generatedinstallation.h"
#include "pairedrun.h"

#include "core/platform/pathresolver.h"
#include "operations/debugrename/debugrename.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <vector>

namespace {

QString g_msts;
std::vector<TDirTreeFile> g_consists; // as the mass renaming collects them
std::vector<QByteArray> g_plain;   // their paths, for the floor

void renameAll(bool away)
{
    struct stat st;
    const QByteArray abk(".abk");
    for (const QByteArray &path : g_plain) {
        const QByteArray from = away ? path : path + abk;
        const QByteArray to = away ? path + abk : path;
        if (::stat(from.constData(), &st) == 0 && ::stat(to.constData(), &st) != 0)
            benchmark::DoNotOptimize(::rename(from.constData(), to.constData()));
    }
}

void RenameAndRestore(benchmark::State &state)
{
    int renamed = 0, restored = 0, failed = 0;
    paired(
        state,
        [&] {
            const TRenameReport hidden = RenameMarkedFiles(g_msts, g_consists);
            const TRenameReport back = RestoreRenamedFiles(g_msts);
            renamed = hidden.renamed;
            restored = back.renamed;
            failed = hidden.failed + back.failed;
        },
        [] {
            renameAll(true);
            renameAll(false);
        });
    state.counters["consists"] = double(g_consists.size());
    state.counters["renamed"] = renamed;
    state.counters["restored"] = restored;
    state.counters["failed"] = failed;
}

} // namespace

BENCHMARK(RenameAndRestore)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!readBenchmarkFlags(argc, argv))
        return 1;
    g_msts = generatedInstallation(
        argv[0], QStringLiteral("msts-consists-20000"),
        {QStringLiteral("--small"), QStringLiteral("--consists"), QStringLiteral("20000")});
    if (g_msts.isEmpty())
        return 2;
    // A run cut short leaves hidden files: bring them back first.
    RestoreRenamedFiles(g_msts);
    for (TDirTreeFile &f : CollectDebugFiles(g_msts)) {
        if (f.Group != dgConsist)
            continue;
        g_plain.push_back(QFile::encodeName(f.FullPath));
        g_consists.push_back(std::move(f));
    }
    std::printf("%zu consists in %s\n", g_consists.size(), qPrintable(g_msts));
    RecordingReporter reporter;
    runBenchmarks(reporter);
    reporter.printTargets({{"RenameAndRestore", 3.0}});
    return 0;
}
