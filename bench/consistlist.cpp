// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the consist manager's list (TConsistList::refresh with statistics)
// over a generated large installation, against its floor, in turns with the
// list, in CPU time (see pairedrun.h). The list shares one consist walker, so
// rolling stock named by many consists is parsed once; the target is at most
// 1.3x the floor.
//
// The floor is the work the list cannot do without: reading and parsing every
// consist file and every engine and wagon file once, and listing the
// rolling-stock folder and every folder in it, as finding the files the
// consists name without regard to case takes (a folder listed costs about
// what a small file read does). The program ends with the listings' share of
// the reading and parsing.
//
// The installation: see generatedinstallation.h.

#include "generatedinstallation.h"
#include "pairedrun.h"

#include "core/platform/pathresolver.h"
#include "core/platform/pathlookupsession.h"
#include "operations/consists/consistlist.h"
#include "text/simisaparser.h"
#include "text/trmtreenonview.h"

#include <QCoreApplication>
#include <QDirIterator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString g_msts;
QStringList g_consists;
QStringList g_stock;
QStringList g_stockFolders; // the names in TRAINS/TRAINSET

QStringList filesEndingIn(const QString &dir, std::initializer_list<const char *> exts)
{
    QStringList result;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        for (const char *e : exts)
            if (p.endsWith(QLatin1String(e), Qt::CaseInsensitive))
                result << p;
    }
    return result;
}

// Every consist and every engine and wagon file parsed once.
void parseConsistsAndStock()
{
    for (const QStringList *list : {&g_consists, &g_stock}) {
        for (const QString &f : *list) {
            TSIMISAParseMetadata status;
            std::unique_ptr<TrmTreeNonView> tree(
                LoadSIMISAFile(f, status, SIMISALoadOption::CheckSignature));
            benchmark::DoNotOptimize(tree.get());
        }
    }
}

// Lists the rolling-stock folder and every folder in it, as the list's lookups
// would (FolderListings).
void listStockFolders()
{
    FolderListings listings;
    listings.setFolder(g_msts + QStringLiteral("/TRAINS/TRAINSET"));
    for (const QString &name : g_stockFolders) {
        if (const FolderEntry *dir = listings.find(name); dir && dir->kind == PathKind::Folder)
            benchmark::DoNotOptimize(listings.findIn(*dir, u"x.wag"));
    }
}

// The floor.
void readParseAndList()
{
    parseConsistsAndStock();
    listStockFolders();
}

void ConsistList(benchmark::State &state)
{
    std::size_t rows = 0, broken = 0;
    paired(
        state,
        [&] {
            invalidatePathCache(); // as on a refresh: folders listed afresh
            TConsistList list;
            list.refresh(g_msts, true);
            rows = list.all().size();
            broken = std::size_t(std::count_if(list.all().begin(), list.all().end(),
                                               [](const auto &d) { return d->Broken; }));
        },
        readParseAndList);
    state.counters["rows"] = double(rows);
    state.counters["broken"] = double(broken);
    state.counters["consists"] = double(g_consists.size());
    state.counters["stock"] = double(g_stock.size());
}

// The listings' CPU time beside that of the reading and parsing, in turns;
// the median of 5.
double listingShare()
{
    std::vector<double> shares;
    for (int i = 0; i < 5; ++i) {
        const double t0 = cpuSeconds();
        listStockFolders();
        const double t1 = cpuSeconds();
        parseConsistsAndStock();
        shares.push_back((t1 - t0) / (cpuSeconds() - t1));
    }
    std::sort(shares.begin(), shares.end());
    return shares[shares.size() / 2];
}

} // namespace

BENCHMARK(ConsistList)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!readBenchmarkFlags(argc, argv))
        return 1;
    g_msts = generatedInstallation(argv[0]);
    if (g_msts.isEmpty())
        return 2;
    g_consists = filesEndingIn(g_msts + QStringLiteral("/TRAINS/CONSISTS"), {".con"});
    g_stock = filesEndingIn(g_msts + QStringLiteral("/TRAINS/TRAINSET"), {".eng", ".wag"});
    for (const FolderEntry &e : folderEntries(g_msts + QStringLiteral("/TRAINS/TRAINSET")))
        g_stockFolders << e.name;
    RecordingReporter reporter;
    runBenchmarks(reporter);
    reporter.printTargets({{"ConsistList", 1.3}});
    std::printf("of the floor, listing the rolling-stock folders: %.2fx the reading and parsing\n",
                listingShare());
    return 0;
}
