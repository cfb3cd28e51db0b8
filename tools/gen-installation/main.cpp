// SPDX-License-Identifier: GPL-3.0-or-later
// gen-installation: writes a generated MSTS installation for benchmarks and
// large-scale tests. See README.md ("gen-installation") for the options.

#include "generator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {

// Writes the text to stdout as UTF-8 bytes and adds no newline, so every caller puts its own line
// ends into the text.
void print(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

// Prefixes the message with the program name and adds a newline before writing it to stderr. Every
// caller then returns exit code 2.
void fail(const QString &text)
{
    const QByteArray utf8 = QStringLiteral("gen-installation: %1\n").arg(text).toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
}

// When the option is absent, *value is left alone, so the large default or the --small value
// survives. It returns false only for a value that does not parse as an int or is negative, such
// as "--routes -3" or "--routes 2.5".
bool readInt(const QCommandLineParser &p, const QString &name, int *value)
{
    if (!p.isSet(name))
        return true;
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < 0) {
        fail(QStringLiteral("--%1 needs a whole number of 0 or more, not \"%2\"").arg(name, p.value(name)));
        return false;
    }
    *value = v;
    return true;
}

// The marker the generator leaves, so that --force only ever empties a
// folder that it wrote itself.
const QString marker = QStringLiteral(".gen-installation");

} // namespace

// The order of steps matters. The --small sizes are set before the single options are read, so
// "--small --routes 5" gives 5 routes and keeps the other small sizes.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gen-installation"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Writes a generated MSTS installation of a chosen size. The same seed and sizes give the same bytes.\n"
        "Defaults are the large size; --small starts from a small one. Sizes given as options override either."));
    p.addHelpOption();
    const QList<QCommandLineOption> options = {
        {QStringLiteral("seed"), QStringLiteral("Seed of the generator (default 1)."), QStringLiteral("n")},
        {QStringLiteral("out"), QStringLiteral("Output folder (default gen/msts-<seed> in the build folder, beside bin/)."), QStringLiteral("dir")},
        {QStringLiteral("small"), QStringLiteral("Start from the small size: 2 routes, 10 activities, 60 services, 30 consists, 20 rolling-stock folders, 50 saves.")},
        {QStringLiteral("routes"), QStringLiteral("Number of routes (20)."), QStringLiteral("n")},
        {QStringLiteral("activities"), QStringLiteral("Activities over all routes (1000)."), QStringLiteral("n")},
        {QStringLiteral("services"), QStringLiteral("Services over all routes (10000)."), QStringLiteral("n")},
        {QStringLiteral("traffic"), QStringLiteral("Traffic services per activity (8)."), QStringLiteral("n")},
        {QStringLiteral("consists"), QStringLiteral("Consists (3000)."), QStringLiteral("n")},
        {QStringLiteral("stock"), QStringLiteral("Rolling-stock folders (1500)."), QStringLiteral("n")},
        {QStringLiteral("saves"), QStringLiteral("Saved games (20000)."), QStringLiteral("n")},
        {QStringLiteral("missing"), QStringLiteral("Fraction of references left dangling, 0 to 1 (0.05)."), QStringLiteral("f")},
        {QStringLiteral("force"), QStringLiteral("Empty the output folder first when an earlier run of this program wrote it.")},
    };
    p.addOptions(options);
    p.process(app);
    // The tool takes options only, so the first stray word is reported and the run stops before
    // anything is touched on disk.
    if (!p.positionalArguments().isEmpty()) {
        fail(QStringLiteral("unexpected argument \"%1\"").arg(p.positionalArguments().first()));
        return 2;
    }

    GenParams params;
    // Traffic per activity also drops to 4 here, while the seed and the missing fraction keep
    // their defaults.
    if (p.isSet(QStringLiteral("small"))) {
        params.routes = 2;
        params.activities = 10;
        params.services = 60;
        params.trafficPerActivity = 4;
        params.consists = 30;
        params.stockFolders = 20;
        params.saves = 50;
    }
    if (p.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        // Any unsigned 64-bit value is accepted. A negative or non-numeric seed makes ok false.
        params.seed = p.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok) {
            fail(QStringLiteral("--seed needs a whole number, not \"%1\"").arg(p.value(QStringLiteral("seed"))));
            return 2;
        }
    }
    if (!readInt(p, QStringLiteral("routes"), &params.routes)
        || !readInt(p, QStringLiteral("activities"), &params.activities)
        || !readInt(p, QStringLiteral("services"), &params.services)
        || !readInt(p, QStringLiteral("traffic"), &params.trafficPerActivity)
        || !readInt(p, QStringLiteral("consists"), &params.consists)
        || !readInt(p, QStringLiteral("stock"), &params.stockFolders)
        || !readInt(p, QStringLiteral("saves"), &params.saves))
        return 2;
    if (p.isSet(QStringLiteral("missing"))) {
        bool ok = false;
        params.missing = p.value(QStringLiteral("missing")).toDouble(&ok);
        // Both ends of the range are inclusive: 0 leaves no reference dangling, and 1 is accepted
        // as well.
        if (!ok || params.missing < 0 || params.missing > 1) {
            fail(QStringLiteral("--missing needs a number from 0 to 1, not \"%1\"").arg(p.value(QStringLiteral("missing"))));
            return 2;
        }
    }
    // Zero routes is allowed only when there are no activities or services to place on a route,
    // for example a run that writes only stock, consists and saves.
    if ((params.activities > 0 || params.services > 0) && params.routes == 0) {
        fail(QStringLiteral("activities and services need at least one route"));
        return 2;
    }

    // By default the tree goes into the build folder, which is never committed.
    params.out = p.isSet(QStringLiteral("out"))
                     ? p.value(QStringLiteral("out"))
                     : QDir(QCoreApplication::applicationDirPath())
                           .filePath(QStringLiteral("../gen/msts-%1").arg(params.seed));
    // The path is made absolute and clean once, so the folder checks, the generator and the
    // summary all use the same path. For example, a relative "out/../x" becomes "x" under the
    // current folder.
    params.out = QDir::cleanPath(QFileInfo(params.out).absoluteFilePath());

    QDir outDir(params.out);
    // Hidden and system entries count, so a folder that holds only a dot-file is still not empty.
    // An absent or truly empty folder goes straight to generation.
    if (outDir.exists() && !outDir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (!p.isSet(QStringLiteral("force"))) {
            fail(QStringLiteral("%1 is not empty (use --force to replace an earlier generated tree)")
                     .arg(QDir::toNativeSeparators(params.out)));
            return 2;
        }
        // The marker must sit at the top of the folder. Without it, even --force stops here, so a
        // tree this program did not write is never removed.
        if (!outDir.exists(marker)) {
            fail(QStringLiteral("%1 was not written by gen-installation; refusing to empty it")
                     .arg(QDir::toNativeSeparators(params.out)));
            return 2;
        }
        // removeRecursively removes the folder itself as well as its content. The header lets run
        // accept an absent output folder.
        if (!outDir.removeRecursively()) {
            fail(QStringLiteral("cannot empty %1").arg(QDir::toNativeSeparators(params.out)));
            return 2;
        }
    }

    // The timer starts after the folder checks and any emptying, so the reported milliseconds
    // cover only building and running the generator.
    QElapsedTimer timer;
    timer.start();
    InstallationGenerator gen(params);
    QString error;
    // When run returns false it sets error, which is printed with the program prefix.
    if (!gen.run(&error)) {
        fail(error);
        return 2;
    }
    const GenStats &st = gen.stats();
    // The counts come from the generator's stats. The seed, the missing fraction and the traffic
    // per activity are echoed from the parameters, with the fraction shown to three decimals, e.g.
    // 0.050.
    print(QStringLiteral(
              "Generated %1 (seed %2, missing %3)\n"
              "  routes            %4\n"
              "  activities        %5\n"
              "  services          %6 (%7 traffic services per activity)\n"
              "  traffic files     %8\n"
              "  paths             %9\n")
              .arg(QDir::toNativeSeparators(params.out), QString::number(params.seed),
                   QString::number(params.missing, 'f', 3), QString::number(st.routes),
                   QString::number(st.activities), QString::number(st.services),
                   QString::number(params.trafficPerActivity), QString::number(st.trafficFiles),
                   QString::number(st.paths)));
    // The rolling-stock line separates folders left without .eng or .wag files from the totals of
    // each file kind. The saved-games line separates saves of deleted activities and explore saves
    // from the other files in the saves folder.
    print(QStringLiteral(
              "  consists          %1\n"
              "  rolling stock     %2 folders (%3 without .eng/.wag), %4 .eng, %5 .wag\n"
              "  saved games       %6 (%7 of deleted activities, %8 explore), %9 other files\n")
              .arg(QString::number(st.consists), QString::number(st.stockFolders),
                   QString::number(st.emptyStockFolders), QString::number(st.engFiles),
                   QString::number(st.wagFiles), QString::number(st.saves),
                   QString::number(st.brokenSaves), QString::number(st.exploreSaves),
                   QString::number(st.otherSaveFiles)));
    // timer.elapsed() gives whole milliseconds since timer.start().
    print(QStringLiteral("  missing refs      %1\n"
                         "  files             %2, %3 bytes, %4 ms\n")
              .arg(QString::number(st.missingRefs), QString::number(st.files),
                   QString::number(st.bytes), QString::number(timer.elapsed())));
    // The exit code is 0 only on success. Every failure path above, whether a bad option, a
    // guarded folder or a write error, returns 2.
    return 0;
}
