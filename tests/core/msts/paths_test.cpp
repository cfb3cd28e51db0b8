// SPDX-License-Identifier: GPL-3.0-or-later
// Path and file helpers over the MSTS folder layout: route names, route
// folders, the track database serial, folder statistics and the rolling stock
// of a consist.

#include "core/msts/mstspaths.h"
#include "activity/consists/usedts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Root of the sample installation set at build time; the tests below read its ROUTES and TRAINS
// folders, whose names are in mixed letter case.
const QString samples = QStringLiteral(VELNOR_SAMPLES_DIR);

// Creates the parent folders first, so a test can name a file deep inside a fresh temporary
// folder; a failed ASSERT ends only this helper, not the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Encodes text as UTF-16 little-endian behind the byte-order mark FF FE, each code unit as its low
// byte then its high byte, so 'A' becomes 41 00.
QByteArray utf16le(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

// RouteNameOfPath gives the folder just below the nearest ROUTES folder. ParentFolderName gives
// the folder holding the last part. RemoveFileExt drops only the last extension of the last part,
// so a.dir/file stays whole. Both slash kinds work as separators.
TEST(Paths, NamesOfPaths)
{
    const struct
    {
        const char *path;
        const char *route;
        const char *parent;
        const char *noExt;
    } cases[] = {
        {"C:\\MSTS\\ROUTES\\USA1\\ACTIVITIES\\x.act", "USA1", "ACTIVITIES", "C:\\MSTS\\ROUTES\\USA1\\ACTIVITIES\\x"},
        {"/games/msts/routes/Harbour Branch/PATHS/a.pat", "Harbour Branch", "PATHS", "/games/msts/routes/Harbour Branch/PATHS/a"},
        {"ROUTES\\USA1", "USA1", "ROUTES", "ROUTES\\USA1"},
        // The nearest ROUTES above the path counts.
        {"/x/ROUTES/A/ROUTES/B/c.trk", "B", "B", "/x/ROUTES/A/ROUTES/B/c"},
        // No ROUTES folder above: no route.
        {"D:\\TRAINS\\TRAINSET\\GP38\\GP38.eng", "", "GP38", "D:\\TRAINS\\TRAINSET\\GP38\\GP38"},
        {"/msts/ROUTES", "", "msts", "/msts/ROUTES"},
        {"x.tar.gz", "", "", "x.tar"},
        {"a.dir/file", "", "a.dir", "a.dir/file"},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        const QString path = QLatin1String(c.path);
        EXPECT_EQ(RouteNameOfPath(path), QLatin1String(c.route)) << c.path;
        EXPECT_EQ(ParentFolderName(path), QLatin1String(c.parent)) << c.path;
        EXPECT_EQ(RemoveFileExt(path), QLatin1String(c.noExt)) << c.path;
    }
    EXPECT_EQ(BackslashToUnderscore(QStringLiteral("Velnor\\Mutex\\1")), QStringLiteral("Velnor_Mutex_1"));
    // Each item is followed by one NUL and the whole list by another: a, bc gives the six
    // characters a NUL b c NUL NUL, and an empty list gives a single NUL.
    EXPECT_EQ(MakeNulList({QStringLiteral("a"), QStringLiteral("bc")}), QString::fromUtf16(u"a\0bc\0\0", 6));
    EXPECT_EQ(MakeNulList({}), QString(QChar(0)));
}

// The route name and the ROUTES folder match in any letter case, yet the result carries the folder
// names as they are on disk; no match and no ROUTES folder both give an empty string.
TEST(Paths, FindRouteFolderIgnoresCase)
{
    EXPECT_EQ(FindRouteFolder(samples, QStringLiteral("harbour")), samples + QStringLiteral("/ROUTES/Harbour Branch"));
    EXPECT_EQ(FindRouteFolder(samples, QStringLiteral("LESNAYA")), samples + QStringLiteral("/ROUTES/LESNAYA"));
    EXPECT_EQ(FindRouteFolder(samples, QStringLiteral("nowhere")), QString());

    QTemporaryDir dir;
    EXPECT_EQ(FindRouteFolder(dir.path(), QStringLiteral("harbour")), QString()); // no ROUTES
    // A lower-case routes folder holding a file with an upper-case .TRK extension; asking for
    // OTHER must still give routes/Other.
    writeFile(dir.filePath(QStringLiteral("routes/Other/other.TRK")), "x");
    EXPECT_EQ(FindRouteFolder(dir.path(), QStringLiteral("OTHER")), dir.filePath(QStringLiteral("routes/Other")));
}

// ReadTrackDBSerial returns the number in the Serial entry of a track database, or -1 when that
// entry is missing or not a number, or the file cannot be read.
TEST(Paths, TrackDatabaseSerial)
{
    EXPECT_EQ(ReadTrackDBSerial(samples + QStringLiteral("/ROUTES/LESNAYA/lesnaya.tdb")), 17);
    EXPECT_EQ(ReadTrackDBSerial(samples + QStringLiteral("/ROUTES/Harbour Branch/harbour.tdb")), 4);
    EXPECT_EQ(ReadTrackDBSerial(samples + QStringLiteral("/routes/tutorial route/TUTORIAL.TDB")), 1);

    QTemporaryDir dir;
    // The keywords match in any letter case, with or without blanks around the parentheses, and
    // the serial may exceed 32 bits; x7, a TrackDB without Serial and an empty file all give -1.
    const struct
    {
        const char *text;
        qint64 want;
    } cases[] = {
        {"SIMISA@@@@@@@@@@JINX0T0t______\r\n\r\ntrackdb (\r\n\tserial ( 7 )\r\n\tTrackNodes ( 0 )\r\n)\r\n", 7},
        {"TrackDB(Serial(123456789012))", 123456789012},
        {"TRACKDB ( SERIAL ( x7 ) )", -1},
        {"SIMISA@@@@@@@@@@JINX0T0t______\r\nTrackDB ( TrackNodes ( 0 ) )", -1},
        {"", -1},
    };
    int n = 0;
    for (const auto &c : cases) {
        // As MSTS writes it, without the byte-order mark, and as 8-bit text.
        const QByteArray wide = utf16le(QLatin1String(c.text));
        // Each case is written three times: as UTF-16LE with its byte-order mark, as the same
        // bytes after mid(2) drops the mark, and as plain 8-bit text.
        for (const QByteArray &bytes : {wide, wide.mid(2), QByteArray(c.text)}) {
            // The running counter n gives every written file its own name, t1.tdb up to t15.tdb
            // for the five cases.
            const QString path = dir.filePath(QStringLiteral("t%1.tdb").arg(++n));
            writeFile(path, bytes);
            EXPECT_EQ(ReadTrackDBSerial(path), c.want) << c.text << " in file " << n;
        }
    }
    // Big-endian too.
    QByteArray be("\xFE\xFF", 2);
    // Each character goes after a zero byte, which gives UTF-16 big-endian behind the FE FF mark.
    for (char c : QByteArray("TrackDB ( Serial ( 12 ) )"))
        be.append('\0').append(c);
    writeFile(dir.filePath(QStringLiteral("be.tdb")), be);
    EXPECT_EQ(ReadTrackDBSerial(dir.filePath(QStringLiteral("be.tdb"))), 12);
    // A file that does not exist reads as -1 rather than failing.
    EXPECT_EQ(ReadTrackDBSerial(dir.filePath(QStringLiteral("missing.tdb"))), -1);
}

TEST(Paths, TrackDatabaseSerialOfRealRoutes)
{
    const QString route = QStringLiteral(VELNOR_REALWORLD_DIR "/pgroenbaek__openrails-route-dk24/ROUTES/OR_DK24TEST/DK24TEST.tdb");
    // The real-world files are optional, so the test skips when this route is absent.
    if (!QFileInfo::exists(route))
        GTEST_SKIP() << "no real-world files here";
    EXPECT_EQ(ReadTrackDBSerial(route), 0); // 8-bit text with LF line ends
}

// CountFolderFiles adds to the counters it is given rather than resetting them, which is why they
// start at 100, 1, 2 and 3.
TEST(Paths, CountFolderFilesAddsToTheCounters)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("GP38/GP38.ENG")), "12345");
    writeFile(dir.filePath(QStringLiteral("GP38/box.wag")), "12");
    writeFile(dir.filePath(QStringLiteral("GP38/CABVIEW/gp38.cvf")), "123");
    writeFile(dir.filePath(QStringLiteral("GP38/SOUND/.hidden.Wag")), "1");
    // Five files of 5, 2, 3, 1 and 4 bytes, 15 in all. The subfolders and the hidden file count,
    // and extensions match in any case, so .ENG and .Wag count. The file named eng has no
    // extension, so it adds to the file count only.
    writeFile(dir.filePath(QStringLiteral("GP38/eng")), "1234"); // no extension

    qint64 size = 100, files = 1, eng = 2, wag = 3;
    // The folder was created as GP38 but is named gp38 here, and the expected totals show it is
    // still found.
    CountFolderFiles(dir.filePath(QStringLiteral("gp38")), size, files, eng, wag);
    EXPECT_EQ(size, 100 + 15);
    EXPECT_EQ(files, 1 + 5);
    EXPECT_EQ(eng, 2 + 1);
    EXPECT_EQ(wag, 3 + 2);

    // A missing folder adds nothing to any counter.
    CountFolderFiles(dir.filePath(QStringLiteral("missing")), size, files, eng, wag);
    EXPECT_EQ(files, 6);

    EXPECT_EQ(GetFileSize(dir.filePath(QStringLiteral("gp38/gp38.eng"))), 5);
    // GetFileSize gives -1 both for a folder and for a missing path, while the lower-case
    // gp38/gp38.eng still resolves to the 5-byte file.
    EXPECT_EQ(GetFileSize(dir.filePath(QStringLiteral("GP38"))), -1);
    EXPECT_EQ(GetFileSize(dir.filePath(QStringLiteral("nothing"))), -1);
}

// UsedRollingStockOfConsist reads the engines and wagons a consist names and fills the list,
// resolving each under TRAINS/TRAINSET of the given installation.
TEST(Paths, RollingStockOfASampleConsist)
{
    // The list starts with an unrelated entry; the size check below shows that reading a consist
    // replaces it rather than appending.
    TUsedTSList list{{QStringLiteral("old.eng"), QStringLiteral("OLD"), QStringLiteral("x"), etEng}};
    UsedRollingStockOfConsist(samples + QStringLiteral("/TRAINS/CONSISTS/les_freight_2te10.con"), list, samples);
    const struct
    {
        const char *name;
        const char *dir;
        TElementType type;
    } want[] = {
        {"2te10l.eng", "2TE10L", etEng},
        {"cistern_15.wag", "FREIGHT_RU", etWag},
        {"krytyi_11.wag", "FREIGHT_RU", etWag},
        {"Hopper.wag", "Freight_RU", etWag},
    };
    // Four entries in consist order; the display folder keeps each entry's own spelling, so
    // Freight_RU stands next to FREIGHT_RU.
    ASSERT_EQ(list.size(), qsizetype(std::size(want)));
    for (qsizetype i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].DisplayName, QLatin1String(want[i].name));
        EXPECT_EQ(list[i].DisplayDir, QLatin1String(want[i].dir));
        EXPECT_EQ(list[i].ElType, want[i].type);
    }
    EXPECT_EQ(list[3].FileName, samples + QStringLiteral("/TRAINS/TRAINSET/Freight_RU/Hopper.wag"));
    // ContainsUsedTS matches a whole display name, extension included, in any letter case, so
    // hopper alone is not found.
    EXPECT_TRUE(ContainsUsedTS(list, QStringLiteral("HOPPER.WAG")));
    EXPECT_FALSE(ContainsUsedTS(list, QStringLiteral("hopper")));

    // A missing consist leaves the list alone.
    UsedRollingStockOfConsist(samples + QStringLiteral("/TRAINS/CONSISTS/no_such.con"), list, samples);
    EXPECT_EQ(list.size(), 4);
}

TEST(Paths, RollingStockSkipsBlocksWithoutData)
{
    QTemporaryDir dir;
    const QString con = dir.filePath(QStringLiteral("test.con"));
    // The consist holds four blocks: GP38 with folder GP 38, an Engine without EngineData, a
    // lower-case wagon with single-quoted names, and a second gp38 that repeats the first in
    // another letter case and folder.
    writeFile(con, "SIMISA@@@@@@@@@@JINX0D0t______\r\n\r\n"
                   "Train (\r\n"
                   " TrainCfg ( test\r\n"
                   "  Name ( \"Test\" )\r\n"
                   "  Engine ( UiD ( 0 ) EngineData ( \"GP38\" \"GP 38\" ) )\r\n"
                   "  Engine ( UiD ( 1 ) )\r\n"
                   "  wagon ( UiD ( 2 ) WagonData ( 'box' US_FREIGHT ) )\r\n"
                   "  Engine ( EngineData ( gp38 OTHER ) )\r\n"
                   " )\r\n"
                   ")\r\n");
    TUsedTSList list;
    UsedRollingStockOfConsist(con, list, QStringLiteral("/msts"));
    // Only two entries remain: the block without data is skipped, and the repeated gp38 is dropped
    // as a duplicate, ignoring case, even though its folder differs.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].DisplayName, QStringLiteral("GP38.eng"));
    EXPECT_EQ(list[0].DisplayDir, QStringLiteral("GP 38"));
    EXPECT_EQ(list[1].DisplayName, QStringLiteral("box.wag"));
    // The extension follows the block type, and the path is built from the installation given to
    // the call, /msts here, whether or not that folder exists.
    EXPECT_EQ(list[1].FileName, QStringLiteral("/msts/TRAINS/TRAINSET/US_FREIGHT/box.wag"));
}

// Runs every real-world consist through the reader and checks each entry: an extension matching
// its type, no stray double quote, and no two names equal when case is ignored.
TEST(Paths, RollingStockOfRealConsists)
{
    QDirIterator it(QStringLiteral(VELNOR_REALWORLD_DIR), {QStringLiteral("*.con")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int consists = 0, withStock = 0;
    while (it.hasNext()) {
        const QString con = it.next();
        TUsedTSList list;
        UsedRollingStockOfConsist(con, list, QStringLiteral("/msts"));
        ++consists;
        withStock += list.isEmpty() ? 0 : 1;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const TUsedTSData &d = list[i];
            EXPECT_TRUE(d.DisplayName.endsWith(d.ElType == etEng ? QLatin1String(".eng") : QLatin1String(".wag")))
                << con.toStdString();
            EXPECT_FALSE(d.DisplayName.contains(u'"')) << con.toStdString();
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_NE(list[j].DisplayName.compare(d.DisplayName, Qt::CaseInsensitive), 0) << con.toStdString();
        }
    }
    if (consists == 0)
        GTEST_SKIP() << "no real-world consists here";
    // More than nine tenths of the consists must yield stock, using integer division: for 25
    // consists, 25*9/10 is 22, so at least 23 need entries.
    EXPECT_GT(withStock, consists * 9 / 10) << withStock << " of " << consists;
}

// InstallationOfFile finds the installation folder above a file, giving empty for none and for a
// relative name; InstallationForFile picks the folder to use, given the configured one.
TEST(Paths, InstallationOfAFileGivenFromOutside)
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    const QString configured = root + QStringLiteral("/MSTS");
    const QString other = root + QStringLiteral("/Other MSTS");
    const QString act = QStringLiteral("/ROUTES/R1/ACTIVITIES/a.act");
    writeFile(configured + act, "SIMISA@@@@@@@@@@JINX0a0t______\r\n");
    writeFile(other + act, "x");
    writeFile(other + QStringLiteral("/trains/trainset/GP38/GP38.eng"), "x");
    // The configured and the other installation each hold ROUTES/R1/ACTIVITIES/a.act, while the
    // downloaded file lies in neither.
    writeFile(root + QStringLiteral("/Downloads/pack.apk"), "x");

    const struct
    {
        const char *name;
        QString configured;
        QString file;
        QString own;    // InstallationOfFile
        QString chosen; // InstallationForFile
    } cases[] = {
        {"inside the configured one", configured, configured + act, configured, configured},
        {"in another installation", configured, other + act, other, other},
        {"below TRAINS, any case", configured,
         other + QStringLiteral("/trains/trainset/GP38/GP38.eng"), other, other},
        {"nothing configured", QString(), other + act, other, other},
        {"no installation around it", configured, root + QStringLiteral("/Downloads/pack.apk"),
         QString(), configured},
        {"a configured folder inside the file's installation", configured + QStringLiteral("/ROUTES"),
         configured + act, configured, configured + QStringLiteral("/ROUTES")},
        {"a relative name", configured, QStringLiteral("pack.apk"), QString(), configured},
    };
    // Per the cases, the configured folder is kept when the file lies inside it or the file has no
    // installation of its own; otherwise the file's own installation wins.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InstallationOfFile(c.file), c.own);
        EXPECT_EQ(InstallationForFile(c.configured, c.file), c.chosen);
    }
}

// Only ROUTES/<route>/ACTIVITIES/*.act of the installation itself counts, in
// any letter case, its real path compared.
TEST(Paths, ActivityOfInstallation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString msts = dir.filePath(QStringLiteral("msts"));
    const QString other = dir.filePath(QStringLiteral("other"));
    const QByteArray act = "act";
    writeFile(msts + QStringLiteral("/Routes/Lesnaya/Activities/a.act"), act);
    writeFile(msts + QStringLiteral("/Routes/Lesnaya/x.act"), act);
    writeFile(msts + QStringLiteral("/Routes/Lesnaya/Activities/sub/b.act"), act);
    writeFile(msts + QStringLiteral("/Routes/Lesnaya/Activities/a.txt"), act);
    writeFile(other + QStringLiteral("/ROUTES/R/ACTIVITIES/o.act"), act);
    writeFile(dir.filePath(QStringLiteral("elsewhere/outside.act")), act);
    struct Case
    {
        const char *name;
        QString activity;
        QString installation;
        bool ok;
    };
    const Case cases[] = {
        {"its own", msts + QStringLiteral("/Routes/Lesnaya/Activities/a.act"), msts, true},
        {"other letter case", msts + QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/A.ACT"), msts, true},
        {"outside folder", dir.filePath(QStringLiteral("elsewhere/outside.act")), msts, false},
        {"not in ACTIVITIES", msts + QStringLiteral("/Routes/Lesnaya/x.act"), msts, false},
        {"below ACTIVITIES", msts + QStringLiteral("/Routes/Lesnaya/Activities/sub/b.act"), msts, false},
        {"not .act", msts + QStringLiteral("/Routes/Lesnaya/Activities/a.txt"), msts, false},
        {"another installation", other + QStringLiteral("/ROUTES/R/ACTIVITIES/o.act"), msts, false},
        {"that installation's own", other + QStringLiteral("/ROUTES/R/ACTIVITIES/o.act"), other, true},
        {"missing", msts + QStringLiteral("/Routes/Lesnaya/Activities/none.act"), msts, false},
        {"no installation", msts + QStringLiteral("/Routes/Lesnaya/Activities/a.act"), QString(), false},
    };
    // Letter case is matched against the real files, so an upper-case spelling of an existing path
    // is accepted; a missing activity and an empty installation both fail.
    for (const Case &c : cases)
        EXPECT_EQ(IsActivityOfInstallation(c.activity, c.installation), c.ok) << c.name;
#ifdef Q_OS_UNIX
    // The installation reached through a link is itself; a link in
    // ACTIVITIES leading elsewhere is not its activity.
    const QString link = dir.filePath(QStringLiteral("mstslink"));
    // mstslink points at the msts folder, and the activity counts whether the activity, the
    // installation or both are named through the link, in any case.
    ASSERT_TRUE(QFile::link(msts, link));
    EXPECT_TRUE(IsActivityOfInstallation(link + QStringLiteral("/routes/lesnaya/activities/a.act"), link));
    EXPECT_TRUE(IsActivityOfInstallation(msts + QStringLiteral("/Routes/Lesnaya/Activities/a.act"), link));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere/outside.act")),
                            msts + QStringLiteral("/Routes/Lesnaya/Activities/l.act")));
    // l.act sits in ACTIVITIES but links to a file outside, and since the real path decides, it is
    // rejected.
    EXPECT_FALSE(IsActivityOfInstallation(msts + QStringLiteral("/Routes/Lesnaya/Activities/l.act"), msts));
#endif
}
