// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli db names over a fresh seed database: the display names in the
// language asked for, and the exit codes.

#include "clitest.h"

#include <QFileInfo>
#include <QTemporaryDir>

using DbNamesCli = CliDatabaseTest;

// Looks up three names in one run: a bare name, a path-like name and one the seed database lacks.
// It then asks for an English name as JSON, and finally uses a database file that does not exist.
TEST_F(DbNamesCli, DisplayNamesAndExitCodes)
{
    // Every run is "db names" plus the given arguments, with samples() as the second argument. The
    // lambda stores stdout for the caller and returns the exit code.
    auto run = [&](const QStringList &args, QString *out) {
        const CliResult r =
            CliTest::run(QStringList{QStringLiteral("db"), QStringLiteral("names")} + args, samples());
        EXPECT_NE(r.code, -1);
        *out = QString::fromUtf8(r.out);
        return r.code;
    };
    QString out;
    // One unknown name among found ones makes the exit code 1.
    EXPECT_EQ(run({QStringLiteral("--db"), dbFile, QStringLiteral("--lang"), QStringLiteral("ru"), QStringLiteral("GP38"),
                   QStringLiteral("TRAINSET/FREIGHT_RU/HOPPER.WAG"), QStringLiteral("unknown")},
                  &out),
              1);
    // Each name gets one line, written as the name, a tab and the display name. The unknown name
    // still gets its line, with an empty display name.
    EXPECT_EQ(out, QStringLiteral("GP38\tТепловоз EMD GP38\nTRAINSET/FREIGHT_RU/HOPPER.WAG\tХоппер\nunknown\t\n"));

    // Every name is found here, so the exit code is 0.
    EXPECT_EQ(run({QStringLiteral("--db"), dbFile, QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--json"),
                   QStringLiteral("vl10.eng")},
                  &out),
              0);
    EXPECT_TRUE(out.contains(QStringLiteral("\"name\": \"VL10 electric locomotive\""))) << out.toStdString();

    // A database path that does not exist gives 2, not 1.
    EXPECT_EQ(run({QStringLiteral("--db"), dir.filePath(QStringLiteral("none.db")), QStringLiteral("GP38")}, &out), 2);
    // The failed lookup must not leave an empty database file behind at that path.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.db"))));
}
