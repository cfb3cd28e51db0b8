// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that work on an installation through one of its activities
// (debug hide, check, delete-activity, backup, apk create) take only
// ROUTES/<route>/ACTIVITIES/*.act of that installation and change nothing
// for another file.

#include "clitest.h"
#include "support/tempinstallation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Every file below `dir`, relative, sorted: what a refused command must leave.
QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

using CliActivityOfInstallation = CliTest;

TEST_F(CliActivityOfInstallation, OtherFilesAreRefusedBeforeAnythingIsDone)
{
    TempInstallation install;
    const QString msts = install.path();
    const QString base = install.dir().path();
    const QString act = msts + QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/les_complete.act");
    // The same activity where it is not one of this installation's.
    const QString outside = base + QStringLiteral("/elsewhere/outside.act");
    const QString besideActivities = msts + QStringLiteral("/ROUTES/LESNAYA/beside.act");
    const QString otherInstallation = base + QStringLiteral("/other/ROUTES/LESNAYA/ACTIVITIES/o.act");
    for (const QString &copy : {outside, besideActivities, otherInstallation}) {
        QDir().mkpath(QFileInfo(copy).path());
        ASSERT_TRUE(QFile::copy(act, copy));
    }
    const QStringList before = filesBelow(msts);
    const QString package = base + QStringLiteral("/out.apk");

    const QList<QStringList> commands = {
        {QStringLiteral("debug"), QStringLiteral("hide")},
        {QStringLiteral("check")},
        {QStringLiteral("delete-activity"), QStringLiteral("--yes")},
        {QStringLiteral("backup"), QStringLiteral("--to"), base + QStringLiteral("/backups")},
        {QStringLiteral("apk"), QStringLiteral("create"), QStringLiteral("-o"), package},
    };
    for (const QStringList &command : commands) {
        for (const QString &activity : {outside, besideActivities, otherInstallation}) {
            SCOPED_TRACE(QString(command.join(u' ') + u' ' + activity).toStdString());
            const CliResult r = cli.run(command + QStringList{QStringLiteral("--msts"), msts, QStringLiteral("--ini"),
                                                              cli.iniFile(), activity});
            EXPECT_EQ(r.code, 2) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("ROUTES/<")) << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        }
    }
    EXPECT_EQ(filesBelow(msts), before);
    EXPECT_FALSE(QFile::exists(package));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral("/backups")));

    // Its own activity, named in other letter case, is taken.
    const QString ownOtherCase = msts + QStringLiteral("/routes/lesnaya/activities/LES_COMPLETE.ACT");
    const CliResult checked = cli.run({QStringLiteral("check"), QStringLiteral("--msts"), msts, QStringLiteral("--ini"),
                                       cli.iniFile(), ownOtherCase});
    EXPECT_NE(checked.code, 2) << checked.err.toStdString();
    EXPECT_FALSE(checked.out.isEmpty());
    const CliResult made = cli.run({QStringLiteral("apk"), QStringLiteral("create"), QStringLiteral("-o"), package,
                                    QStringLiteral("--msts"), msts, QStringLiteral("--ini"), cli.iniFile(),
                                    ownOtherCase});
    EXPECT_EQ(made.code, 0) << made.err.toStdString();
    EXPECT_TRUE(QFile::exists(package));
}
