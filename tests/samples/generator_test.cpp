// SPDX-License-Identifier: GPL-3.0-or-later
// The installation generator: the same seed gives the same bytes, what it
// writes parses, and the activities it writes lead the walker to files that
// exist (all of them when no reference is to dangle), so that benchmarks on
// generated trees measure real walks.

#include "../../tools/gen-installation/generator.h"

#include "activity/walk/activitylist.h"
#include "activity/walk/actwalker.h"
#include "text/simisaparser.h"
#include "text/textcodec.h"
#include "support/clirunner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A small installation: two routes, six activities and 200 saves, with seed and missing-reference
// fraction as given, written to out.
GenParams smallParams(const QString &out, quint64 seed, double missing)
{
    GenParams p;
    p.seed = seed;
    p.routes = 2;
    p.activities = 6;
    p.services = 30;
    p.trafficPerActivity = 3;
    p.consists = 12;
    p.stockFolders = 12;
    p.saves = 200;
    p.missing = missing;
    p.out = out;
    return p;
}

// EXPECT rather than ASSERT, so a failed run is recorded but the stats are still returned to the
// caller.
GenStats generate(const GenParams &p)
{
    InstallationGenerator gen(p);
    QString error;
    EXPECT_TRUE(gen.run(&error)) << error.toStdString();
    return gen.stats();
}

// Relative paths, hidden files included, sorted so the order does not depend on how the iterator
// walks the tree.
QStringList filesBelow(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

// One hash over every file's relative path and bytes.
QByteArray treeHash(const QString &root)
{
    // Each file adds its path, a NUL, its byte count as text and then its bytes; the NUL and the
    // count keep the boundaries clear, so moving a byte from one file to the next changes the
    // hash.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &rel : filesBelow(root)) {
        QFile f(root + u'/' + rel);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << rel.toStdString();
        hash.addData(rel.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        const QByteArray bytes = f.readAll();
        hash.addData(QByteArray::number(bytes.size()));
        hash.addData(bytes);
    }
    return hash.result().toHex();
}

} // namespace

TEST(Generator, SameSeedGivesSameBytes)
{
    // a and b share seed 7 and must match byte for byte; c uses seed 8 and must differ.
    QTemporaryDir a, b, c;
    ASSERT_TRUE(a.isValid() && b.isValid() && c.isValid());
    const GenStats sa = generate(smallParams(a.path(), 7, 0.1));
    const GenStats sb = generate(smallParams(b.path(), 7, 0.1));
    generate(smallParams(c.path(), 8, 0.1));

    EXPECT_EQ(sa.files, sb.files);
    EXPECT_EQ(sa.bytes, sb.bytes);
    EXPECT_EQ(sa.missingRefs, sb.missingRefs);
    EXPECT_EQ(treeHash(a.path()), treeHash(b.path()));
    EXPECT_NE(treeHash(a.path()), treeHash(c.path()));
    // The file count the generator reports must equal what is on disk.
    EXPECT_EQ(sa.files, filesBelow(a.path()).size());
}

TEST(Generator, WritesWhatItCountsAndItParses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // With a missing fraction of 0.2 at least one reference must dangle.
    const GenParams p = smallParams(dir.path(), 3, 0.2);
    const GenStats st = generate(p);
    EXPECT_EQ(st.routes, p.routes);
    EXPECT_EQ(st.activities, p.activities);
    EXPECT_EQ(st.services, p.services);
    EXPECT_EQ(st.consists, p.consists);
    EXPECT_EQ(st.stockFolders, p.stockFolders);
    EXPECT_EQ(st.saves, p.saves);
    EXPECT_GT(st.missingRefs, 0);

    // Group 1 is the activity name of up to 12 characters, followed by the digit groups and an
    // optional suffix before .sav or .rtf.
    static const QRegularExpression saveName(
        QStringLiteral("^(.{1,12})_(\\d{2})(\\d{2})(\\d{4})_(\\d{2})(\\d{2})(\\d{2})(.*?)\\.(sav|rtf)$"),
        QRegularExpression::CaseInsensitiveOption);
    int acts = 0, saves = 0, brokenSaves = 0;
    for (const QString &rel : filesBelow(dir.path())) {
        SCOPED_TRACE(rel.toStdString());
        const QString path = dir.path() + u'/' + rel;
        // A save counts as broken when its name is not "explore" and no activity in its route's
        // ACTIVITIES folder starts with that name; files that do not match the pattern are not
        // counted.
        if (rel.startsWith(QLatin1String("SAVES/"))) {
            const QStringList parts = rel.split(u'/');
            ASSERT_EQ(parts.size(), 3); // SAVES/<route folder>/<file>
            const QRegularExpressionMatch m = saveName.match(parts[2]);
            if (!m.hasMatch())
                continue;
            ++saves;
            const QString activity = m.captured(1);
            const QDir actDir(dir.path() + QStringLiteral("/ROUTES/") + parts[1] + QStringLiteral("/ACTIVITIES"));
            EXPECT_TRUE(actDir.exists());
            if (activity.compare(QLatin1String("explore"), Qt::CaseInsensitive) != 0
                && actDir.entryList({activity + QStringLiteral("*.act")}, QDir::Files).isEmpty())
                ++brokenSaves;
            continue;
        }
        // Files at the top level are skipped; everything below must be UTF-16LE by its first two
        // bytes and parse without error.
        if (!rel.contains(u'/'))
            continue; // the generator's own marker
        acts += rel.endsWith(QLatin1String(".act")) ? 1 : 0;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(DetectMSTSEncoding(f.read(2)), TMSTSEncoding::encUtf16LE);
        TSIMISAParseMetadata status;
        std::unique_ptr<TrmTreeNonView> tree(LoadSIMISAFile(path, status));
        EXPECT_EQ(SIMISAStatusName(status.Status), QStringLiteral("psSuccessful"))
            << "line " << status.LineNo << ", column " << status.ColNo;
    }
    // The walk counts .act files itself, so a miscounted activity shows here as well as in the
    // stats.
    EXPECT_EQ(acts, p.activities);
    EXPECT_EQ(saves, st.saves);
    EXPECT_EQ(brokenSaves, st.brokenSaves);
    EXPECT_GT(brokenSaves, 0);
}

TEST(Generator, ActivitiesLeadTheWalkerToExistingFiles)
{
    // Every element kind is checked, so the walk follows references down to shapes.
    const TCheckElementSet all{ceServices, ceConsists, cePath, ceTrainset,
                               ceCab,      ceSounds,   ceShape, ceShapeDef};
    const struct
    {
        double missing;
        bool someMissing;
    } cases[] = {{0.0, false}, {0.3, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE("missing fraction " + std::to_string(c.missing));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const GenParams p = smallParams(dir.path(), 11, c.missing);
        generate(p);

        TActWalker walker;
        walker.setMstsDir(dir.path());
        walker.setQuiet(true);
        walker.CheckSet = all;
        TActivityList list;
        list.scan(dir.path());
        const QStringList activities = list.fullFileNames();
        ASSERT_EQ(activities.size(), p.activities);
        int missing = 0;
        QSet<int> kinds;
        for (const QString &act : activities) {
            // Cleared before each walk so StructPlain and Stat hold this activity only.
            walker.Clear();
            walker.WalkFile(act);
            const QList<TElementInfo *> &files = walker.StructPlain();
            ASSERT_FALSE(files.isEmpty()) << act.toStdString();
            for (const TElementInfo *e : files) {
                kinds.insert(e->ElType);
                if (!e->Exists) {
                    ++missing;
                    if (!c.someMissing)
                        ADD_FAILURE() << act.toStdString() << " needs a missing " << e->FileName.toStdString();
                }
            }
            const TActStat &st = walker.Stat();
            // Exactly one player consist and trafficPerActivity traffic consists for each
            // activity.
            EXPECT_EQ(st.aConsists[0], 1) << act.toStdString();
            EXPECT_EQ(st.aConsists[1], p.trafficPerActivity) << act.toStdString();
            // Engine and wagon counts are checked only when nothing is missing, since a dangling
            // reference can leave them out.
            if (!c.someMissing) {
                EXPECT_GE(st.aEngines[0], 1) << act.toStdString();
                EXPECT_GE(st.aWagons[0] + st.aWagons[1], 2) << act.toStdString();
            }
        }
        // After all activities, the loop below needs each kind from etActivity to etShape to have
        // appeared at least once.
        EXPECT_EQ(missing > 0, c.someMissing);
        // Every kind of file an activity can need is among them.
        for (int k = etActivity; k <= etShape; ++k)
            EXPECT_TRUE(kinds.contains(k)) << "kind " << k;
    }
}

TEST(Generator, ProgramRefusesToEmptyForeignFolders)
{
    // Skips when the generator program is not built beside the tests.
    if (!CliRunner::available(QStringLiteral("gen-installation")))
        GTEST_SKIP() << "gen-installation is not built";
    const CliRunner generator(QStringLiteral("gen-installation"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("msts"));
    // Each run adds --small and --out to the extra arguments; -1 would mean the program could not
    // be run at all.
    auto run = [&](const QStringList &extra, QByteArray *stdOut = nullptr) {
        const CliResult r =
            generator.run(QStringList{QStringLiteral("--small"), QStringLiteral("--out"), out} + extra);
        EXPECT_NE(r.code, -1);
        if (stdOut)
            *stdOut = r.out;
        return r.code;
    };

    QByteArray printed;
    // The first run succeeds and prints a summary that includes the activity count.
    ASSERT_EQ(run({}, &printed), 0);
    EXPECT_TRUE(printed.contains("activities        10")) << printed.constData();
    // Exit code 2 when the output folder is already filled and --force is not given.
    EXPECT_EQ(run({}), 2) << "a second run must not write over the first";
    // With --force, a folder the program wrote itself is replaced, here with another seed.
    EXPECT_EQ(run({QStringLiteral("--force"), QStringLiteral("--seed"), QStringLiteral("2")}), 0);

    // A folder the program did not write is never emptied, not even with --force.
    const QString foreign = dir.filePath(QStringLiteral("mine"));
    // A folder holding a file of its own, which the generator did not write.
    ASSERT_TRUE(QDir().mkpath(foreign));
    QFile keep(foreign + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();
    const CliResult r = generator.run(
        {QStringLiteral("--small"), QStringLiteral("--force"), QStringLiteral("--out"), foreign});
    ASSERT_NE(r.code, -1);
    // Refused with code 2 even under --force, and keep.txt is still there.
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(QFile::exists(foreign + QStringLiteral("/keep.txt")));
}
