// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli prefs, run as a separate program: one tab-separated line per row
// in the window's order and language, the installations one line each with
// the current one marked, and the JSON names.

#include "clitest.h"

#include "core/config/inifile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using PrefsCli = CliTest;

TEST_F(PrefsCli, RowsInTheWindowsOrderWithTheCurrentInstallationMarked)
{
    // The samples folder is written as the second path, so its line is expected last.
    const QString samples = QStringLiteral(VELNOR_SAMPLES_DIR);
    {
        // The writer lives in its own block, which ends before the program is run on the file.
        TIniFile ini(cli.iniFile());
        // Entry 0 names a folder that does not exist and entry 1 names the samples.
        // currentmstspath 1 selects the second entry.
        ini.writeString(QStringLiteral("mstspaths"), QStringLiteral("path0"), QStringLiteral("/nowhere"));
        ini.writeString(QStringLiteral("mstspaths"), QStringLiteral("path1"), samples);
        ini.writeInteger(QStringLiteral("general"), QStringLiteral("currentmstspath"), 1);
        // The value written is 50, yet the text output is expected to show 20 for this row.
        ini.writeInteger(QStringLiteral("installerwindow"), QStringLiteral("historycount"), 50);
        // With trainset written false, the cab row is expected as "no" in the text and as not
        // enabled in the JSON, even though cab is written true.
        ini.writeBool(QStringLiteral("control"), QStringLiteral("trainset"), false);
        ini.writeBool(QStringLiteral("control"), QStringLiteral("cab"), true);
    }
    cli.setEnvironment(QStringLiteral("VELNOR_MSTS_DIR"), samples);
    const CliResult r = cli.run({QStringLiteral("prefs"), QStringLiteral("--ini"), cli.iniFile(),
                                 QStringLiteral("--lang"), QStringLiteral("en")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Empty lines are dropped, so first() and last() are rows.
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("General\tDelete files into the recycle bin\tyes"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Presence check\tof cabs (.cvf)\tno")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Installing activities\tNumber of entries in the file history\t20")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Backup / Rolling stock\tPut the archive into subfolders\t<BackupDir>\\<Date>\\")));
    // The installations come last, in the ini's order. Only the current one gets a fourth column
    // holding *.
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("Folder variables\tMSTS folder\t/nowhere"));
    EXPECT_EQ(lines.last(), QStringLiteral("Folder variables\tMSTS folder\t") + samples + QStringLiteral("\t*"));

    // No --lang is given here, because the JSON carries identifiers such as grpGeneral and
    // delToRec rather than translated texts.
    const CliResult j = cli.run({QStringLiteral("prefs"), QStringLiteral("--json"), QStringLiteral("--ini"),
                                 cli.iniFile()});
    ASSERT_EQ(j.code, 0) << j.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(j.out).array();
    ASSERT_FALSE(rows.isEmpty());
    const QJsonObject first = rows.first().toObject();
    EXPECT_EQ(first.value(QStringLiteral("group")).toString(), QStringLiteral("grpGeneral"));
    EXPECT_EQ(first.value(QStringLiteral("row")).toString(), QStringLiteral("delToRec"));
    EXPECT_TRUE(first.value(QStringLiteral("value")).toBool());
    for (const QJsonValue &v : rows) {
        const QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("row")).toString() == QLatin1String("checkCab"))
            EXPECT_FALSE(o.value(QStringLiteral("enabled")).toBool());
    }
    // The last row is the current installation, as in the text output.
    EXPECT_TRUE(rows.last().toObject().value(QStringLiteral("current")).toBool());
}
