// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli saves, run as a separate program over the sample installation:
// its JSON keys, text columns and exit codes are an interface.

#include "clitest.h"

#include "support/tempinstallation.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Runs the saves command with English texts, plus helpers that parse --json output and pick rows
// out of it.
class SavesCli : public CliTest
{
protected:
    // Puts "saves" in front and --lang en at the end, so the tests pass only the saves options.
    // msts defaults to the sample installation.
    CliResult run(QStringList args, const QString &msts = samples()) const
    {
        args.prepend(QStringLiteral("saves"));
        return CliTest::run(args << QStringLiteral("--lang") << QStringLiteral("en"), msts);
    }
    // Adds --json, records a failure when the exit code is not 0, and returns the top-level array.
    // Output that is not a JSON array gives an empty one.
    QJsonArray json(QStringList args, const QString &msts = QStringLiteral(VELNOR_SAMPLES_DIR))
    {
        args << QStringLiteral("--json");
        const CliResult r = run(args, msts);
        EXPECT_EQ(r.code, 0) << r.err.constData();
        return QJsonDocument::fromJson(r.out).array();
    }
    // Matches the end of the path after a slash, so "x.sav" does not also match "ax.sav". An empty
    // object means no row matched.
    static QJsonObject byFile(const QJsonArray &rows, const QString &name)
    {
        for (const QJsonValue &v : rows)
            if (v.toObject().value(QLatin1String("file")).toString().endsWith(u'/' + name))
                return v.toObject();
        return {};
    }
    // Returns the first item whose key holds the value as a string, or an empty object when there
    // is none.
    static QJsonObject byKey(const QJsonArray &items, const char *key, const QString &value)
    {
        for (const QJsonValue &v : items)
            if (v.toObject().value(QLatin1String(key)).toString() == value)
                return v.toObject();
        return {};
    }
    CliRunner cli;
};

} // namespace

TEST_F(SavesCli, ListRowsWithTheirKeysInOrder)
{
    const QJsonArray rows = json({});
    ASSERT_EQ(rows.size(), 15); // notes.txt, screenshot.bmp and SAVES/*.sav are not listed
    const QJsonObject r = byFile(rows, QStringLiteral("hb_evening_s_05062012_180512.sav"));
    // Exactly eight keys are expected, so an added or dropped key is noticed.
    EXPECT_EQ(r.keys().size(), 8);
    EXPECT_EQ(r.value(QLatin1String("route")).toString(), QStringLiteral("Harbour Branch"));
    EXPECT_EQ(r.value(QLatin1String("activity")).toString(), QStringLiteral("hb_evening_s"));
    EXPECT_EQ(r.value(QLatin1String("time")).toString(), QStringLiteral("2012-06-05T18:05:12"));
    EXPECT_EQ(r.value(QLatin1String("size")).toInteger(), 2048);
    EXPECT_EQ(r.value(QLatin1String("ext")).toString(), QStringLiteral("sav"));
    EXPECT_TRUE(r.value(QLatin1String("exists")).toBool());
    EXPECT_TRUE(r.value(QLatin1String("valid")).toBool());
    // Keys in the documented order.
    const QByteArray raw = run({QStringLiteral("--json")}).out;
    // The object is sliced from the last { before the file name to the next } after it, which
    // relies on the row object holding no nested braces.
    const qsizetype at = raw.indexOf("hb_evening_s_05062012_180512") ;
    const qsizetype start = raw.lastIndexOf('{', at);
    const QByteArray object = raw.mid(start, raw.indexOf('}', at) - start);
    // Each key must be found after the previous one. A missing key gives -1, which also fails.
    qsizetype last = -1;
    for (const char *key : {"\"route\"", "\"activity\"", "\"time\"", "\"size\"", "\"ext\"", "\"exists\"",
                            "\"file\"", "\"valid\""}) {
        const qsizetype pos = object.indexOf(key);
        EXPECT_GT(pos, last) << key;
        last = pos;
    }

    // --broken keeps the three saves of missing activities.
    QStringList broken;
    for (const QJsonValue &v : json({QStringLiteral("--broken")}))
        broken << v.toObject().value(QLatin1String("activity")).toString();
    // Sorting makes the comparison independent of the order in which the rows are printed.
    broken.sort();
    EXPECT_EQ(broken, QStringList({QStringLiteral("hb_night_mai"), QStringLiteral("les_deleted"),
                                   QStringLiteral("old_run")}));
}

TEST_F(SavesCli, TextShowsTheColumnTexts)
{
    const CliResult r = run({});
    EXPECT_EQ(r.code, 0);
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 15);
    // Each line holds the route folder, the activity, the date with two spaces before the time, a
    // size figure, the extension and whether the activity is present.
    EXPECT_TRUE(lines.contains(QStringLiteral("LESNAYA\tles_shunting\t15.04.2011  10:15:00\t0.5\trtf\tPresent")))
        << r.out.constData();
    EXPECT_TRUE(lines.contains(QStringLiteral("OLD ROUTE\told_run\t14.02.2010  08:15:00\t2.0\tsav\tMissing")));
}

TEST_F(SavesCli, TreeNodesAndShowBrokenKeepsEmptyFolders)
{
    const QJsonArray folders = json({QStringLiteral("--tree")});
    // Four route folders sit at the top level of the tree.
    ASSERT_EQ(folders.size(), 4);
    const QJsonObject lesnaya = byKey(folders, "folder", QStringLiteral("LESNAYA"));
    const QJsonArray activities = lesnaya.value(QLatin1String("activities")).toArray();
    ASSERT_EQ(activities.size(), 4); // explore and EXPLORE are one activity
    const QJsonObject complete = byKey(activities, "name", QStringLiteral("les_complete"));
    EXPECT_TRUE(complete.value(QLatin1String("exists")).toBool());
    const QJsonArray months = complete.value(QLatin1String("months")).toArray();
    ASSERT_EQ(months.size(), 2);
    // For les_complete, March 2011 comes before April, and March holds its two saves in this
    // order.
    EXPECT_EQ(months[0].toObject().value(QLatin1String("text")).toString(), QStringLiteral("03.2011"));
    EXPECT_EQ(months[0].toObject().value(QLatin1String("files")).toArray().toVariantList(),
              QVariantList({QStringLiteral("les_complete_12032011_073015.sav"),
                            QStringLiteral("les_complete_28032011_074500.sav")}));
    EXPECT_EQ(months[1].toObject().value(QLatin1String("text")).toString(), QStringLiteral("04.2011"));

    // With --broken every folder stays, even a folder left with no activities.
    const QJsonArray broken = json({QStringLiteral("--tree"), QStringLiteral("--broken")});
    ASSERT_EQ(broken.size(), 4);
    EXPECT_TRUE(byKey(broken, "folder", QStringLiteral("TUTORIAL ROUTE"))
                    .value(QLatin1String("activities")).toArray().isEmpty());
    const QJsonArray left = byKey(broken, "folder", QStringLiteral("LESNAYA")).value(QLatin1String("activities")).toArray();
    ASSERT_EQ(left.size(), 1);
    EXPECT_FALSE(left[0].toObject().value(QLatin1String("exists")).toBool());

    // Text: one line per node, indented by level, with the column texts.
    const QStringList lines = QString::fromUtf8(run({QStringLiteral("--tree"), QStringLiteral("--broken")}).out)
                                  .split(u'\n', Qt::SkipEmptyParts);
    // A folder line is the name with its count in brackets, followed by empty columns.
    EXPECT_TRUE(lines.contains(QStringLiteral("TUTORIAL ROUTE (0)\t\t\t\t")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  les_deleted (1)\t\t\t\tMissing")));
    // Save lines are indented six spaces, deeper than the two spaces of an activity line.
    EXPECT_TRUE(lines.contains(QStringLiteral("      les_deleted_01022011_120000.sav\t01.02.2011  12:00:00\t2.0\tsav\t")));
}

TEST_F(SavesCli, ImpossibleDateIsInvalidAndBroken)
{
    TempInstallation msts;
    ASSERT_FALSE(msts.path().isEmpty());
    // The names read as DDMMYYYY (12032011 is 12.03.2011 above), so 01132011 has month 13 and is
    // no date.
    QFile bad(msts.filePath(QStringLiteral("SAVES/LESNAYA/les_complete_01132011_100000.sav")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.close();
    const QJsonArray rows = json({}, msts.path());
    // One more row than the sample's 15.
    EXPECT_EQ(rows.size(), 16);
    const QJsonObject r = byFile(rows, QStringLiteral("les_complete_01132011_100000.sav"));
    EXPECT_TRUE(r.value(QLatin1String("time")).isNull());
    EXPECT_FALSE(r.value(QLatin1String("valid")).toBool());
    EXPECT_TRUE(r.value(QLatin1String("exists")).toBool());
    // The invalid date alone puts the save among the broken ones, even though its activity exists.
    EXPECT_FALSE(byFile(json({QStringLiteral("--broken")}, msts.path()),
                        QStringLiteral("les_complete_01132011_100000.sav")).isEmpty());
}

TEST_F(SavesCli, ExitCodes)
{
    // An unexpected positional argument is a usage error.
    EXPECT_EQ(run({QStringLiteral("extra")}).code, 2);
    QTemporaryDir empty;
    const CliResult none = run({QStringLiteral("--json")}, empty.path());
    // An installation folder without SAVES: nothing, and fine.
    EXPECT_EQ(none.code, 0);
    // Even with nothing to list, --json prints an empty array, with [ and ] on separate lines.
    EXPECT_EQ(none.out.trimmed(), QByteArray("[\n]"));
}
