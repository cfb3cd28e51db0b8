// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli timetable and worktable on the sample installation: the text is
// the window's export with LF, --csv writes it as the window does, --json
// carries the rows, warnings go to stderr while the table is still printed,
// and the exit codes.

#include "clitest.h"

#include "support/tempinstallation.h"
#include "text/textcodec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every run asks for English texts, so the titles and messages compare as fixed strings. The
// fixture's temporary folder holds outputs and a copied installation.
class TablesCli : public CliTest
{
protected:
    // The arguments are taken by value, so appending --lang en leaves the caller's list unchanged.
    // The installation defaults to the samples and can be replaced by a modified copy.
    CliResult run(QStringList args, const QString &msts = samples()) const
    {
        return CliTest::run(args << QStringLiteral("--lang") << QStringLiteral("en"), msts);
    }
    // Builds the path of an activity file under one route of the sample installation. The route
    // name may hold spaces, as in "Harbour Branch".
    static QString act(const char *route, const char *file)
    {
        return QStringLiteral(VELNOR_SAMPLES_DIR "/ROUTES/") + QLatin1String(route) +
               QStringLiteral("/ACTIVITIES/") + QLatin1String(file);
    }

    // Removed with the fixture. It holds the CSV output and the modified installation, and gives a
    // path for a file that does not exist.
    QTemporaryDir dir;
};

TEST_F(TablesCli, PlayerTimetableAsText)
{
    // With no service name, the timetable of the player's train is printed.
    const CliResult r = run({QStringLiteral("timetable"), act("LESNAYA", "les_complete.act")});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
    ASSERT_EQ(lines.size(), 6); // titles, 4 stops, the empty text after the last LF
    // Ten semicolon-separated titles. The JSON cells of a row follow the same ten columns.
    EXPECT_EQ(lines.at(0), QStringLiteral("Station;Platform;Arrival;Stop;Departure;Time to next;"
                                          "Distance to next;Average speed;From start;Stop no."));
    // The first stop row starts with the station, its platform and the arrival time.
    EXPECT_TRUE(lines.at(1).startsWith(QString::fromUtf16(u"Берёзово;Берёзово, 1 путь;07:00:00;")));
    EXPECT_FALSE(r.out.contains('\r'));
    // A complete activity gives no warnings, so stderr stays empty.
    EXPECT_TRUE(r.err.isEmpty());
}

TEST_F(TablesCli, QuotedAiServiceAsJson)
{
    // A second argument names an AI service of the activity, so "player" is false in the result.
    const CliResult r = run({QStringLiteral("timetable"), QStringLiteral("--json"),
                             act("Harbour Branch", "hb_coal_traffic.act"),
                             QStringLiteral("hb_coal_2")});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o.value(QStringLiteral("service")).toString(), QStringLiteral("hb_coal_2"));
    EXPECT_FALSE(o.value(QStringLiteral("player")).toBool());
    const QJsonArray rows = o.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 2);
    const QJsonObject first = rows.at(0).toObject();
    // Each row holds nine keys, among them the service's raw values and "cells", the row's text
    // columns.
    EXPECT_EQ(first.keys().size(), 9);
    EXPECT_EQ(first.value(QStringLiteral("PlatformID")).toInt(), 23);
    EXPECT_EQ(first.value(QStringLiteral("ArrivalTime")).toInt(), 56700);
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("DistanceDownPath")).toDouble(), 4800.5);
    // Ten cells, one per title. Index 5 is "Time to next", here nine minutes shown as 00:09:00.
    EXPECT_EQ(first.value(QStringLiteral("cells")).toArray().size(), 10);
    EXPECT_EQ(first.value(QStringLiteral("cells")).toArray().at(5).toString(),
              QStringLiteral("00:09:00"));
}

TEST_F(TablesCli, NoTableIsExitOneAndUsageIsTwo)
{
    // The expected stderr is checked as a substring. An empty text accepts any stderr.
    struct Case
    {
        QStringList args;
        int code;
        const char *err;
    };
    // The cases are: a named service without a timetable, a player's train without one, a
    // worktable of an incomplete activity, no file, a file that does not exist, and one argument
    // too many. The first three exit 1, the rest are usage errors and exit 2.
    const Case cases[] = {
        {{QStringLiteral("timetable"), act("Harbour Branch", "hb_coal_traffic.act"),
          QStringLiteral("hb_coal_3")},
         1, "This service has no timetable."},
        {{QStringLiteral("timetable"), act("Harbour Branch", "hb_coal_traffic.act")},
         1, "The player's train has no timetable."},
        {{QStringLiteral("worktable"), act("LESNAYA", "les_missing.act")}, 1, ""},
        {{QStringLiteral("timetable")}, 2, ""},
        {{QStringLiteral("worktable"), dir.filePath(QStringLiteral("none.act"))}, 2, "no such file"},
        {{QStringLiteral("timetable"), act("LESNAYA", "les_complete.act"), QStringLiteral("a"),
          QStringLiteral("b")},
         2, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliResult r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        // Exit 1 must print nothing on stdout. For exit 2 stdout is not checked.
        EXPECT_TRUE(r.out.isEmpty() || c.code == 2);
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.constData();
    }
}

TEST_F(TablesCli, WorkTableJsonAndCsv)
{
    const CliResult r = run({QStringLiteral("worktable"), QStringLiteral("--json"),
                             act("LESNAYA", "les_shunting.act")});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o.value(QStringLiteral("service")).toString(), QStringLiteral("les_shunt"));
    const QJsonArray rows = o.value(QStringLiteral("rows")).toArray();
    // Eleven rows, one per event, in the order of the activity. The outcome strings must match
    // that order exactly.
    ASSERT_EQ(rows.size(), 11);
    QStringList outcomes;
    for (const QJsonValue &row : rows)
        outcomes << row.toObject().value(QStringLiteral("Outcomes")).toString();
    EXPECT_EQ(outcomes,
              (QStringList{QStringLiteral("trIncActLevel"), QStringLiteral("trDisplayMessage"),
                           QStringLiteral("trActivateEvent"), QStringLiteral("trRestoreActLevel"),
                           QStringLiteral("trDecActLevel"), QStringLiteral("trDisplayMessage"),
                           QStringLiteral("trStopIgnoringSpeedLimits"),
                           QStringLiteral("trActivityFail"), QStringLiteral("trNothing"),
                           QStringLiteral("trPlaySound"),
                           QStringLiteral("trStartIgnoringSpeedLimits")}));
    // The fifth row is the pick-up event. Its TaskText is composed from the cars and the siding
    // name.
    const QJsonObject pickup = rows.at(4).toObject();
    EXPECT_EQ(pickup.value(QStringLiteral("TaskType")).toString(),
              QStringLiteral("ttEventTypePickUpWagons"));
    EXPECT_EQ(pickup.value(QStringLiteral("TaskText")).toString(),
              QString::fromUtf16(u"Pick up cars — cars: 32786-[0, 1] (siding \"Нефтебаза\")"));
    // The fourth row carries the reversable flag and speed 36. Its fourth text cell shows the flag
    // as "Yes".
    EXPECT_TRUE(rows.at(3).toObject().value(QStringLiteral("Reversable")).toBool());
    EXPECT_DOUBLE_EQ(rows.at(3).toObject().value(QStringLiteral("Speed")).toDouble(), 36.0);
    EXPECT_EQ(rows.at(3).toObject().value(QStringLiteral("cells")).toArray().at(3).toString(),
              QStringLiteral("Yes"));

    // --csv: the export as the window writes it, nothing printed.
    const QString csv = dir.filePath(QStringLiteral("work.csv"));
    // The same worktable is run once as text and once into a CSV file, so the two outputs can be
    // compared.
    const CliResult text = run({QStringLiteral("worktable"), act("LESNAYA", "les_shunting.act")});
    const CliResult file = run({QStringLiteral("worktable"), QStringLiteral("--csv"), csv,
                                act("LESNAYA", "les_shunting.act")});
    ASSERT_EQ(file.code, 0);
    EXPECT_TRUE(file.out.isEmpty());
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read back with the same ANSI decoding the window's export uses.
    QString written = DecodeAnsi(f.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("\r\n")));
    // After turning CR LF into LF, the file must equal the text printed on stdout exactly.
    written.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The message of event 2 holds a line break of its own: CR LF in the
    // file, as in the window's export, LF in the text.
    EXPECT_FALSE(text.out.contains('\r'));
    EXPECT_EQ(written, QString::fromUtf8(text.out));
}

TEST_F(TablesCli, WarningsGoToStderrAndTheTableIsPrinted)
{
    // A copy whose track items lack the platform of the last stop.
    const QString msts = dir.filePath(QStringLiteral("msts"));
    // Working on a copy leaves the shared sample installation unchanged.
    TempInstallation::copyTree(QStringLiteral(VELNOR_SAMPLES_DIR), msts);
    const QString tit = msts + QStringLiteral("/ROUTES/LESNAYA/lesnaya.tit");
    QFile f(tit);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The track items are decoded as an MSTS file and written back as UTF-16LE with a BOM, so the
    // copy can still be read.
    QString text = DecodeMSTSBytes(f.readAll());
    f.close();
    // This makes sure the replacement below really changes something.
    ASSERT_TRUE(text.contains(QStringLiteral("TrItemId ( 16 )")));
    // Renumbering item 16 to 916 means the stop that refers to item 16 finds no platform.
    text.replace(QStringLiteral("TrItemId ( 16 )"), QStringLiteral("TrItemId ( 916 )"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(EncodeUtf16LEWithBom(text));
    f.close();

    const CliResult r = run({QStringLiteral("timetable"),
                             msts + QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/les_complete.act")},
                            msts);
    EXPECT_EQ(r.code, 0);
    // The warning is the only thing on stderr. stdout still has five LF: the titles and four
    // stops.
    EXPECT_EQ(r.err, QByteArray("warning: Route \"LESNAYA\": track item 16 was not found.\n"));
    EXPECT_EQ(QString::fromUtf8(r.out).count(u'\n'), 5);

    // Track items that do not parse: the parse failure on stderr, no table.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Everything from the last closing parenthesis on is cut off, so the file no longer parses.
    f.write(EncodeUtf16LEWithBom(text.left(text.lastIndexOf(u')'))));
    f.close();
    const CliResult broken = run({QStringLiteral("worktable"),
                                  msts + QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/les_complete.act")},
                                 msts);
    // The failure to read the track items stops the worktable as a whole: exit 1, nothing printed,
    // and the file named on stderr.
    EXPECT_EQ(broken.code, 1);
    EXPECT_TRUE(broken.out.isEmpty());
    EXPECT_TRUE(broken.err.contains("lesnaya.tit")) << broken.err.constData();
}

} // namespace
