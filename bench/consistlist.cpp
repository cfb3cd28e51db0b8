// Filling the consist manager's list (TConsistList::refresh with statistics)
// over a generated large installation, against its floor: reading and parsing
// every consist file and every engine and wagon file once, in turns with the
// list, in CPU time (see pairedrun.h). The list shares one
// consist walker, so rolling stock named by many consists is parsed once; the
// target is at most 1.3x the floor.
//
// The installation: see generatedinstallation.h.

#include "generatedinstallation.h"
#include "pairedrun.h"

#include "core/platform/pathresolver.h"
#include "operations/consists/consistlist.h"
#include "text/simisaparser.h"
#include "text/trmtreenonview.h"

#include <QCoreApplication>
#include <QDirIterator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

QString g_msts;
QStringList g_consists;
QStringList g_stock;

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
        parseConsistsAndStock);
    state.counters["rows"] = double(rows);
    state.counters["broken"] = double(broken);
    state.counters["consists"] = double(g_consists.size());
    state.counters["stock"] = double(g_stock.size());
}

} // namespace

BENCHMARK(ConsistList)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    g_msts = generatedInstallation(argv[0]);
    if (g_msts.isEmpty())
        return 2;
    g_consists = filesEndingIn(g_msts + QStringLiteral("/TRAINS/CONSISTS"), {".con"});
    g_stock = filesEndingIn(g_msts + QStringLiteral("/TRAINS/TRAINSET"), {".eng", ".wag"});
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printTargets({{"ConsistList", 1.3}});
    return 0;
}
