// SPDX-License-Identifier: GPL-3.0-or-later
// The case-insensitive path resolver: lookups, where writes go, and when its
// folder listings are trusted.

#include "core/platform/filemove.h"
#include "core/platform/pathresolver.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#endif

namespace {

class Resolver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path();
        for (const char *f : {"Routes/Sample/PATHS/Foo.pat", "TRAINS/trainset/GP38/gp38.ENG",
                              "both/a.txt", "both/A.txt"})
            touch(root + u'/' + QLatin1String(f));
        invalidatePathCache();
    }
    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    // Sets a folder's modification time to long ago, as a folder that nobody
    // changed recently has (only such listings are kept).
#ifdef Q_OS_UNIX
    void age(const QString &dir)
    {
        setTime(dir, longAgo);
    }
    static void setTime(const QString &dir, qint64 secs)
    {
        const timeval times[2] = {{time_t(secs), 0}, {time_t(secs), 0}};
        ASSERT_EQ(utimes(QFile::encodeName(dir).constData(), times), 0);
    }
#endif
    const qint64 longAgo = QDateTime::currentSecsSinceEpoch() - 3600;
    QTemporaryDir tmp;
    QString root;
};

} // namespace

TEST_F(Resolver, FindsPathsInAnyLetterCase)
{
    struct Case
    {
        const char *asked;
        const char *onDisk; // nullptr: does not exist
        bool isFile;
    };
    const Case cases[] = {
        {"Routes/Sample/PATHS/Foo.pat", "Routes/Sample/PATHS/Foo.pat", true},
        {"ROUTES/sample/Paths/FOO.PAT", "Routes/Sample/PATHS/Foo.pat", true},
        {"trains/TRAINSET/gp38/GP38.eng", "TRAINS/trainset/GP38/gp38.ENG", true},
        {"trains/./TRAINSET//gp38/", "TRAINS/trainset/GP38", false},
        {"TRAINS/trainset/GP38/gp38.ENG/x", nullptr, false},
        {"routes/sample/paths/bar.pat", nullptr, false},
        {"routes/other/paths/foo.pat", nullptr, false},
        // Two spellings on disk: the exact one wins, else the first in order.
        {"both/a.txt", "both/a.txt", true},
        {"both/A.txt", "both/A.txt", true},
        {"BOTH/a.TXT", "both/A.txt", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        const QString asked = root + u'/' + QLatin1String(c.asked);
        const QString want = c.onDisk ? root + u'/' + QLatin1String(c.onDisk) : QString();
        EXPECT_EQ(resolvePath(asked), want);
        EXPECT_EQ(fileExists(asked), c.onDisk && c.isFile);
        EXPECT_EQ(dirExists(asked), c.onDisk && !c.isFile);
    }

    // Relative paths stay relative.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(root);
    EXPECT_EQ(resolvePath(QStringLiteral("routes/SAMPLE")), QStringLiteral("Routes/Sample"));
    QDir::setCurrent(cwd);
}

// A folder of many names, some differing only in case: each is found from
// any spelling, the exact one or else the first in order.
TEST_F(Resolver, ManyNamesInOneFolder)
{
    const QString dir = root + QStringLiteral("/many");
    for (int i = 0; i < 300; ++i)
        touch(dir + QStringLiteral("/Car%1.WAG").arg(i));
    touch(dir + QStringLiteral("/car7.wag"));
    for (int i = 0; i < 300; ++i) {
        const QString want = i == 7 ? QStringLiteral("/Car7.WAG") : QStringLiteral("/Car%1.WAG").arg(i);
        EXPECT_EQ(resolvePath(dir + QStringLiteral("/CAR%1.wag").arg(i)), dir + want) << i;
    }
    EXPECT_EQ(resolvePath(dir + QStringLiteral("/car7.wag")), dir + QStringLiteral("/car7.wag"));
    EXPECT_TRUE(resolvePath(dir + QStringLiteral("/car300.wag")).isEmpty());
}

TEST_F(Resolver, WritesUseTheExistingSpelling)
{
    struct Case
    {
        const char *asked;
        const char *target;
    };
    const Case cases[] = {
        {"routes/sample/paths/new.pat", "Routes/Sample/PATHS/new.pat"},
        {"ROUTES/SAMPLE/paths/FOO.PAT", "Routes/Sample/PATHS/Foo.pat"}, // overwritten, not twinned
        {"routes/New/Sub/x.pat", "Routes/New/Sub/x.pat"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pathForWriting(root + u'/' + QLatin1String(c.asked)),
                  root + u'/' + QLatin1String(c.target))
            << c.asked;

    EXPECT_EQ(makePath(root + QStringLiteral("/ROUTES/sample/SERVICES")),
              root + QStringLiteral("/Routes/Sample/SERVICES"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Routes/Sample/SERVICES")).isDir());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/ROUTES")));
    // Made folders are found at once, in any case.
    EXPECT_TRUE(dirExists(root + QStringLiteral("/routes/sample/services")));
    // A file in the way is no folder.
    EXPECT_EQ(makePath(root + QStringLiteral("/both/a.txt/sub")), QString());
}

#ifdef Q_OS_UNIX
TEST_F(Resolver, ListingCache)
{
    const QString dir = root + QStringLiteral("/cache");
    touch(dir + QStringLiteral("/First.txt"));
    age(dir);
    EXPECT_TRUE(fileExists(dir + QStringLiteral("/first.TXT"))); // listed and kept

    // A change that moves the folder's time shows at once.
    touch(dir + QStringLiteral("/Second.txt"));
    EXPECT_TRUE(fileExists(dir + QStringLiteral("/SECOND.txt")));

    // A change that leaves the time as it was (same clock tick) hides behind
    // the kept listing until the folder is invalidated.
    age(dir);
    EXPECT_TRUE(fileExists(dir + QStringLiteral("/second.txt")));
    touch(dir + QStringLiteral("/Third.txt"));
    age(dir);
    EXPECT_FALSE(fileExists(dir + QStringLiteral("/third.txt")));
    EXPECT_TRUE(fileExists(dir + QStringLiteral("/Third.txt"))); // exact paths never wait
    invalidatePathCache(root + QStringLiteral("/CACHE"));
    EXPECT_TRUE(fileExists(dir + QStringLiteral("/third.txt")));

    // A folder changed moments ago is not kept, however its time stands.
    const QString fresh = root + QStringLiteral("/fresh");
    touch(fresh + QStringLiteral("/One.txt"));
    const qint64 recent = QDateTime::currentSecsSinceEpoch() - 1;
    setTime(fresh, recent);
    EXPECT_TRUE(fileExists(fresh + QStringLiteral("/one.txt")));
    touch(fresh + QStringLiteral("/Two.txt"));
    setTime(fresh, recent);
    EXPECT_TRUE(fileExists(fresh + QStringLiteral("/two.txt")));
}
#endif

#ifdef Q_OS_UNIX
TEST_F(Resolver, OwnRenamesEditTheListing)
{
    const QString dir = root + QStringLiteral("/many");
    const int count = 300;
    for (int i = 0; i < count; ++i)
        touch(dir + QStringLiteral("/Car%1.con").arg(i));
    touch(dir + QStringLiteral("/twin.con"));
    touch(dir + QStringLiteral("/TWIN.con"));
    age(dir);
    const quint64 listed = pathCacheListings();

    // Renaming every file away and back lists the folder once; every lookup
    // sees each rename at once, in any letter case.
    for (const bool away : {true, false}) {
        for (int i = 0; i < count; ++i) {
            const QString name = dir + QStringLiteral("/Car%1.con").arg(i);
            const QString from = away ? name : name + QStringLiteral(".abk");
            const QString to = away ? name + QStringLiteral(".abk") : name;
            ASSERT_TRUE(moveFileNoReplace(from, to).ok()) << i;
            EXPECT_FALSE(fileExists(dir + QStringLiteral("/CAR%1.CON").arg(i) +
                                    (away ? QString() : QStringLiteral(".abk"))));
            EXPECT_EQ(resolvePath(dir + QStringLiteral("/car%1.con").arg(i) +
                                  (away ? QStringLiteral(".ABK") : QString())),
                      to);
        }
    }
    // Names that differ in case only: the other one is found once one goes.
    EXPECT_EQ(resolvePath(dir + QStringLiteral("/Twin.con")), dir + QStringLiteral("/TWIN.con"));
    ASSERT_TRUE(moveFileNoReplace(dir + QStringLiteral("/TWIN.con"), root + QStringLiteral("/TWIN.con")).ok());
    EXPECT_EQ(resolvePath(dir + QStringLiteral("/Twin.con")), dir + QStringLiteral("/twin.con"));
    EXPECT_EQ(moveFileNoReplace(dir + QStringLiteral("/Car1.con"), dir + QStringLiteral("/car2.CON")).status,
              FileMoveResult::TargetExists);
    EXPECT_LE(pathCacheListings() - listed, 2u);

    // Another program's file that came within the clock tick of our last
    // rename (the folder's time left as ours) hides only until the folder has
    // been quiet long enough: then it is listed again.
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0);
    touch(dir + QStringLiteral("/Other.con"));
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dir).constData(), times, 0), 0);
    EXPECT_FALSE(fileExists(dir + QStringLiteral("/other.con")));
    QThread::msleep(3100);
    EXPECT_TRUE(fileExists(dir + QStringLiteral("/other.con")));
}
#endif

#ifdef Q_OS_UNIX
// The one rule for changing files: the real path decides; a final link counts
// where it lies for removing or renaming and where it leads for writing.
TEST_F(Resolver, InsideJudgesRealPaths)
{
    const QString msts = root + QStringLiteral("/Routes");
    touch(root + QStringLiteral("/out/victim.txt"));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/out/victim.txt"), msts + QStringLiteral("/fileout")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/out/none.txt"), msts + QStringLiteral("/dangling")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/out"), msts + QStringLiteral("/dirout")));
    ASSERT_TRUE(QFile::link(msts + QStringLiteral("/Sample/PATHS/Foo.pat"), msts + QStringLiteral("/filein")));
    ASSERT_TRUE(QFile::link(msts, root + QStringLiteral("/mstslink")));
    invalidatePathCache();
    struct Case
    {
        const char *path;
        const char *root;
        bool entry, content;
    };
    const Case cases[] = {
        {"Routes/Sample/PATHS/Foo.pat", "Routes", true, true},
        {"routes/sample/paths/FOO.PAT", "ROUTES", true, true},       // letter case looked up
        {"Routes/Sample/PATHS/new/deep.pat", "Routes", true, true},  // not there yet
        {"Routes/fileout", "Routes", true, false},
        {"Routes/dangling", "Routes", true, false},
        {"Routes/dirout/victim.txt", "Routes", false, false},
        {"Routes/dirout/new/made.txt", "Routes", false, false},
        {"Routes/filein", "Routes", true, true},
        {"mstslink/Sample/PATHS/Foo.pat", "mstslink", true, true},  // the root through a link
        {"Routes/Sample/PATHS/Foo.pat", "mstslink", true, true},
        {"Routes", "Routes", false, false},                         // a folder is not inside itself
        {"Routes/Sample/PATHS/Foo.pat", "Routes/Sample/PATHS/Foo.pat", true, true}, // a named file is
        {"Routes/../out/victim.txt", "Routes", false, false},
        {"out/victim.txt", "missing", false, false},
    };
    for (const Case &c : cases) {
        const QString path = root + u'/' + QLatin1String(c.path);
        const QString in = root + u'/' + QLatin1String(c.root);
        EXPECT_EQ(isInside(path, in, PathUse::Entry), c.entry) << c.path << " in " << c.root;
        EXPECT_EQ(isInside(path, in, PathUse::Content), c.content) << c.path << " in " << c.root;
    }
    EXPECT_TRUE(isInside(root + QStringLiteral("/anything"), QString(), PathUse::Content));
}
#endif

TEST(MstsPaths, Boundary)
{
    EXPECT_EQ(fromMstsPath(QStringLiteral("TRAINS\\CONSISTS\\a.con")),
              QStringLiteral("TRAINS/CONSISTS/a.con"));
    EXPECT_EQ(toMstsPath(QStringLiteral("TRAINS/CONSISTS/a.con")),
              QStringLiteral("TRAINS\\CONSISTS\\a.con"));
    EXPECT_EQ(joinMstsPath(QStringLiteral("/msts/"), QStringLiteral("\\ROUTES\\x")),
              QStringLiteral("/msts/ROUTES/x"));
    EXPECT_EQ(joinMstsPath(QStringLiteral("/msts"), QString()), QStringLiteral("/msts"));
}
