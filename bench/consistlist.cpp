// Filling the consist manager's list (TConsistList::refresh with statistics)
// over a generated large installation, against its floor: reading and parsing
// every consist file and every engine and wagon file once. The list shares one
// consist walker, so rolling stock named by many consists is parsed once; the
// target is at most 1.3x the floor.
//
// The installation: see generatedinstallation.h.

#include "generatedinstallation.h"

#include "core/platform/pathresolver.h"
#include "operations/consists/consistlist.h"
#include "text/simisaparser.h"
#include "text/trmtreenonview.h"

#include <QCoreApplication>
#include <QDirIterator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

QString g_msts;
QStringList g_consists;
QStringList g_stock;
constexpr double Unmeasured = 1e300;
double g_floorSeconds = Unmeasured;
double g_listSeconds = Unmeasured;

double seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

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

// The floor: every consist and every engine and wagon file parsed once.
void BM_ParseConsistsAndStock(benchmark::State &state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const QStringList *list : {&g_consists, &g_stock}) {
            for (const QString &f : *list) {
                TSIMISAParseMetadata status;
                std::unique_ptr<TrmTreeNonView> tree(
                    LoadSIMISAFile(f, status, SIMISALoadOption::CheckSignature));
                benchmark::DoNotOptimize(tree.get());
            }
        }
        g_floorSeconds = std::min(g_floorSeconds, seconds(start));
    }
    state.counters["consists"] = double(g_consists.size());
    state.counters["stock"] = double(g_stock.size());
}

void BM_FillConsistList(benchmark::State &state)
{
    std::size_t rows = 0, broken = 0;
    for (auto _ : state) {
        invalidatePathCache(); // as on a refresh: folders listed afresh
        const auto start = std::chrono::steady_clock::now();
        TConsistList list;
        list.refresh(g_msts, true);
        g_listSeconds = std::min(g_listSeconds, seconds(start));
        rows = list.all().size();
        broken = std::size_t(std::count_if(list.all().begin(), list.all().end(),
                                           [](const auto &d) { return d->Broken; }));
    }
    state.counters["rows"] = double(rows);
    state.counters["broken"] = double(broken);
}

} // namespace

BENCHMARK(BM_ParseConsistsAndStock)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillConsistList)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_msts = generatedInstallation(argv[0]);
    if (g_msts.isEmpty())
        return 2;
    g_consists = filesEndingIn(g_msts + QStringLiteral("/TRAINS/CONSISTS"), {".con"});
    g_stock = filesEndingIn(g_msts + QStringLiteral("/TRAINS/TRAINSET"), {".eng", ".wag"});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_floorSeconds < Unmeasured && g_listSeconds < Unmeasured)
        std::printf("\nfastest iterations:\n"
                    "floor (parse %lld consists and %lld engine and wagon files once): %.1f ms\n"
                    "consist list with statistics: %.1f ms, %.2fx the floor (target: at most 1.3x)\n",
                    static_cast<long long>(g_consists.size()),
                    static_cast<long long>(g_stock.size()), g_floorSeconds * 1e3,
                    g_listSeconds * 1e3, g_listSeconds / g_floorSeconds);
    return 0;
}
