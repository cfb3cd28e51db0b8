// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing speed of MSTS text files, the program's hot path: an activity walk
// parses hundreds of files and a folder check thousands.
//
// The corpus is every text file of the real-world collection beside the
// project (the bundled sample installation when that is absent), held in
// memory as file bytes. Each benchmark goes from those bytes to its result:
//   Floor      decode the bytes to text (with line-break normalising) and make
//              one pass over every character - what any reader must pay;
//   CheckOnly  the same decoding, then the parser without building a tree;
//   FullTree   the same decoding, then the parser building the tree and its
//              path index.
// Throughput is in bytes of input per second of CPU time. After the run the
// program prints each parser benchmark's CPU time as a multiple of the
// floor's and the heap bytes a parsed tree keeps per node, each beside its
// target (check-only within 1.5x, full tree within 5x, 64 bytes per node).
// On a shared machine pass --benchmark_repetitions=N
// --benchmark_enable_random_interleaving=true: the ratios are then those of
// the median CPU times, which neighbours disturb least.

#include "text/heapreuse.h"
#include "text/simisaparser.h"
#include "text/textcodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Corpus
{
    QString root;
    std::vector<QByteArray> files;
    std::int64_t bytes = 0;
    std::int64_t nodes = 0; // nodes of all trees, counted once
};

const QStringList kSuffixes = {
    QStringLiteral("act"), QStringLiteral("srv"), QStringLiteral("trf"), QStringLiteral("pat"),
    QStringLiteral("con"), QStringLiteral("eng"), QStringLiteral("wag"), QStringLiteral("sms"),
    QStringLiteral("sd"),  QStringLiteral("trk"), QStringLiteral("tdb"), QStringLiteral("tit"),
    QStringLiteral("rit"),
};

const Corpus &corpus()
{
    static const Corpus c = [] {
        Corpus c;
        c.root = QStringLiteral(VELNOR_REALWORLD_DIR);
        if (!QFileInfo(c.root).isDir())
            c.root = QStringLiteral(VELNOR_SAMPLES_DIR);
        QStringList names;
        QDirIterator it(c.root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (kSuffixes.contains(QFileInfo(f).suffix().toLower()))
                names << f;
        }
        names.sort();
        for (const QString &name : names) {
            QFile f(name);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            c.files.push_back(f.readAll());
            c.bytes += c.files.back().size();
        }
        for (const QByteArray &b : c.files) {
            TSIMISAParseMetadata st;
            auto tree = ParseSIMISAText(NormalizeLineBreaks(DecodeMSTSBytes(b)), st, {});
            if (tree)
                c.nodes += tree->Items()->Count();
        }
        return c;
    }();
    return c;
}

// Files without the header line (include files) are parsed without the
// signature check, so that every file costs what a real read costs.
bool hasSignature(const QString &text)
{
    return QStringView(text).left(64).contains(SIMISASignature);
}

SIMISALoadOptions optionsFor(const QString &text, bool build = true)
{
    SIMISALoadOptions options;
    options.setFlag(SIMISALoadOption::CheckSignature, hasSignature(text));
    options.setFlag(SIMISALoadOption::CheckOnly, !build);
    return options;
}

void Floor(benchmark::State &state)
{
    const Corpus &c = corpus();
    for (auto _ : state) {
        std::int64_t opens = 0;
        for (const QByteArray &b : c.files) {
            const QString text = NormalizeLineBreaks(DecodeMSTSBytes(b));
            const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
            for (qsizetype i = 0, n = text.size(); i < n; ++i)
                opens += p[i] == u'(';
        }
        benchmark::DoNotOptimize(opens);
    }
    state.SetBytesProcessed(state.iterations() * c.bytes);
}

template <bool Build>
void Parse(benchmark::State &state)
{
    const Corpus &c = corpus();
    std::int64_t failed = 0;
    for (auto _ : state) {
        for (const QByteArray &b : c.files) {
            const QString text = NormalizeLineBreaks(DecodeMSTSBytes(b));
            TSIMISAParseMetadata st;
            auto tree = ParseSIMISAText(text, st, optionsFor(text, Build));
            failed += !tree;
            // Readers look paths up: the path index is part of the work.
            if (tree)
                benchmark::DoNotOptimize(tree->Items()->HashCount());
            benchmark::DoNotOptimize(tree.get());
        }
    }
    state.SetBytesProcessed(state.iterations() * c.bytes);
    state.counters["files"] = double(c.files.size());
    state.counters["failed"] = double(failed) / double(state.iterations());
    if (Build)
        state.counters["nodes/s"] =
            benchmark::Counter(double(c.nodes) * double(state.iterations()),
                               benchmark::Counter::kIsRate);
}

void CheckOnly(benchmark::State &state) { Parse<false>(state); }
void FullTree(benchmark::State &state) { Parse<true>(state); }

// Absolute lookups of every indexed path of one large tree.
void LocateNode(benchmark::State &state)
{
    const Corpus &c = corpus();
    const QByteArray *largest = &c.files.front();
    for (const QByteArray &b : c.files)
        if (b.size() > largest->size())
            largest = &b;
    TSIMISAParseMetadata st;
    const QString text = NormalizeLineBreaks(DecodeMSTSBytes(*largest));
    auto tree = ParseSIMISAText(text, st, optionsFor(text));
    std::vector<QString> paths;
    for (const TrmHashData &e : tree->Items()->HashList())
        paths.push_back(e.Node->NodePath());
    for (auto _ : state)
        for (const QString &p : paths)
            benchmark::DoNotOptimize(tree->Items()->LocateNode(p));
    state.SetItemsProcessed(state.iterations() * std::int64_t(paths.size()));
}

// Heap bytes that parsed trees keep, per node (all trees alive at once).
double bytesPerNode()
{
    const Corpus &c = corpus();
    std::vector<std::unique_ptr<TrmTreeNonView>> trees;
    trees.reserve(c.files.size());
    std::vector<QString> texts;
    texts.reserve(c.files.size());
    for (const QByteArray &b : c.files)
        texts.push_back(NormalizeLineBreaks(DecodeMSTSBytes(b)));
    malloc_trim(0);
    // Blocks the allocator maps on their own (hblkhd) are kept heap as much
    // as those from the heap proper.
    const auto heapInUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    const std::size_t before = heapInUse();
    std::int64_t nodes = 0;
    for (const QString &text : texts) {
        TSIMISAParseMetadata st;
        trees.push_back(ParseSIMISAText(text, st, optionsFor(text)));
        if (trees.back()) {
            nodes += trees.back()->Items()->Count();
            trees.back()->Items()->HashCount(); // the index as readers need it
        }
    }
    const std::size_t after = heapInUse();
    return nodes ? double(after - before) / double(nodes) : 0.0;
}

class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // CPU time of every repetition: the benchmarks are single threaded,
        // and on a shared machine wall time mostly measures the neighbours.
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.benchmark_name()].push_back(r.GetAdjustedCPUTime());
        ConsoleReporter::ReportRuns(runs);
    }
    // The median CPU time of a benchmark's repetitions, 0 when it did not run.
    double median(const std::string &name) const
    {
        const auto it = times.find(name);
        if (it == times.end() || it->second.empty())
            return 0;
        std::vector<double> t = it->second;
        std::sort(t.begin(), t.end());
        const size_t m = t.size() / 2;
        return t.size() % 2 ? t[m] : (t[m - 1] + t[m]) / 2;
    }
    std::map<std::string, std::vector<double>> times;
};

} // namespace

BENCHMARK(Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(FullTree)->Unit(benchmark::kMillisecond);
BENCHMARK(LocateNode)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    KeepFreedHeapForReuse(); // as the program and velnor-cli do
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const Corpus &c = corpus();
    std::printf("corpus: %s\n%zu files, %.2f MB, %lld nodes\n", qPrintable(c.root),
                c.files.size(), double(c.bytes) / 1e6, static_cast<long long>(c.nodes));
    if (c.files.empty())
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto verdict = [](bool met) { return met ? "met" : "NOT MET"; };
    constexpr double kBytesPerNodeTarget = 64;
    const double perNode = bytesPerNode();
    std::printf("\nheap kept by parsed trees: %.1f bytes per node (target %.0f): %s\n", perNode,
                kBytesPerNodeTarget, verdict(perNode <= kBytesPerNodeTarget));
    const double floor = reporter.median("Floor");
    if (floor <= 0)
        return 0;
    const size_t repetitions = reporter.times["Floor"].size();
    const struct
    {
        const char *name;
        double target;
    } ratios[] = {{"CheckOnly", 1.5}, {"FullTree", 5.0}};
    for (const auto &r : ratios) {
        const double t = reporter.median(r.name);
        if (t <= 0)
            continue;
        const double x = t / floor;
        std::printf("%-10s %.2fx the floor's CPU time (target %.1fx, medians of %zu): %s\n",
                    r.name, x, r.target, repetitions, verdict(x <= r.target));
    }
    return 0;
}
