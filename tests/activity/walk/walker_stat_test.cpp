// SPDX-License-Identifier: GPL-3.0-or-later
// Activity statistics: the header values in readable form, the rows of the
// statistics window, its notes and the text it copies.

#include "walker_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace walkertest;

namespace {

// Flattens statistics rows into "group|caption|value" lines, each ending in a newline, so a whole
// table compares as one string and a failure shows the row that differs.
QString rowsText(const QList<TActStatRow> &rows)
{
    QString out;
    for (const TActStatRow &r : rows)
        out += QString::number(r.group) + u'|' + r.caption + u'|' + r.value + u'\n';
    return out;
}

} // namespace

// Each case writes an activity with only StartTime and Duration and walks it. Duration is "hours
// minutes" and minutes past 59 carry over, so "0 150" gives 2 h 30 min; "0 0" gives an empty
// Length. StartTime becomes zero-padded hh:mm:ss, and parts that are missing or not numbers count
// as 0: "8" gives 08:00:00, "x 5" gives 00:05:00.
TEST(WalkerStat, DurationAndStartTimeFromTheHeader)
{
    useEnglish();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const struct
    {
        const char *duration;
        const char *start;
        const char *length;
        const char *time;
    } cases[] = {
        {"2 0", "8 0 0", "2 h", "08:00:00"},
        {"0 45", "7 5 9", "45 min", "07:05:09"},
        {"1 30", "23 59 59", "1 h 30 min", "23:59:59"},
        {"0 0", "8", "", "08:00:00"},
        {"0 150", "x 5", "2 h 30 min", "00:05:00"},
        {"x 5", "", "5 min", "00:00:00"},
    };
    // One walker serves every case. The same file is rewritten each time, and Clear runs before
    // each walk so the previous case's statistics are gone.
    TActWalker w;
    w.setMstsDir(tmp.path());
    w.setQuiet(true);
    const QString file = tmp.path() + QStringLiteral("/ROUTES/R/ACTIVITIES/a.act");
    for (const auto &c : cases) {
        // %1 takes the start time and %2 the duration; writeMsts adds the header and turns each \n
        // into CR LF.
        writeMsts(file, QStringLiteral("Tr_Activity (\n Tr_Activity_Header (\n"
                                       "  StartTime ( %1 )\n  Duration ( %2 )\n )\n)\n")
                            .arg(QLatin1String(c.start), QLatin1String(c.duration)));
        w.Clear();
        w.WalkFile(file);
        // The streamed input names the failing case in the report.
        EXPECT_EQ(w.Stat().Length, QLatin1String(c.length)) << c.duration;
        EXPECT_EQ(w.Stat().StartTime, QLatin1String(c.time)) << c.start;
    }
}

// An activity without a player service: zeros for the player and the
// bracketed hint instead of the engine; no speed unit leaves "0 ".
TEST(WalkerStat, RowsOfAnActivityWithoutPlayer)
{
    // The statistics are filled by hand, so actStatRows is checked without any walk.
    useEnglish();
    TActStat s;
    s.StartSpeed = QStringLiteral("0");
    s.StartTime = QStringLiteral("12:00:00");
    s.Difficulty = 3; // outside the table: shown empty
    s.Season = 3;
    s.Weather = 2;
    s.aConsists = {0, 2, 1};
    s.aEngines = {0, 2, 1};
    s.aWagons = {0, 5, 3};
    // Index 0 of the three count arrays feeds the player's block, 1 the traffic block and 2 the
    // static block. Total sums each kind: consists 0+2+1=3, wagons 0+5+3=8. With no PlayerLoco the
    // engine row shows the hint, and an empty SpeedEdi leaves "0 " with its trailing blank.
    EXPECT_EQ(rowsText(actStatRows(s)),
              QStringLiteral("0|Player's engine|[turn on the rolling-stock check]\n"
                             "0|Start point|\n"
                             "0|Destination|\n"
                             "0|Start time|12:00:00\n"
                             "0|Duration|\n"
                             "0|Starting speed|0 \n"
                             "0|Difficulty|\n"
                             "0|Season|Winter\n"
                             "0|Weather|Rain\n"
                             "1|Player's consist|\n"
                             "1|Consists|0\n"
                             "1|Engines|0\n"
                             "1|Wagons|0\n"
                             "1|Traffic consists|\n"
                             "1|Consists|2\n"
                             "1|Engines|2\n"
                             "1|Wagons|5\n"
                             "1|Static consists|\n"
                             "1|Consists|1\n"
                             "1|Engines|1\n"
                             "1|Wagons|3\n"
                             "1|Total|\n"
                             "1|Consists|3\n"
                             "1|Engines|3\n"
                             "1|Wagons|8\n"));
}

// The walked statistics feed the table directly. The head shows Difficulty 2 as Hard, Season 2 as
// Autumn and Weather 1 as Snow, and StartSpeed 10 joined with its mph unit.
TEST(WalkerStat, RowsOfAWalkedActivity)
{
    useEnglish();
    TActWalker w;
    w.setMstsDir(mini());
    w.setQuiet(true);
    w.CheckSet = allChecks();
    w.WalkFile(mini() + QStringLiteral("/Routes/Line1/Activities/shared.act"));
    const QList<TActStatRow> rows = actStatRows(w.Stat());
    // The 25 rows are the nine header rows plus four blocks: Player's consist, Traffic consists,
    // Static consists and Total, each a caption followed by three counts.
    ASSERT_EQ(rows.size(), 25);
    const QString head = rowsText(rows.mid(0, 9));
    EXPECT_EQ(head, QStringLiteral("0|Player's engine|gp38\n"
                                   "0|Start point|Alpha\n"
                                   "0|Destination|Omega\n"
                                   "0|Start time|07:05:09\n"
                                   "0|Duration|1 h 30 min\n"
                                   "0|Starting speed|10 mph\n"
                                   "0|Difficulty|Hard\n"
                                   "0|Season|Autumn\n"
                                   "0|Weather|Snow\n"));
    // Rows 21 to 24 are the Total block: consists 1+2+1=4, engines 4 and wagons 2+2+1=5, matching
    // the counts the walk fills.
    EXPECT_EQ(rowsText(rows.mid(21)), QStringLiteral("1|Total|\n"
                                                     "1|Consists|4\n"
                                                     "1|Engines|4\n"
                                                     "1|Wagons|5\n"));
}

// Notes: description and briefing without their quotes, with the separator
// line between; the copy: "caption — value" rows (an empty value gives the
// caption alone), CR LF each, then CR LF CR LF and the notes.
TEST(WalkerStat, NotesAndCopiedText)
{
    useEnglish();
    TActStat s;
    // The surrounding quotes are single on one and double on the other; the notes text drops both
    // kinds.
    s.Description = QStringLiteral("'Quiet run'");
    s.Briefing = QStringLiteral("\"Go\"");
    s.PlayerLoco = QStringLiteral("GP38");
    s.StartSpeed = QStringLiteral("5");
    s.SpeedEdi = QStringLiteral("km/h");
    // The separator line between description and briefing is 34 em dashes.
    const QString dashes(34, QChar(0x2014));
    const QString notes = QStringLiteral("Description\r\n\r\nQuiet run\r\n\r\n") + dashes +
                          QStringLiteral("\r\nBriefing\r\n\r\nGo");
    EXPECT_EQ(actStatNotesText(s), notes);

    const QString copy = actStatCopyText(s);
    const QString em = QStringLiteral(" \u2014 ");
    // Start point and Destination are empty, so they appear as bare captions with no dash.
    EXPECT_TRUE(copy.startsWith(QStringLiteral("Player's engine") + em +
                                QStringLiteral("GP38\r\n") +
                                QStringLiteral("Start point\r\nDestination\r\n")));
    EXPECT_TRUE(
        copy.contains(QStringLiteral("\r\nStarting speed") + em + QStringLiteral("5 km/h\r\n")));
    EXPECT_TRUE(copy.contains(QStringLiteral("\r\nPlayer's consist\r\nConsists") + em +
                              QStringLiteral("0\r\n")));
    EXPECT_TRUE(
        copy.endsWith(QStringLiteral("Wagons") + em + QStringLiteral("0\r\n\r\n\r\n") + notes));
    // Each of the 25 rows ends in CR LF, two more CR LF pairs stand between the rows and the
    // notes, and the notes bring their own. The total therefore fails if a row is dropped or
    // doubled.
    EXPECT_EQ(copy.count(QStringLiteral("\r\n")), 25 + 2 + notes.count(QStringLiteral("\r\n")));
}
