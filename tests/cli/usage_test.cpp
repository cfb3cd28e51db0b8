// SPDX-License-Identifier: GPL-3.0-or-later
// Which activities use a file on the command line: used-by's two formats,
// check --all --problems, and the activities count of consists and trainsets
// with --usage, over the sample installation.

#include "clitest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using UsageCli = CliTest;

QString activity(const char *relative)
{
    // The argument is route-relative, for example a route folder followed by ACTIVITIES and the
    // file name.
    return QStringLiteral(VELNOR_SAMPLES_DIR "/ROUTES/") + QLatin1String(relative);
}

QStringList lines(const CliResult &r)
{
    // Empty parts are skipped, which drops the empty text after the final LF.
    return QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST_F(UsageCli, UsedByListsTheActivitiesOfEachFile)
{
    const QString consists = samples() + QStringLiteral("/TRAINS/CONSISTS/");
    const QString shared = consists + QStringLiteral("LES_FREIGHT_2TE10.CON"); // case ignored
    const QString unused = consists + QStringLiteral("hb_unused_fish.con");
    // A trainset folder, given in another case than on disk, is accepted like a file.
    const QString folder = samples() + QStringLiteral("/trains/trainset/VL80S");
    const QString complete = activity("LESNAYA/ACTIVITIES/les_complete.act");
    const QString shunting = activity("LESNAYA/ACTIVITIES/les_shunting.act");

    CliResult r = run({QStringLiteral("used-by"), shared, unused, folder}, samples());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // One line per file and activity, tab-separated, in argument order. A file that no activity
    // uses gets a single line ending in "-".
    EXPECT_EQ(lines(r), (QStringList{shared + u'\t' + complete, shared + u'\t' + shunting,
                                     unused + QStringLiteral("\t-"), folder + u'\t' + complete}));

    r = run({QStringLiteral("used-by"), QStringLiteral("--json"), shared, unused}, samples());
    EXPECT_EQ(r.code, 0);
    // One object per file, with the keys "activities" and "file". The unused consist has an empty
    // array.
    const QJsonArray items = QJsonDocument::fromJson(r.out).array();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].toObject().keys(), (QStringList{QStringLiteral("activities"), QStringLiteral("file")}));
    EXPECT_EQ(items[0][QStringLiteral("file")].toString(), shared);
    EXPECT_EQ(items[0][QStringLiteral("activities")].toArray(),
              QJsonArray({complete, shunting}));
    EXPECT_TRUE(items[1][QStringLiteral("activities")].toArray().isEmpty());

    EXPECT_EQ(run({QStringLiteral("used-by")}, samples()).code, 2); // no file
}

TEST_F(UsageCli, CheckAllProblemsKeepsOnlyTheFailingActivities)
{
    const CliResult all = run({QStringLiteral("check"), QStringLiteral("--all"), QStringLiteral("--json")}, samples());
    const CliResult problems = run({QStringLiteral("check"), QStringLiteral("--all"),
                                    QStringLiteral("--problems"), QStringLiteral("--json")},
                                   samples());
    EXPECT_EQ(problems.code, 1);
    QList<QByteArray> failing;
    // The expected list is rebuilt from the unfiltered output: a line fails when "error" is not
    // null or "missing" is not empty.
    for (const QByteArray &line : all.out.trimmed().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (!o[QStringLiteral("error")].isNull() || !o[QStringLiteral("missing")].toArray().isEmpty())
            failing.append(line);
    }
    ASSERT_FALSE(failing.isEmpty());
    // Some activities pass, so --problems must really drop lines for this check to mean anything.
    EXPECT_LT(failing.size(), all.out.trimmed().split('\n').size());
    // The filtered output must be exactly the failing lines, in the same order.
    EXPECT_EQ(problems.out.trimmed().split('\n'), failing);

    EXPECT_EQ(run({QStringLiteral("check"), QStringLiteral("--problems"),
                   activity("LESNAYA/ACTIVITIES/les_complete.act")},
                  samples())
                  .code,
              2); // only with --all
}

TEST_F(UsageCli, ConsistsAndTrainsetsCountTheirActivitiesWhenAsked)
{
    // The command, the JSON key that identifies a row, the row's value, and the activity count it
    // should report.
    struct Case
    {
        const char *command;
        const char *key;
        const char *row;
        int activities;
    } cases[] = {
        {"consists", "FileName", "les_freight_2te10.con", 2},
        {"consists", "FileName", "hb_unused_fish.con", 0},
        {"trainsets", "Name", "FREIGHT_RU", 3},
        {"trainsets", "Name", "VL80S", 1},
    };
    for (const Case &c : cases) {
        // Each command runs without and with --usage. Without it "activities" is null, and with it
        // the row holds the count.
        for (const bool usage : {false, true}) {
            QStringList args{QLatin1String(c.command), QStringLiteral("--json")};
            if (usage)
                args << QStringLiteral("--usage");
            const CliResult r = run(args, samples());
            bool found = false;
            for (const QJsonValue &row : QJsonDocument::fromJson(r.out).array()) {
                if (row[QLatin1String(c.key)].toString() != QLatin1String(c.row))
                    continue;
                found = true;
                if (usage)
                    EXPECT_EQ(row[QStringLiteral("activities")].toInt(-1), c.activities) << c.row;
                else
                    EXPECT_TRUE(row[QStringLiteral("activities")].isNull()) << c.row;
            }
            // found makes sure the row exists, so the checks inside the loop really ran.
            EXPECT_TRUE(found) << c.row;
        }
    }
    // Text: the count closes the line.
    const CliResult text = run({QStringLiteral("trainsets"), QStringLiteral("--usage")}, samples());
    const QStringList shown = lines(text);
    // In the text output the VL80S trainset row ends with a tab and its count of 1.
    EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [](const QString &line) {
        return line.startsWith(QStringLiteral("1\tVL80S")) && line.endsWith(QStringLiteral("\t1"));
    })) << text.out.toStdString();
}
