// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a program and waiting for it, the single-instance marker and the
// diagnostic log.

#include "core/platform/debuglog.h"
#include "core/platform/process.h"
#include "core/platform/singleinstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so output the program never
// wrote compares as empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

#ifdef Q_OS_UNIX

TEST(RunAndWait, ExitCodeArgumentsAndFolder)
{
    QTemporaryDir dir;
    const QString sh = QStringLiteral("/bin/sh");
    // Only exit code zero counts as success; a nonzero exit and a program that cannot start both
    // give false.
    EXPECT_TRUE(RunAndWait(sh, {QStringLiteral("-c"), QStringLiteral("exit 0")}, QString()));
    EXPECT_FALSE(RunAndWait(sh, {QStringLiteral("-c"), QStringLiteral("exit 3")}, QString()));
    EXPECT_FALSE(RunAndWait(dir.filePath(QStringLiteral("no-such-program")), {}, QString()));

    // Arguments reach the program as they are, never through a shell; the
    // program runs in the folder given.
    const QString tricky = QStringLiteral("a b; touch pwned \"q\" $HOME");
    // The script gets "sh" as $0 and the tricky string as $1; printf writes $1 verbatim, so
    // arg.txt matches only if the string arrived as one unsplit, unexpanded argument, and the
    // relative file names land in dir only if the working folder was set.
    EXPECT_TRUE(RunAndWait(sh,
                           {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$1\" > arg.txt; pwd > pwd.txt"),
                            QStringLiteral("sh"), tricky},
                           dir.path()));
    EXPECT_EQ(QString::fromUtf8(readAll(dir.filePath(QStringLiteral("arg.txt")))), tricky);
    // The pwd output is trimmed of its newline and both sides are made canonical, so a temporary
    // folder reached through a link still compares equal.
    EXPECT_EQ(QFileInfo(QString::fromUtf8(readAll(dir.filePath(QStringLiteral("pwd.txt")))).trimmed())
                  .canonicalFilePath(),
              QFileInfo(dir.path()).canonicalFilePath());
    // Had a shell run the text after the semicolon, touch would have made this file.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("pwned"))));
}

TEST(RunAndWait, EventsRunWhileWaitingAndAStopKillsTheProgram)
{
    int argc = 1;
    char name[] = "test_utils";
    char *argv[] = {name, nullptr};
    // The application object gives RunAndWait an event loop to keep running while it waits.
    QCoreApplication app(argc, argv);

    bool timerFired = false;
    // The 50 ms timer can only fire during the half-second sleep if events are processed
    // meanwhile.
    QTimer::singleShot(50, [&] { timerFired = true; });
    EXPECT_TRUE(RunAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.5")}, QString()));
    EXPECT_TRUE(timerFired);

    int polls = 0;
    const auto start = std::chrono::steady_clock::now();
    // The stop callback says yes on its second poll; exec makes sleep the started process itself,
    // so the under-10-seconds check shows it was killed rather than waited for.
    EXPECT_FALSE(RunAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec sleep 30")}, QString(),
                            [&] { return ++polls >= 2; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    // Closing the program ends a wait the same way.
    SetApplicationTerminating(true);
    EXPECT_FALSE(RunAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec sleep 30")}, QString()));
    // Reset so later waits are not ended at once.
    SetApplicationTerminating(false);
}

#endif

TEST(SingleInstance, MarksTheRunningProgram)
{
    // The pid keeps concurrent test runs apart; the backslashes become underscores in the lock
    // file name below.
    const QString name = QStringLiteral("Velnor\\Test\\%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(CheckSingleInstance(name));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The marker lives in the runtime location, or the temporary folder when there is none.
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QString lockFile = folder + QStringLiteral("/Velnor_Test_%1.lock").arg(QCoreApplication::applicationPid());
    EXPECT_TRUE(QFileInfo::exists(lockFile)) << lockFile.toStdString();
    // A second check fails while the marker is held; releasing removes the lock file, and a new
    // check succeeds.
    EXPECT_FALSE(CheckSingleInstance(name)); // it exists already
    ReleaseSingleInstance();
    EXPECT_FALSE(QFileInfo::exists(lockFile));
    EXPECT_TRUE(CheckSingleInstance(name));
    ReleaseSingleInstance();
}

TEST(Log, AppendLogLineAppendsInTheEightBitCodePage)
{
    QTemporaryDir dir;
    SetLogFileName(QString());
    EXPECT_FALSE(AppendLogLine(QStringLiteral("nowhere")));

    const QString log = dir.filePath(QStringLiteral("run.log"));
    SetLogFileName(log);
    EXPECT_TRUE(AppendLogLine(QStringLiteral("start")));
    EXPECT_TRUE(AppendLogLine(QStringLiteral("строк: 1")));
    // Each line ends in CR LF, and the non-ASCII letters are written one byte each rather than as
    // UTF-8.
    EXPECT_EQ(readAll(log), QByteArray("start\r\n\xF1\xF2\xF0\xEE\xEA: 1\r\n"));

    SetLogFileName(dir.filePath(QStringLiteral("no/such/folder/run.log")));
    EXPECT_FALSE(AppendLogLine(QStringLiteral("lost")));
    // Cleared so later tests do not write into this temporary log.
    SetLogFileName(QString());
}
