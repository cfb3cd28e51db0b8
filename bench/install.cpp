// SPDX-License-Identifier: GPL-3.0-or-later
// Installing the largest package of the tests (tests/packages/data) into a
// private copy of the sample installation with the install journal, against
// the floor: the same install without a journal. Every iteration replaces the
// files the one before wrote, so the journal keeps their old bytes each time
// and prunes itself as it does for a user. Target: at most 2x the floor in CPU
// time (see pairedrun.h); the ratio of wall-clock times, which holds the
// flushes to the disk, is printed beside it.

#include "pairedrun.h"

#include "core/config/appconfigurator.h"
#include "packages/packageinstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QString Package = QStringLiteral(VELNOR_SOURCE_DIR "/tests/packages/data/lesnaya.apk");
QString g_msts;
QString g_journal;
double g_wallRatio = 0;

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

void installOnce(bool journal)
{
    PackageInstaller installer;
    installer.workingFolder = g_msts;
    installer.journalFolder = journal ? g_journal : QString();
    installer.open(Package);
    benchmark::DoNotOptimize(installer.install().written);
}

void InstallWithJournal(benchmark::State &state)
{
    qint64 workNs = 0, floorNs = 0;
    QElapsedTimer clock;
    paired(
        state,
        [&] {
            clock.start();
            installOnce(true);
            workNs += clock.nsecsElapsed();
        },
        [&] {
            clock.start();
            installOnce(false);
            floorNs += clock.nsecsElapsed();
        });
    g_wallRatio = floorNs > 0 ? double(workNs) / double(floorNs) : 0;
    state.counters["wall_ratio"] = g_wallRatio;
}

} // namespace

BENCHMARK(InstallWithJournal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!readBenchmarkFlags(argc, argv))
        return 1;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    AppConfig.Reset();
    AppConfig.askOnInstall = false;
    AppConfig.ignoreVer = true;
    g_msts = dir.path() + QStringLiteral("/msts");
    g_journal = dir.path() + QStringLiteral("/installs");
    copyTree(QStringLiteral(VELNOR_SAMPLES_DIR), g_msts);
    RecordingReporter reporter;
    runBenchmarks(reporter);
    reporter.printTargets({{"InstallWithJournal", 2.0}});
    std::printf("InstallWithJournal %.2fx its floor in wall-clock time\n", g_wallRatio);
    return 0;
}
