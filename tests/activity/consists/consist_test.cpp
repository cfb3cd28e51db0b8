// SPDX-License-Identifier: GPL-3.0-or-later
// Consist statistics: sums per car kind, units, missing and broken rolling
// stock, conversion errors, the file cache, the information rows, and the used
// and orphaned consists of the sample installation.

#include "activity/consists/consistwalker.h"
#include "core/i18n/messages.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/pathresolver.h"
#include "core/i18n/tsimodule.h"
#include "text/simisaparser.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/english.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture installation holding the rolling stock the test consists refer to; statistics() walks it
// unless told otherwise.
const QString Msts = QStringLiteral(VELNOR_TESTS_DIR "/activity/consists/data");
// The sample installation with real consists and activities, used by the last tests.
const QString Samples = QStringLiteral(VELNOR_SAMPLES_DIR);

// A fatal ASSERT here ends only this helper; the calling test goes on, and its later checks fail
// instead.
void writeMsts(const QString &path, const QString &body)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Every test file gets the same fixed header line ahead of its body.
    QString text = QStringLiteral("SIMISA@@@@@@@@@@JINX0D0t______\n\n") + body;
    // Bodies are written with LF and stored with CR LF line ends.
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    f.write(text.toUtf8());
    // Drops the path cache so later lookups see the file just written.
    invalidatePathCache();
}

// A consist file whose TrainCfg holds `cfg`, in a fresh temporary folder.
class ConsistFile
{
public:
    // The temporary folder is created before the body runs, because members are built before the
    // constructor body; the folder and its file go when the object is destroyed.
    explicit ConsistFile(const QString &cfg)
    {
        path = dir.filePath(QStringLiteral("test.con"));
        writeMsts(path, QStringLiteral("Train (\n\tTrainCfg ( test\n") + cfg + QStringLiteral("\t)\n)\n"));
    }
    QTemporaryDir dir;
    QString path;
};

QString engine(const QString &data)
{
    return QStringLiteral("\t\tEngine ( EngineData ( %1 ) UiD ( 0 ) )\n").arg(data);
}
// With `flip`, a "Flip ( )" entry comes before WagonData, and the walker reports it as the car's
// Flip flag.
QString wagon(const QString &data, bool flip = false)
{
    return QStringLiteral("\t\tWagon ( %1WagonData ( %2 ) UiD ( 1 ) )\n")
        .arg(flip ? QStringLiteral("Flip ( ) ") : QString(), data);
}

struct StatRun
{
    bool ok = false;
    TConsistStat stat;
    QStringList missing;
};

// The three flags are passed in order as the detail, silent and listing options. Each path the
// walker reports as missing is collected in `missing`.
StatRun statistics(const QString &consist, bool detail = true, bool silent = false,
               bool listing = false, const QString &msts = Msts)
{
    StatRun r;
    TConsistWalker w;
    w.setMstsDir(msts);
    w.CallbackTrainsetMissing = [&r](const QString &p) { r.missing << p; };
    r.ok = w.GetStatistics(consist, r.stat, {detail, silent, listing});
    return r;
}

} // namespace

TEST(ConsistStat, SumsPerKindInConsistOrder)
{
    // Names in other letter case than on disk; a single EngineData value names
    // both the file and its folder.
    const ConsistFile con(QStringLiteral("\t\tDurability ( 0.5 )\n\t\tMaxVelocity ( 25 0.5 )\n") +
                          engine(QStringLiteral("loco")) + wagon(QStringLiteral("Tender LOCO")) +
                          wagon(QStringLiteral("box Freight")) +
                          wagon(QStringLiteral("\"box\" 'freight'"), true) +
                          wagon(QStringLiteral("untyped Freight")) +
                          wagon(QStringLiteral("coach pass")) +
                          QStringLiteral("\t\tEngine ( UiD ( 9 ) )\n"));
    // The names are looked up in the fixture although their letter case differs from the disk,
    // e.g. "Tender LOCO".
    const StatRun r = statistics(con.path);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.missing.isEmpty());
    const TConsistStat &s = r.stat;
    // An engine with its tender, three freight cars (one without a type), a coach;
    // the Engine block without its data is skipped.
    EXPECT_EQ(s.FSchema, QString::fromUtf16(u"8*•••°"));
    // The counts are per kind: engine 1, freight 3, carriage 1, tender 1. The axles add the same
    // way: 3 freight cars give 12.
    EXPECT_EQ(s.FCount, (TIntWagArr{1, 3, 1, 1}));
    EXPECT_EQ(s.FAxes, (TIntWagArr{8, 12, 4, 6}));
    EXPECT_DOUBLE_EQ(s.FLength[ckEngine], 20.0);
    EXPECT_DOUBLE_EQ(s.FLength[ckFreight], 15.5 + 15.5 + 12.0);
    EXPECT_DOUBLE_EQ(s.FLength[ckCarriage], 25.0);
    EXPECT_DOUBLE_EQ(s.FLength[ckTender], 10.0);
    EXPECT_DOUBLE_EQ(s.FWeight[ckFreight], 20.5 + 20.5 + 10.0);
    // The consist's Durability of 0.5 scales to 0.5 × 29.4 = 14.7.
    EXPECT_DOUBLE_EQ(s.FDurability, 0.5 * 29.4);
    // MaxVelocity 25 is read as m/s: 25 × 3.6 = 90 km/h. The second value, 0.5, becomes 0.5 × 9.8
    // = 4.9.
    EXPECT_DOUBLE_EQ(s.FMaxVelocity, 90.0);
    EXPECT_DOUBLE_EQ(s.FMaxAcceleration, 4.9);
    ASSERT_EQ(s.WagonData.size(), 6);
    const TWagonInfo &loco = s.WagonData[0];
    EXPECT_EQ(loco.Name, QStringLiteral("loco"));
    EXPECT_EQ(loco.ftype, ckEngine);
    EXPECT_DOUBLE_EQ(loco.Width, 3.0);
    EXPECT_DOUBLE_EQ(loco.Height, 4.5);
    EXPECT_DOUBLE_EQ(loco.Len, 20.0);
    EXPECT_DOUBLE_EQ(loco.Weight, 100.0);
    EXPECT_EQ(loco.Axes, 8);
    // The quoted names of the flipped car come out unquoted: "\"box\" 'freight'" gives "box".
    EXPECT_EQ(s.WagonData[3].Name, QStringLiteral("box"));
    EXPECT_TRUE(s.WagonData[3].Flip);
    EXPECT_FALSE(s.WagonData[2].Flip);
    EXPECT_EQ(s.WagonData[4].ftype, ckFreight);
    EXPECT_EQ(s.WagonData[5].ftype, ckCarriage);
}

TEST(ConsistStat, CarsAreFoundAsALookupWouldFindThem)
{
    // Rolling stock in awkward shapes: folders that differ in letter case
    // only, a file where a folder is expected, a folder named like a car file,
    // links to a folder and to a file, a link to nowhere. Each car must exist,
    // and have the figures of the file, exactly when a lookup of its path
    // finds a file there.
    QTemporaryDir msts;
    const QString set = msts.filePath(QStringLiteral("TRAINS/TRAINSET"));
    const auto car = [&](const QString &rel, int length) {
        writeMsts(set + u'/' + rel, QStringLiteral("Wagon ( w\n\tType ( Freight )\n\tSize ( 3m 4m %1m )\n)\n")
                                        .arg(length));
    };
    car(QStringLiteral("TWIN/a.wag"), 11);
    car(QStringLiteral("Twin/a.wag"), 12);
    car(QStringLiteral("Twin/B.wag"), 13);
    car(QStringLiteral("Real/r.wag"), 14);
    writeMsts(set + QStringLiteral("/plain"), QStringLiteral("x"));
    ASSERT_TRUE(QDir().mkpath(set + QStringLiteral("/Dirs/d.wag")));
    ASSERT_TRUE(QFile::link(set + QStringLiteral("/Real"), set + QStringLiteral("/Linked")));
    ASSERT_TRUE(QFile::link(set + QStringLiteral("/Real/r.wag"), set + QStringLiteral("/Real/l.wag")));
    ASSERT_TRUE(QFile::link(set + QStringLiteral("/Real/none.wag"), set + QStringLiteral("/Real/gone.wag")));
    // Enough folders that the rolling-stock folder is looked up through
    // tables, while each car's folder is looked through.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(QDir().mkpath(set + QStringLiteral("/filler%1").arg(i)));
    invalidatePathCache();

    // Each entry is "car folder"; the car's path is set/folder/car.wag.
    const char *refs[] = {"a twin", "a TWIN", "A Twin", "b twin", "b TWIN", "x plain",
                          "d Dirs", "r linked", "l real", "gone Real", "r.wag/.. Real"};
    for (const char *ref : refs) {
        SCOPED_TRACE(ref);
        const QStringList parts = QString::fromLatin1(ref).split(u' ');
        const PathLookup found =
            lookupPath(set + u'/' + parts[1] + u'/' + parts[0] + QStringLiteral(".wag"));
        const ConsistFile con(wagon(QString::fromLatin1(ref)));
        // Listing: a file that exists but does not parse still counts.
        const StatRun r = statistics(con.path, true, true, true, msts.path());
        // A consist is fine exactly when lookupPath() finds a regular file, whatever the case,
        // link or folder shape; listing mode lets the unparsable "plain" count.
        ASSERT_EQ(r.ok, found.kind == PathKind::File) << found.path.toStdString();
        if (!r.ok)
            continue;
        TSIMISAParseMetadata status;
        const auto file = LoadSIMISAFile(found.path, status);
        ASSERT_TRUE(file);
        // With one car, the total length must be the found file's own length, which shows which of
        // the case-twins was read.
        EXPECT_DOUBLE_EQ(r.stat.totalLength(), CarFigures(*file).Len) << found.path.toStdString();
    }
}

// MaxVelocity's first value with its unit, and the expected km/h: 40 mph × 1.60930 = 64.372, and
// 12.5 m/s × 3.6 = 45.
TEST(ConsistStat, MaxVelocityUnits)
{
    const struct
    {
        const char *value;
        double kmh;
    } cases[] = {
        {"25", 90.0}, // metres per second
        {"40mph", 64.372},
        {"100kph", 100.0},
        {"40MPH", 64.372}, // units are read without regard to case
        {"12.5m/s", 45.0},
    };
    for (const auto &c : cases) {
        const ConsistFile con(QStringLiteral("\t\tMaxVelocity ( %1 0.3 )\n").arg(QLatin1String(c.value)));
        const StatRun r = statistics(con.path);
        EXPECT_TRUE(r.ok) << c.value;
        EXPECT_NEAR(r.stat.FMaxVelocity, c.kmh, 1e-9) << c.value;
        // The unit of the first value never touches the second: 0.3 always gives 0.3 × 9.8 = 2.94.
        EXPECT_NEAR(r.stat.FMaxAcceleration, 0.3 * 9.8, 1e-9) << c.value;
    }
}

TEST(ConsistStat, MissingAndBrokenRollingStock)
{
    const ConsistFile twoMissing(engine(QStringLiteral("loco Loco")) +
                                 wagon(QStringLiteral("nothing Freight")) +
                                 wagon(QStringLiteral("other NoFolder")));
    // Only the first missing file is reported, and only when not silent.
    StatRun r = statistics(twoMissing.path);
    // The missing engine file from the fixture is not reported; only "nothing.wag", the first car
    // not found, is.
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.missing.size(), 1);
    EXPECT_TRUE(r.missing[0].endsWith(QLatin1String("TRAINS/TRAINSET/Freight/nothing.wag")))
        << r.missing[0].toStdString();
    r = statistics(twoMissing.path, true, true);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.missing.isEmpty());

    // A file that exists but does not parse gives the Listing value.
    const ConsistFile broken(engine(QStringLiteral("loco Loco")) + wagon(QStringLiteral("broken Freight")));
    // The "broken" car exists but does not parse; the call is fine only in listing mode.
    EXPECT_TRUE(statistics(broken.path, true, true, true).ok);
    EXPECT_FALSE(statistics(broken.path, true, true, false).ok);
    // Without detail only existence counts: nothing is parsed or summed.
    r = statistics(broken.path, false, true, false);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.stat.totalCount(), 0);
    EXPECT_DOUBLE_EQ(r.stat.totalLength(), 0);
    EXPECT_TRUE(r.stat.FSchema.isEmpty());
    EXPECT_TRUE(r.stat.WagonData.isEmpty());

    // A missing or unparsable consist, and one without cars.
    EXPECT_FALSE(statistics(twoMissing.dir.filePath(QStringLiteral("none.con"))).ok);
    ConsistFile bad{QString()};
    writeMsts(bad.path, QStringLiteral("Train ( TrainCfg ( x )\n"));
    EXPECT_FALSE(statistics(bad.path).ok);
    ConsistFile empty{QString()};
    writeMsts(empty.path, QStringLiteral("Train ( )\n"));
    r = statistics(empty.path);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.stat.totalCount(), 0);
}

// A value that cannot be converted throws EConvertError, and the message names the file holding
// the bad value: the consist for its own fields, the wagon file for a car.
TEST(ConsistStat, ConversionErrorsNameTheFile)
{
    const struct
    {
        const char *cfg;
        bool inWagon; // the error is in the wagon file, not the consist
    } cases[] = {
        {"\t\tDurability ( strong )\n", false},
        {"\t\tMaxVelocity ( 25 fast )\n", false},
        {"\t\tMaxVelocity ( fast 0.5 )\n", false},
        {"\t\tWagon ( WagonData ( badwheels Freight ) )\n", true},
    };
    for (const auto &c : cases) {
        const ConsistFile con(QLatin1String(c.cfg));
        try {
            statistics(con.path);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << "no conversion error for " << c.cfg;
        } catch (const EConvertError &e) {
            const QString file = c.inWagon ? QStringLiteral("badwheels.wag") : QStringLiteral("test.con");
            EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
        }
    }
}

TEST(ConsistStat, CacheKeepsParsedFilesUntilClear)
{
    QTemporaryDir msts;
    const QString wag = msts.filePath(QStringLiteral("TRAINS/TRAINSET/W/w.wag"));
    writeMsts(wag, QStringLiteral("Wagon ( w Type ( Freight ) Mass ( 10t ) )\n"));
    // Both cars name the same file in different letter case, so one cached parse serves both.
    const ConsistFile con(wagon(QStringLiteral("w w")) + wagon(QStringLiteral("W W")));
    TConsistWalker walker;
    walker.setMstsDir(msts.path());
    TConsistStat first;
    ASSERT_TRUE(walker.GetStatistics(con.path, first, {.silent = true}));
    // Two cars of 10 t each give 20.
    EXPECT_DOUBLE_EQ(first.FWeight[ckFreight], 20.0);

    // A changed file is not read again while the walker keeps it...
    writeMsts(wag, QStringLiteral("Wagon ( w Type ( Freight ) Mass ( 30t ) )\n"));
    TConsistStat cached;
    ASSERT_TRUE(walker.GetStatistics(con.path, cached, {.silent = true}));
    // The file now says 30 t, but the cached 10 t is used again, so the total is still 2 × 10 =
    // 20.
    EXPECT_DOUBLE_EQ(cached.FWeight[ckFreight], 20.0);
    // ...and is after Clear().
    walker.Clear();
    TConsistStat fresh;
    ASSERT_TRUE(walker.GetStatistics(con.path, fresh, {.silent = true}));
    // After Clear() the file is read again: 2 × 30 = 60.
    EXPECT_DOUBLE_EQ(fresh.FWeight[ckFreight], 60.0);
}

TEST(ConsistStat, InformationRowsAndCopyText)
{
    useEnglish();
    TConsistStat s;
    s.FCount = {1, 3, 0, 1};
    s.FLength = {20, 45, 0, 10};
    s.FWeight = {100, 60, 0, 50};
    s.FAxes = {8, 12, 0, 6};
    s.FSchema = QString::fromUtf16(u"8*•••");
    s.FDurability = 29.4;
    s.FMaxVelocity = 64.372;
    s.FMaxAcceleration = 4.9;
    const QList<TConsistStatRow> rows = consistStatRows(s);
    // Sixteen rows in four groups of four.
    ASSERT_EQ(rows.size(), 16);
    const int groups[16] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(rows[i].group, groups[i]) << i;
    // Totals over all kinds: cars 1 + 3 + 0 + 1 = 5, length 20 + 45 + 0 + 10 = 75.00 m, axles 8 +
    // 12 + 0 + 6 = 26.
    EXPECT_EQ(rows[0].value, QStringLiteral("5"));
    EXPECT_EQ(rows[1].value, QStringLiteral("75.00 m"));
    EXPECT_EQ(rows[3].value, QStringLiteral("26"));
    EXPECT_EQ(rows[4].value, QStringLiteral("2")); // engine and tender
    // Group 1 is the engine and tender: weight 100 + 50 = 150 t. Row 8 is the 3 freight cars.
    EXPECT_EQ(rows[6].value, QStringLiteral("150.00 t"));
    EXPECT_EQ(rows[8].value, QStringLiteral("3"));
    EXPECT_EQ(rows[12].value, s.FSchema);
    EXPECT_EQ(rows[12].mark, ConsistStatSchemeMark);
    // Durability 29.4 kN divided by 9.8 gives 3.0 tf; 4.9 m/s² is 0.5 g.
    EXPECT_EQ(rows[13].value, QStringLiteral("29.4 kN (3.0 tf)"));
    EXPECT_EQ(rows[14].value, QStringLiteral("64.4 km/h"));
    EXPECT_EQ(rows[15].value, QString::fromUtf8("4.90 m/s² (0.500 g)"));

    const QString text = consistStatCopyText(s);
    EXPECT_TRUE(text.startsWith(consistStatGroupCaption(0) + QString::fromUtf16(u" — ") +
                                rows[0].caption + QStringLiteral(": 5\r\n")));
    const QStringList legend = consistSchemeLegendLines();
    ASSERT_EQ(legend.size(), 4);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n") + sConSchemeLegend + QStringLiteral("\r\n") +
                              legend.join(QStringLiteral("\r\n"))));
    // Line ends: 16 row lines, 1 blank line, the legend caption, then the 4 legend lines joined by
    // 3 line ends: 16 + 1 + 1 + 3 = 21 = 16 + 1 + 4.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 16 + 1 + 4);
}

TEST(ConsistStat, SampleConsists)
{
    const struct
    {
        const char *file;
        bool ok;
        const char16_t *scheme;
        double kmh;
        const char *missing;
    } cases[] = {
        {"les_pass_vl80.con", true, u"8°°°°", -1, nullptr},
        {"les_freight_2te10.con", true, u"8•••••", 80, nullptr},
        {"les_shunt_su.con", true, u"8*°", -1, nullptr},
        {"hb_mixed.con", true, u"8••••", 40.2325, nullptr},
        {"hb_pickup.con", true, u"8°°", 64.372, nullptr}, // single EngineData value
        {"hb_coal_train.con", true, nullptr, -1, nullptr}, // UTF-16BE
        {"les_missing_stock.con", false, nullptr, -1, "TRAINSET/VL10/vl10.eng"},
        {"les_broken.con", false, nullptr, -1, nullptr},
    };
    for (const auto &c : cases) {
        const QString file = Samples + QStringLiteral("/TRAINS/CONSISTS/") + QLatin1String(c.file);
        const StatRun r = statistics(file, true, false, false, Samples);
        EXPECT_EQ(r.ok, c.ok) << c.file;
        if (c.scheme) {
            EXPECT_EQ(r.stat.FSchema, QString::fromUtf16(c.scheme)) << c.file;
        }
        if (c.ok) {
            EXPECT_GT(r.stat.totalCount(), 0) << c.file;
            // For any consist that is read fully, the scheme has one mark per car.
            EXPECT_EQ(r.stat.FSchema.size(), r.stat.totalCount()) << c.file;
        }
        if (c.kmh >= 0) {
            EXPECT_NEAR(r.stat.FMaxVelocity, c.kmh, 1e-9) << c.file;
        }
        // Only the sample with missing stock reports a path, and only one.
        ASSERT_EQ(r.missing.size(), c.missing ? 1 : 0) << c.file;
        if (c.missing) {
            EXPECT_TRUE(r.missing[0].endsWith(QLatin1String(c.missing))) << c.file;
        }
    }
}

TEST(ConsistStat, UsedAndOrphanedConsistsOfTheSamples)
{
    TConsistWalker w;
    w.setMstsDir(Samples);
    int prepared = -1, walked = 0, started = 0;
    w.CallbackSearchGetAct = [&] { ++started; };
    w.CallbackSearchUsedPrep = [&](int n) { prepared = n; };
    w.CallbackSearchUsed = [&] { ++walked; };
    const QStringList used = w.GetUsedConsists();
    // The activity search starts once, is told the number of activities, 7, and reports each one
    // as it is walked.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(prepared, 7); // every .act below ROUTES, the broken one too
    EXPECT_EQ(walked, 7);

    // Compared by file name only, since the walker returns full paths.
    QStringList names;
    for (const QString &p : used)
        names << QFileInfo(p).fileName();
    // Sorted, once each though shared by services and activities, in the
    // spelling on disk; missing and broken consists are used too.
    EXPECT_EQ(names, (QStringList{
                         QStringLiteral("hb_coal_train.con"), QStringLiteral("hb_mixed.con"),
                         QStringLiteral("HB_Pickup.con"), QStringLiteral("les_broken.con"),
                         QStringLiteral("les_freight_2te10.con"),
                         QStringLiteral("les_missing_stock.con"),
                         QStringLiteral("les_no_such_consist.con"),
                         QStringLiteral("les_pass_vl80.con"), QStringLiteral("les_shunt_su.con"),
                         QStringLiteral("tutorial_freight.con")}));

    // Orphaned consists come back as full paths, sorted.
    const QStringList orphaned = w.GetOrphanedConsists();
    ASSERT_EQ(orphaned.size(), 2);
    EXPECT_EQ(orphaned[0], Samples + QStringLiteral("/TRAINS/CONSISTS/hb_unused_fish.con"));
    EXPECT_EQ(orphaned[1], Samples + QStringLiteral("/TRAINS/CONSISTS/les_empty_run.con"));
}

// A static consist in an activity's ActivityObjects does not make "s.con" used. "UPPER.CON" is
// listed as a consist despite its upper-case extension.
TEST(ConsistStat, StaticConsistsNeverMakeAConsistUsed)
{
    // An installation whose only activity places a static consist and whose
    // consists folder holds a file of another case of extension.
    QTemporaryDir msts;
    const QString root = msts.path();
    writeMsts(root + QStringLiteral("/ROUTES/R/ACTIVITIES/a.act"),
              QStringLiteral("Tr_Activity (\n Tr_Activity_Header ( )\n Tr_Activity_File (\n"
                             "  ActivityObjects ( ActivityObject ( ObjectType ( WagonsList )\n"
                             "   Train_Config ( TrainCfg ( s Wagon ( WagonData ( w W ) ) ) ) ) )\n"
                             " )\n)\n"));
    writeMsts(root + QStringLiteral("/TRAINS/CONSISTS/s.con"), QStringLiteral("Train ( )\n"));
    writeMsts(root + QStringLiteral("/TRAINS/CONSISTS/UPPER.CON"), QStringLiteral("Train ( )\n"));
    TConsistWalker w;
    w.setMstsDir(root);
    EXPECT_TRUE(w.GetUsedConsists().isEmpty());
    const QStringList orphaned = w.GetOrphanedConsists();
    ASSERT_EQ(orphaned.size(), 2);
    EXPECT_TRUE(orphaned[0].endsWith(QLatin1String("/s.con")));
    EXPECT_TRUE(orphaned[1].endsWith(QLatin1String("/UPPER.CON")));
}

// A value that cannot be converted in an activity file throws out of the scan instead of skipping
// that activity.
TEST(ConsistStat, ConversionErrorOfAnActivityEndsTheScan)
{
    QTemporaryDir msts;
    writeMsts(msts.filePath(QStringLiteral("ROUTES/R/ACTIVITIES/a.act")),
              QStringLiteral("Tr_Activity (\n Tr_Activity_Header ( Difficulty ( hard ) )\n"
                             " Tr_Activity_File ( )\n)\n"));
    TConsistWalker w;
    w.setMstsDir(msts.path());
    EXPECT_THROW(w.GetOrphanedConsists(), EConvertError);
}
