// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file as a whole: every failure is reported and leaves the old
// file as it was.

#include "text/atomicsave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(AtomicSave, ReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    writeFile(file, "a much longer old content");
    QString error = QStringLiteral("stale");
    ASSERT_TRUE(saveFileAtomically(file, "new", &error));
    EXPECT_EQ(readAll(file), QByteArray("new"));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
}

TEST(AtomicSave, FailuresAreReportedAndLeaveNoTrace)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("folder")));
    writeFile(dir.filePath(QStringLiteral("plain")), "old");
    struct Case
    {
        const char *name;
        QString target;
    };
    const Case cases[] = {
        {"folder that does not exist", dir.filePath(QStringLiteral("no/such/x.txt"))},
        {"target is a folder", dir.filePath(QStringLiteral("folder"))},
        {"parent is a file", dir.filePath(QStringLiteral("plain/x.txt"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(saveFileAtomically(c.target, "data", &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("plain"))), QByteArray("old"));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("folder"), QStringLiteral("plain")}));
}

#ifdef Q_OS_UNIX
// A file size limit makes the system take only part of the bytes: the save
// must fail instead of leaving a cut-off file behind (works as root too, where
// a write-protected folder does not stop anything).
TEST(AtomicSave, ShortWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.bin"));
    // Less than a write buffer and more: both must fail.
    for (const qsizetype size : {qsizetype(6000), qsizetype(256 * 1024)}) {
        SCOPED_TRACE(size);
        writeFile(file, "old content");
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        QString error;
        const bool ok = saveFileAtomically(file, QByteArray(size, 'x'), &error);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readAll(file), QByteArray("old content"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("big.bin")});
    }
}
#endif
