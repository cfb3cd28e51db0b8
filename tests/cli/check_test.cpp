// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli check, run as a separate program: its text and JSON output and
// its exit codes are an interface that scripts rely on.

#include "clitest.h"

#include "activity/walk/walker_support.h"
#include "core/i18n/messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using walkertest::mini;

namespace {

struct CheckResult
{
    // -1 until a run fills it in, so a result that was never set shows up in a failure.
    int code = -1;
    QString out, err;
};

class WalkerCli : public CliTest
{
protected:
    // Builds a path below the Routes folder of the mini installation.
    static QString act(const char *name)
    {
        return mini() + QStringLiteral("/Routes/") + QLatin1String(name);
    }
    // args is taken by value, so prepending "check" and appending "--lang en" leave the caller's
    // list unchanged.
    CheckResult check(QStringList args) const
    {
        args.prepend(QStringLiteral("check"));
        args << QStringLiteral("--lang") << QStringLiteral("en");
        const CliResult r = run(args);
        return {r.code, QString::fromUtf8(r.out), QString::fromUtf8(r.err)};
    }
};

} // namespace

TEST_F(WalkerCli, TextListsEveryFileThenTheSummary)
{
    const CheckResult r = check({QStringLiteral("--msts"), mini(), QStringLiteral("--checks"),
                             QStringLiteral("trainset,cab,sounds,shape,shapedef"),
                             act("Line1/Activities/shared.act")});
    // Exit 1 because at least one checked file is missing.
    EXPECT_EQ(r.code, 1);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // Here 22 file lines come first and the summary is the last line.
    ASSERT_EQ(lines.size(), 23);
    // The status is padded to 9 columns and the kind to 12, followed by the file path.
    EXPECT_EQ(lines.first(),
              QStringLiteral("ok       etActivity  ") + act("Line1/Activities/shared.act"));
    EXPECT_EQ(lines.at(11), QStringLiteral("MISSING  etSd        ") + mini() +
                                QStringLiteral("/Trains/Trainset/Box/boxcar.sd"));
    // This switches the test's own messages to English so that fmt builds the same summary the
    // program printed with "--lang en", here for 22 files and 2.
    walkertest::useEnglish();
    EXPECT_EQ(lines.last(), fmt(sActCtrlMissing, 22, 2));

    // Only the always-on checks: services, consists, paths.
    const CheckResult bare = check({QStringLiteral("--msts"), mini(), QStringLiteral("--checks"),
                                QString(), act("Line1/Activities/shared.act")});
    EXPECT_EQ(bare.out.split(u'\n', Qt::SkipEmptyParts).size(), 10);
}

TEST_F(WalkerCli, Json)
{
    const CheckResult r =
        check({QStringLiteral("--msts"), mini(), QStringLiteral("--json"), QStringLiteral("--checks"),
             QStringLiteral("trainset"), act("Line1/Activities/shared.act")});
    // One of the 12 checked elements is missing, so the exit code is again 1.
    EXPECT_EQ(r.code, 1);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("activity")).toString(), act("Line1/Activities/shared.act"));
    EXPECT_EQ(o.value(QStringLiteral("route")).toString(), QStringLiteral("Line1"));
    EXPECT_EQ(o.value(QStringLiteral("total")).toInt(), 12);
    EXPECT_EQ(o.value(QStringLiteral("missing")).toInt(), 1);
    const QJsonArray elements = o.value(QStringLiteral("elements")).toArray();
    ASSERT_EQ(elements.size(), 12);
    // Element 5 is the engine "solo", whose file exists.
    const QJsonObject solo = elements.at(5).toObject();
    EXPECT_EQ(solo.value(QStringLiteral("kind")).toString(), QStringLiteral("etEng"));
    EXPECT_EQ(solo.value(QStringLiteral("name")).toString(), QStringLiteral("solo"));
    EXPECT_EQ(solo.value(QStringLiteral("file")).toString(),
              mini() + QStringLiteral("/Trains/Trainset/Solo/solo.eng"));
    EXPECT_EQ(solo.value(QStringLiteral("dir")).toString(), QStringLiteral("solo"));
    EXPECT_EQ(solo.value(QStringLiteral("exists")), QJsonValue(true));

    const QJsonObject stat = o.value(QStringLiteral("stat")).toObject();
    // aWagons holds three counts, 2, 2 and 1; the stat object has 24 keys in all.
    EXPECT_EQ(stat.value(QStringLiteral("aWagons")).toArray(), (QJsonArray{2, 2, 1}));
    EXPECT_EQ(stat.value(QStringLiteral("Difficulty")).toInt(), 2);
    EXPECT_EQ(stat.value(QStringLiteral("HasLoco")).toBool(), true);
    EXPECT_EQ(stat.value(QStringLiteral("PlayerConsist")).toString(),
              mini() + QStringLiteral("/Trains/Consists/passenger.con"));
    EXPECT_EQ(stat.size(), 24);

    const QJsonArray tree = o.value(QStringLiteral("tree")).toArray();
    ASSERT_EQ(tree.size(), 1);
    const QJsonObject root = tree.at(0).toObject();
    EXPECT_EQ(root.value(QStringLiteral("text")).toString(), QStringLiteral("Activity"));
    EXPECT_EQ(root.value(QStringLiteral("kind")).toString(), QStringLiteral("etActivity"));
    const QJsonArray top = root.value(QStringLiteral("children")).toArray();
    ASSERT_EQ(top.size(), 4);
    // The fourth child of the root is a caption: it has neither kind nor exists. Its first child
    // is a static consist that has no exists value and has two children.
    const QJsonObject caption = top.at(3).toObject();
    EXPECT_TRUE(caption.value(QStringLiteral("kind")).isNull());
    EXPECT_TRUE(caption.value(QStringLiteral("exists")).isNull());
    const QJsonObject parked = caption.value(QStringLiteral("children")).toArray().at(0).toObject();
    EXPECT_EQ(parked.value(QStringLiteral("kind")).toString(), QStringLiteral("etConsist"));
    EXPECT_TRUE(parked.value(QStringLiteral("static")).toBool());
    EXPECT_TRUE(parked.value(QStringLiteral("exists")).isNull());
    EXPECT_EQ(parked.value(QStringLiteral("children")).toArray().size(), 2);
}

TEST_F(WalkerCli, ExitCodes)
{
    const QString m = mini();
    const struct
    {
        QStringList args;
        int code;
        // A null err means stderr is not checked for that case.
        const char *err; // part of stderr, or null
    } cases[] = {
        {{QStringLiteral("--msts"), m, act("Line1/Activities/quiet.act")}, 0, nullptr},
        // No --msts: the folder above ROUTES.
        {{act("Line1/Activities/quiet.act")}, 0, nullptr},
        {{QStringLiteral("--msts"), m, act("Line1/Activities/badnum.act")}, 1, "badnum.act"},
        {{QStringLiteral("--msts"), m, act("Line1/Activities/none.act")}, 2, "none.act"},
        {{QStringLiteral("--msts"), m, QStringLiteral("--checks"), QStringLiteral("cab,wheels"),
          act("Line1/Activities/quiet.act")},
         2,
         "wheels"},
        {{QStringLiteral("--msts"), m}, 2, nullptr},
    };
    // Every case is run, so a single failure still reports the others; the failure message shows
    // the arguments and stderr.
    for (const auto &c : cases) {
        const CheckResult r = check(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        if (c.err) {
            // The named file or check must appear in stderr. Exit 1 is expected for badnum.act,
            // and exit 2 for a missing activity, an unknown check name, or no activity at all.
            EXPECT_TRUE(r.err.contains(QLatin1String(c.err))) << r.err.toStdString();
        }
    }
}
