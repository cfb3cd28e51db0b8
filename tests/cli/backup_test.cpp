// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli backup and trainsets, run as a separate program over the sample
// installation with a stand-in archiver on PATH: arguments, working folder,
// folder history, printed paths and exit codes are an interface.

#include "clitest.h"

#include "operations/backup/standinarchiver.h"

#include "core/config/inifile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class BackupCli : public CliTest
{
protected:
    // `path` first on PATH; the system folders after it serve the stand-in's
    // own tools (none of them is an archiver but the real 7zz, which the
    // stand-in shadows).
    CliResult run(QStringList args, const QString &path, bool systemTools = true)
    {
        // The PATH of the program's environment is replaced. With systemTools false only `path`
        // remains, so no archiver can be found.
        cli.setEnvironment(QStringLiteral("PATH"),
                           systemTools ? path + QStringLiteral(":/usr/bin:/bin") : path);
        // Taking args by value lets the appended "--lang en" stay local. samples() is passed on as
        // --msts.
        return CliTest::run(args << QStringLiteral("--lang") << QStringLiteral("en"), samples());
    }
    QString activity() const
    {
        // The samples folder macro is joined to the literal at compile time.
        return QStringLiteral(VELNOR_SAMPLES_DIR "/ROUTES/LESNAYA/ACTIVITIES/les_complete.act");
    }
    // Temporary folder that receives the archives.
    QTemporaryDir target;
};

TEST_F(BackupCli, ActivityWithRarAndTheFolderHistory)
{
    StandInArchiver rar(QStringLiteral("rar"));
    // The trailing slash is given on purpose: the settings file records the folder without it.
    const QString to = target.path() + QStringLiteral("/bk/");
    CliResult r = run({QStringLiteral("backup"), QStringLiteral("--to"), to, QStringLiteral("--comment"),
                       QStringLiteral("c"), activity()},
                      rar.dir());
    ASSERT_EQ(r.code, 0) << r.err.constData();
    const QString printed = QString::fromUtf8(r.out).trimmed();
    // The printed archive path is the target, then the route folder, then the activity name, then
    // a file ending in ".rar".
    EXPECT_TRUE(printed.startsWith(target.path() + QStringLiteral("/bk/LESNAYA/les_complete/"))) << r.out.constData();
    EXPECT_TRUE(printed.endsWith(QStringLiteral(".rar")));
    ASSERT_EQ(rar.calls().size(), 1);
    const QStringList call = rar.calls().first();
    // The first recorded line is the working folder: the archiver runs in the installation root,
    // so the names it gets are relative to it.
    EXPECT_EQ(call.first(), QStringLiteral("cwd=" VELNOR_SAMPLES_DIR));
    // The activity's relative path is expected exactly twice among the arguments.
    EXPECT_EQ(call.count(QStringLiteral("arg=ROUTES/LESNAYA/ACTIVITIES/les_complete.act")), 2);
    EXPECT_TRUE(call.contains(QStringLiteral("arg=") + printed));
    // The extraction folder setting defaults to a folder, so "Path=" leads.
    EXPECT_TRUE(rar.comment().startsWith("Path=")) << rar.comment().constData();
    // The comment must end with a CRLF-separated "Text" block that wraps the --comment value "c"
    // in braces.
    EXPECT_TRUE(rar.comment().endsWith("\r\nText\r\n{\r\nc\r\n}\r\n")) << rar.comment().constData();

    const TIniFile ini(cli.iniFile());
    // The folder is stored both as the last backup folder and as the first entry of the folder
    // history.
    EXPECT_EQ(ini.readString(QStringLiteral("general"), QStringLiteral("backuplastdir")),
              target.path() + QStringLiteral("/bk"));
    EXPECT_EQ(ini.readString(QStringLiteral("archive"), QStringLiteral("dir0")), target.path() + QStringLiteral("/bk"));

    // Without --to the last folder is used again, and stays one history entry.
    r = run({QStringLiteral("backup"), activity()}, rar.dir());
    EXPECT_EQ(r.code, 0) << r.err.constData();
    EXPECT_EQ(rar.calls().size(), 2);
    // Reusing the same folder adds no second history entry.
    EXPECT_FALSE(TIniFile(cli.iniFile()).valueExists(QStringLiteral("archive"), QStringLiteral("dir1")));
}

TEST_F(BackupCli, ExitCodes)
{
    StandInArchiver rar(QStringLiteral("rar"));
    QTemporaryDir empty;
    const QString to = target.path();
    // With only an empty folder on PATH there is no archiver, and the backup exits 1.
    EXPECT_EQ(run({QStringLiteral("backup"), QStringLiteral("--to"), to, activity()}, empty.path(), false).code, 1);
    rar.failWith(2);
    EXPECT_EQ(run({QStringLiteral("backup"), QStringLiteral("--to"), to, activity()}, rar.dir()).code, 1);
    EXPECT_EQ(run({QStringLiteral("backup"), activity()}, rar.dir()).code, 1); // the folder was recorded
    // A backup with no item to back up is a usage error, exit 2, like an unknown trainset folder
    // below.
    EXPECT_EQ(run({QStringLiteral("backup"), QStringLiteral("--to"), to}, rar.dir()).code, 2);
    EXPECT_EQ(run({QStringLiteral("backup"), QStringLiteral("--trainset"), QStringLiteral("--to"), to,
                   QStringLiteral("NO_SUCH_FOLDER")},
                  rar.dir())
                  .code,
              2);
}

TEST_F(BackupCli, TrainsetsOneArchiveEachWith7Zip)
{
    StandInArchiver seven(QStringLiteral("7zz"));
    // Each named trainset goes into its own archive. "su" is given in lower case but reaches the
    // archiver as the folder "SU".
    const CliResult r = run({QStringLiteral("backup"), QStringLiteral("--trainset"), QStringLiteral("--to"),
                             target.path(), QStringLiteral("TEP70"), QStringLiteral("su")},
                            seven.dir());
    ASSERT_EQ(r.code, 0) << r.err.constData();
    const QStringList printed = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed.at(0).endsWith(QStringLiteral(".7z")));
    const QList<QStringList> calls = seven.calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_TRUE(calls.at(0).contains(QStringLiteral("arg=TRAINS/TRAINSET/TEP70")));
    EXPECT_TRUE(calls.at(1).contains(QStringLiteral("arg=TRAINS/TRAINSET/SU")));
}

TEST_F(BackupCli, TrainsetsRows)
{
    CliResult r = run({QStringLiteral("trainsets"), QStringLiteral("--json"), QStringLiteral("--all")},
                      QString::fromUtf8(qgetenv("PATH")));
    ASSERT_EQ(r.code, 0) << r.err.constData();
    const QJsonArray all = QJsonDocument::fromJson(r.out).array();
    ASSERT_FALSE(all.isEmpty());
    // QJsonObject::keys returns the keys sorted, so the row's keys must be exactly these, in this
    // order.
    EXPECT_EQ(all.first().toObject().keys(),
              (QStringList{QStringLiteral("AnyFile"), QStringLiteral("EngFiles"), QStringLiteral("MapText"),
                           QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("TotalFiles"),
                           QStringLiteral("WagFiles"), QStringLiteral("activities")}));
    // Counts the rows with stock, since AnyFile true adds 1.
    int withStock = 0;
    for (const QJsonValue &v : all)
        withStock += v.toObject().value(QLatin1String("AnyFile")).toBool();
    r = run({QStringLiteral("trainsets")}, QString::fromUtf8(qgetenv("PATH")));
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    // Without --all, only rows with stock are printed, one line each, and each starts with the
    // field "1".
    EXPECT_EQ(lines.size(), withStock);
    for (const QString &line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("1\t"))) << line.toStdString();
}

} // namespace
