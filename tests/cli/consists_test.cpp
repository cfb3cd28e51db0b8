// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli consists, used-stock and unused-consists --move: the documented
// keys, the figures left out without statistics, the exit codes, and the move
// folder kept in the settings file for the next run.

#include "clitest.h"
#include "support/tempinstallation.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace {

// Output that is not a JSON array yields an empty array.
QJsonArray jsonArray(const CliResult &r)
{
    return QJsonDocument::fromJson(r.out).array();
}

} // namespace

using ConsistsCli = CliTest;

TEST_F(ConsistsCli, ListAndUsedStock)
{
    // Passed straight to cli.run, rather than through CliTest::run, so the options follow the
    // command.
    const QStringList common{QStringLiteral("--ini"), cli.iniFile(), QStringLiteral("--msts"),
                             QStringLiteral(VELNOR_SAMPLES_DIR)};

    CliResult r = cli.run(QStringList{QStringLiteral("consists"), QStringLiteral("--json"),
                                      QStringLiteral("--no-stats")} + common);
    // Exit 1 as soon as a listed consist is broken.
    EXPECT_EQ(r.code, 1) << r.err.toStdString(); // two consists are broken
    QJsonArray rows = jsonArray(r);
    ASSERT_EQ(rows.size(), 11);
    // Row 4 is the broken consist; it keeps its size, but its figures are null.
    const QJsonObject broken = rows.at(4).toObject();
    EXPECT_EQ(broken.value(QStringLiteral("FileName")).toString(), QStringLiteral("les_broken.con"));
    EXPECT_TRUE(broken.value(QStringLiteral("Broken")).toBool());
    EXPECT_EQ(broken.value(QStringLiteral("Size")).toInt(), 646);
    for (const char *key : {"Count", "Length", "Mass", "Axles", "Scheme"})
        EXPECT_TRUE(broken.value(QLatin1String(key)).isNull()) << key;

    r = cli.run(QStringList{QStringLiteral("consists"), QStringLiteral("--broken")} + common);
    EXPECT_EQ(r.code, 1);
    // The text listing is tab-separated, numbered from 1, and the last field marks the consist
    // broken.
    EXPECT_EQ(QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("1\tles_broken.con\t0.6\t\t0.00\t0.00\t\t\tbroken"),
                           QStringLiteral("2\tles_missing_stock.con\t1.1\t1\t21.70\t129.00\t12\t8\tbroken")}));

    r = cli.run(QStringList{QStringLiteral("used-stock"), QStringLiteral("--json"),
                            QStringLiteral("les_missing_stock")} + common);
    // Exit 1 because a named stock file does not exist.
    EXPECT_EQ(r.code, 1); // names rolling stock that is not there
    rows = jsonArray(r);
    ASSERT_EQ(rows.size(), 4); // pv_kupe is named twice, listed once
    const QJsonObject vl10 = rows.at(1).toObject();
    // Each row has five keys; the missing vl10.eng keeps its kind, with exists set to false.
    EXPECT_EQ(vl10.keys().size(), 5);
    EXPECT_EQ(vl10.value(QStringLiteral("DisplayName")).toString(), QStringLiteral("vl10.eng"));
    EXPECT_EQ(vl10.value(QStringLiteral("DisplayDir")).toString(), QStringLiteral("VL10"));
    EXPECT_EQ(vl10.value(QStringLiteral("ElType")).toString(), QStringLiteral("etEng"));
    EXPECT_FALSE(vl10.value(QStringLiteral("exists")).toBool());
    EXPECT_EQ(rows.at(2).toObject().value(QStringLiteral("ElType")).toString(),
              QStringLiteral("etWag"));
}

TEST_F(ConsistsCli, MoveUnusedKeepsClashesAndRemembersTheFolder)
{
    TempInstallation msts;
    const QString target = msts.dir().filePath(QStringLiteral("unused"));
    const QStringList common{QStringLiteral("--json"), QStringLiteral("--ini"), cli.iniFile(),
                             QStringLiteral("--msts"), msts.path()};
    const QStringList move{QStringLiteral("unused-consists"), QStringLiteral("--move"), target};

    // Without --yes (and no terminal) the question is answered no.
    CliResult r = cli.run(move + common);
    // Answering no moves nothing and exits 1: les_empty_run.con is still in place.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(QDir(msts.filePath(QStringLiteral("TRAINS/CONSISTS")))
                    .exists(QStringLiteral("les_empty_run.con")));

    // A file with the name of one unused consist already sits in the target, holding "theirs".
    QDir().mkpath(target);
    QFile clash(target + QStringLiteral("/hb_unused_fish.con"));
    ASSERT_TRUE(clash.open(QIODevice::WriteOnly));
    clash.write("theirs");
    clash.close();
    r = cli.run(move + common + QStringList{QStringLiteral("--yes")});
    // Exit 1 because one consist was kept on the clash. The other one moves, and the clashing file
    // keeps its bytes.
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o.value(QStringLiteral("target")).toString(), target);
    ASSERT_EQ(o.value(QStringLiteral("moved")).toArray().size(), 1);
    ASSERT_EQ(o.value(QStringLiteral("kept")).toArray().size(), 1);
    EXPECT_TRUE(o.value(QStringLiteral("kept")).toArray().at(0).toString().endsWith(
        QStringLiteral("/hb_unused_fish.con")));
    ASSERT_TRUE(clash.open(QIODevice::ReadOnly));
    EXPECT_EQ(clash.readAll(), QByteArray("theirs"));
    clash.close();

    QFile ini(cli.iniFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The key is matched case-insensitively, since only its value matters.
    EXPECT_TRUE(QString::fromUtf8(ini.readAll())
                    .contains(QStringLiteral("unusedconsdir=") + target, Qt::CaseInsensitive));

    // Once the clash is gone, everything moves: exit 0.
    ASSERT_TRUE(QFile::remove(target + QStringLiteral("/hb_unused_fish.con")));
    // Only the consist kept earlier is left to move, so exactly one moves now.
    r = cli.run(move + common + QStringList{QStringLiteral("--yes")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o.value(QStringLiteral("moved")).toArray().size(), 1);
    EXPECT_TRUE(o.value(QStringLiteral("kept")).toArray().isEmpty());
}

#ifdef Q_OS_LINUX
// Moving onto another file system that is full: the copies fail, so every
// consist stays where it was, whole, no empty copy is left, the reason is the
// system's and the exit code says so. Needs root to mount a small tmpfs.
TEST_F(ConsistsCli, MoveOntoAFullFileSystemKeepsEverything)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting the small full file system needs root";
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    const QByteArray mnt = QFile::encodeName(mountPoint.path());
    // 200k is small enough for the filler below to use up quickly.
    if (::mount("tmpfs", mnt.constData(), "tmpfs", 0, "size=200k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    // The guard unmounts on every way out of the test, including failed ASSERTs; MNT_DETACH
    // detaches even while the mount is still in use.
    struct Unmount
    {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{mnt};

    const QString target = mountPoint.path() + QStringLiteral("/unused");
    ASSERT_TRUE(QDir().mkpath(target));
    {
        QFile filler(mountPoint.path() + QStringLiteral("/filler"));
        // Unbuffered makes each write reach the file system at once, so the loop stops on the
        // first short write, when the tmpfs is full.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }

    TempInstallation msts;
    const QString consists = msts.filePath(QStringLiteral("TRAINS/CONSISTS"));
    // The contents of every consist before the move, to check that they come back byte for byte.
    QHash<QString, QByteArray> before;
    for (const QString &name : QDir(consists).entryList(QDir::Files)) {
        QFile f(consists + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        before.insert(name, f.readAll());
    }
    const CliResult r = cli.run({QStringLiteral("unused-consists"), QStringLiteral("--move"), target,
                                 QStringLiteral("--yes"), QStringLiteral("--json"),
                                 QStringLiteral("--lang"), QStringLiteral("en"),
                                 QStringLiteral("--ini"), cli.iniFile(), QStringLiteral("--msts"),
                                 msts.path()});
    // Exit 1 with nothing moved and both unused consists kept.
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_TRUE(o.value(QStringLiteral("moved")).toArray().isEmpty()) << r.out.toStdString();
    EXPECT_EQ(o.value(QStringLiteral("kept")).toArray().size(), 2) << r.out.toStdString();
    // stderr must carry the system's text for a full device.
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(qt_error_string(ENOSPC))) << r.err.toStdString();
    // The target is left empty: no partial or empty copy remains.
    EXPECT_TRUE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QFile f(consists + u'/' + it.key());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << it.key().toStdString();
        EXPECT_EQ(f.readAll(), it.value()) << it.key().toStdString();
    }
}
#endif
