// SPDX-License-Identifier: GPL-3.0-or-later
// The backups' rules without windows: names from masks, depth schemes, the
// comment file, the argument lists of both archivers, and runs through a
// stand-in archiver and the real 7-Zip.

#include "standinarchiver.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "operations/backup/backupplan.h"
#include "operations/backup/backuprun.h"
#include "text/textcodec.h"

#include <QDateTime>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Shared timestamp of 9:30:05 and 7 ms on 22 October 2011, so masks give hours "09", seconds "05"
// and milliseconds "07", and date folders are named "2011.10.22".
const QDateTime evening(QDate(2011, 10, 22), QTime(9, 30, 5, 7));

TEST(BackupPlan, NamesFromMasks)
{
    struct Case
    {
        QString mask, dispName, expected;
    } cases[] = {
        {QStringLiteral("%actdn% %yyyy%.%MM%.%dd%  %hh%.%mm%.%ss%"), QStringLiteral("Evening freight"),
         QStringLiteral("Evening freight 2011.10.22  09.30.05")},
        {QStringLiteral("%actdn%"), QStringLiteral("\"Quoted: now?\""), QStringLiteral("Quoted  now ")},
        {QStringLiteral("%actdn%"), QStringLiteral("'single'"), QStringLiteral("single")},
        {QStringLiteral("a\\b/c:d*e?f\"g<h>i|j"), QString(), QStringLiteral("a b c d e f g h i j")},
        {QStringLiteral("%MM%-%mm%-%ms%"), QString(), QStringLiteral("10-30-07")},
        {QStringLiteral("%actfn%@%route%"), QString(), QStringLiteral("les_complete@LESNAYA")},
        {QStringLiteral("fixed"), QStringLiteral("x"), QStringLiteral("fixed")},
    };
    // A failing case prints its mask so the row can be found.
    for (const Case &c : cases)
        EXPECT_EQ(BackupPlan::activityArchiveName(c.mask, evening, QStringLiteral("les_complete.act"),
                                                  c.dispName, QStringLiteral("LESNAYA")),
                  c.expected)
            << c.mask.toStdString();
    // Milliseconds have no fixed width: 123 ms gives "123" where 7 ms above gave "07". The colon
    // and slash of the trainset name become spaces, hence "ТЭП70  0001 2".
    const QDateTime late(QDate(2012, 3, 7), QTime(23, 59, 59, 123));
    EXPECT_EQ(BackupPlan::trainsetArchiveName(QStringLiteral("%tsdir% %tsname% %yyyy%%ms%"), late,
                                              QStringLiteral("TEP70"), QStringLiteral("ТЭП70: 0001/2")),
              QStringLiteral("TEP70 ТЭП70  0001 2 2012123"));
}

// Depth picks the folder layout below the base. For activities, 1 is the date, 2 the route, and 3
// the route then the activity name without extension. For trainsets, 2 is the trainset folder, 3
// the date then the folder, and 4 the folder then the date. Depth 0, and the first depth past each
// list (4 and 5), give the base itself.
TEST(BackupPlan, DepthSchemes)
{
    const QString base = QStringLiteral("/b");
    const QString act = QStringLiteral("les_complete.act");
    const QString route = QStringLiteral("LESNAYA");
    const QStringList activity = {QStringLiteral("/b"), QStringLiteral("/b/2011.10.22"),
                                  QStringLiteral("/b/LESNAYA"), QStringLiteral("/b/LESNAYA/les_complete"),
                                  QStringLiteral("/b")};
    for (int depth = 0; depth < activity.size(); ++depth)
        EXPECT_EQ(BackupPlan::activityTargetDir(base, depth, evening, route, act), activity.at(depth))
            << depth;
    const QStringList trainset = {QStringLiteral("/b"), QStringLiteral("/b/2011.10.22"),
                                  QStringLiteral("/b/TEP70"), QStringLiteral("/b/2011.10.22/TEP70"),
                                  QStringLiteral("/b/TEP70/2011.10.22"), QStringLiteral("/b")};
    for (int depth = 0; depth < trainset.size(); ++depth)
        EXPECT_EQ(BackupPlan::trainsetTargetDir(base, depth, evening, QStringLiteral("TEP70")),
                  trainset.at(depth))
            << depth;
}

TEST(BackupPlan, ActivityFilesComeFirstAndAgainRelativeToTheInstallation)
{
    // The store is sized once, before pointers into it are taken, so the pointers collected in
    // elements stay valid.
    std::vector<TElementInfo> store(5);
    const QString msts = QStringLiteral("/msts");
    const std::pair<TElementType, QString> items[] = {
        {etActivity, QStringLiteral("/msts/ROUTES/R/ACTIVITIES/a.act")},
        {etEng, QStringLiteral("/msts/TRAINS/TRAINSET/X/x.eng")},
        {etConsist, QStringLiteral("/msts/TRAINS/CONSISTS/c.con")},
        {etConsist, QString()}, // a static consist has no file
        {etPath, QStringLiteral("/msts/ROUTES/R/PATHS/p.pat")},
    };
    QList<TElementInfo *> elements;
    for (size_t i = 0; i < store.size(); ++i) {
        store[i].ElType = items[i].first;
        store[i].FileName = items[i].second;
        store[i].Static = items[i].second.isEmpty();
        elements << &store[i];
    }
    // The activity file comes first, built from the route and file name, and then again from its
    // own element. The engine, and the static consist without a file, are left out, and every path
    // is made relative to /msts.
    EXPECT_EQ(BackupPlan::activityFiles(msts, QStringLiteral("R"), QStringLiteral("a.act"), elements),
              (QStringList{QStringLiteral("ROUTES/R/ACTIVITIES/a.act"),
                           QStringLiteral("ROUTES/R/ACTIVITIES/a.act"),
                           QStringLiteral("TRAINS/CONSISTS/c.con"), QStringLiteral("ROUTES/R/PATHS/p.pat")}));
}

TEST(Archiver, RarCommentFile)
{
    // Comment text is written in the ANSI code page, so the page is fixed to windows-1251 to pin
    // the expected bytes.
    ASSERT_TRUE(SetAnsiCodePageName(QStringLiteral("windows-1251")));
    // No extraction path and no text give an empty file, not empty sections.
    EXPECT_EQ(TArchiver::rarCommentFile(QString(), QString()), QByteArray());
    EXPECT_EQ(TArchiver::rarCommentFile(QStringLiteral("C:\\X"), QString()), QByteArray("Path=C:\\X\r\n"));
    // The text becomes a Text block in braces, each input line on its own CR LF line. The Path
    // line appears only when a path is given.
    EXPECT_EQ(TArchiver::rarCommentFile(QString(), QStringLiteral("Два\nlines")),
              QByteArray("Text\r\n{\r\n\xC4\xE2\xE0\r\nlines\r\n}\r\n"));
}

TEST(Archiver, ArgumentLists)
{
    TArchiver::Job job;
    job.targetDir = QStringLiteral("/b/R");
    job.name = QStringLiteral("n  1");
    job.files = {QStringLiteral("ROUTES/R/ACTIVITIES/a b.act"), QStringLiteral("TRAINS/CONSISTS/c.con")};
    job.sfx = true;
    // RAR gets its fixed switches, the comment file after -z, and a bare -sfx. The archive is the
    // target folder, plus the name as given with its double space kept, plus ".rar". Each file
    // stays one argument despite its space.
    EXPECT_EQ(TArchiver(TArchiver::Rar, QStringLiteral("rar")).arguments(job, QStringLiteral("/p/comment.tmp")),
              QStringList({QStringLiteral("a"), QStringLiteral("-k"), QStringLiteral("-md4096"),
                           QStringLiteral("-m5"), QStringLiteral("-r"), QStringLiteral("-rr5p"),
                           QStringLiteral("-t"), QStringLiteral("-z/p/comment.tmp"), QStringLiteral("-sfx"),
                           QStringLiteral("/b/R/n  1.rar"), QStringLiteral("ROUTES/R/ACTIVITIES/a b.act"),
                           QStringLiteral("TRAINS/CONSISTS/c.con")}));
    // Without a self-extracting module the SFX wish is dropped, and said so.
    const TArchiver plain(TArchiver::SevenZip, QStringLiteral("7z"));
    // Built without a module path, the 7-Zip archiver cannot self-extract, so its arguments leave
    // out -sfx. With an empty comment path they also leave out any comment file.
    EXPECT_FALSE(plain.canSelfExtract());
    EXPECT_EQ(plain.arguments(job, QString()),
              QStringList({QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mx=9"),
                           QStringLiteral("-r"), QStringLiteral("/b/R/n  1.7z"),
                           QStringLiteral("ROUTES/R/ACTIVITIES/a b.act"), QStringLiteral("TRAINS/CONSISTS/c.con")}));
    const TArchiver sfx(TArchiver::SevenZip, QStringLiteral("7z"), QStringLiteral("/l/7z.sfx"));
    // With a module, 7-Zip takes the module path joined to -sfx. The comment file goes last, as
    // one more file to pack rather than as a switch.
    EXPECT_TRUE(sfx.arguments(job, QStringLiteral("/t/comment.txt")).contains(QStringLiteral("-sfx/l/7z.sfx")));
    EXPECT_EQ(sfx.arguments(job, QStringLiteral("/t/comment.txt")).last(), QStringLiteral("/t/comment.txt"));
}

TEST(Archiver, FindsRarInItsFolderElse7ZipOnPath)
{
    StandInArchiver rar(QStringLiteral("rar"));
    // The folder given to find holds a program named rar, so RAR is chosen with that program's
    // full path.
    EXPECT_EQ(TArchiver::find(rar.dir()).kind(), TArchiver::Rar);
    EXPECT_EQ(TArchiver::find(rar.dir()).program(), rar.program(QStringLiteral("rar")));

    StandInArchiver seven(QStringLiteral("7za"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", seven.dir().toUtf8());
    const TArchiver found = TArchiver::find(QString());
    const TArchiver none = TArchiver::find(QStringLiteral("/nonexistent"));
    qputenv("PATH", path);
    EXPECT_EQ(found.kind(), TArchiver::SevenZip);
    EXPECT_EQ(found.program(), seven.program(QStringLiteral("7za")));
    EXPECT_EQ(none.kind(), TArchiver::SevenZip);
}

class BackupRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetAnsiCodePageName(QStringLiteral("windows-1251")));
        config.Reset();
        config.ProgramDir = program.path();
        config.IniFile = program.filePath(QStringLiteral("velnor.ini"));
        config.BackupFormat = QStringLiteral("%actfn%");
        config.BackupFormatPS = QStringLiteral("%tsdir%");
        // Depth 2 puts activity archives under the route folder, and depth 4 puts trainset
        // archives under the trainset folder and then the date.
        config.BackupDirDeep = 2;
        config.BackupDirDeepPS = 4;
        msts = program.filePath(QStringLiteral("msts"));
        // The trainset folder is spelled Tep70 on disk while requests say TEP70, so the run must
        // find it ignoring case.
        QDir().mkpath(msts + QStringLiteral("/TRAINS/TRAINSET/Tep70"));
    }
    TActivityBackupRequest request(const QString &comment) const
    {
        TActivityBackupRequest r;
        r.mstsDir = msts;
        r.route = QStringLiteral("R");
        r.actFile = QStringLiteral("a.act");
        // Even with this trailing slash, archives land at target/R/a.rar with a single separator.
        r.backupDir = target.path() + u'/';
        r.comment = comment;
        return r;
    }
    QTemporaryDir program, target;
    QString msts;
    TAppConfigurator config;
};

TEST_F(BackupRunTest, RarGetsTheCommentFileInTheInstallationFolder)
{
    StandInArchiver rar(QStringLiteral("rar"));
    const TArchiver archiver = TArchiver::find(rar.dir());
    config.extractDir = QStringLiteral("C:\\Games");
    config.BackupSFX = true;
    // RAR runs with the installation folder as its working folder, so the relative file list
    // resolves there. The comment file is written as comment.tmp in the program folder, passed
    // with -z, and removed afterwards.
    const TBackupOutcome out = BackupRun::activity(archiver, request(QStringLiteral("Ночь")), config, evening);
    EXPECT_EQ(out.status, TBackupOutcome::Ok);
    EXPECT_EQ(out.archive, target.path() + QStringLiteral("/R/a.rar"));
    ASSERT_EQ(rar.calls().size(), 1);
    const QStringList call = rar.calls().first();
    EXPECT_EQ(call.first(), QStringLiteral("cwd=") + msts);
    EXPECT_TRUE(call.contains(QStringLiteral("arg=-z") + program.filePath(QStringLiteral("comment.tmp"))));
    EXPECT_TRUE(call.contains(QStringLiteral("arg=-sfx")));
    // The comment holds the extraction path and the comment text in windows-1251, each line ending
    // with CR LF.
    EXPECT_EQ(rar.comment(), QByteArray("Path=C:\\Games\r\nText\r\n{\r\n\xCD\xEE\xF7\xFC\r\n}\r\n"));
    EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("comment.tmp"))));
}

TEST_F(BackupRunTest, EmptyCommentAndExtractionFolderStillPassAnEmptyCommentFileToRar)
{
    StandInArchiver rar(QStringLiteral("rar"));
    // With no comment and no extraction folder, RAR is still handed a comment file, and it is
    // empty.
    const TBackupOutcome out = BackupRun::activity(TArchiver::find(rar.dir()), request(QString()), config, evening);
    EXPECT_EQ(out.status, TBackupOutcome::Ok);
    EXPECT_TRUE(rar.sawComment());
    EXPECT_EQ(rar.comment(), QByteArray());
}

TEST_F(BackupRunTest, SevenZipGetsTheCommentAsAFileOnlyWhenThereIsOne)
{
    StandInArchiver seven(QStringLiteral("7zz"));
    const TArchiver archiver(TArchiver::SevenZip, seven.program(QStringLiteral("7zz")));
    config.BackupSFXPS = true;
    // No module path is given, so the SFX wish is dropped and reported in sfxDropped. Depth 4 with
    // the %tsdir% mask gives TEP70/2011.10.22/TEP70.7z.
    TBackupOutcome out = BackupRun::trainset(archiver, msts, QStringLiteral("TEP70"), QStringLiteral("ТЭП70"),
                                             target.path(), QString(), config, evening);
    EXPECT_EQ(out.status, TBackupOutcome::Ok);
    EXPECT_TRUE(out.sfxDropped);
    EXPECT_EQ(out.archive, target.path() + QStringLiteral("/TEP70/2011.10.22/TEP70.7z"));
    // With an empty comment, 7-Zip is given no comment.txt at all.
    EXPECT_FALSE(seven.sawComment());
    // The folder goes as it is spelled on disk.
    EXPECT_TRUE(seven.calls().first().contains(QStringLiteral("arg=TRAINS/TRAINSET/Tep70")));

    out = BackupRun::trainset(archiver, msts, QStringLiteral("TEP70"), QStringLiteral("ТЭП70"), target.path(),
                              QStringLiteral("ТЭП70"), config, evening);
    // A second run with a comment hands 7-Zip a comment.txt that reads back as UTF-8.
    EXPECT_EQ(QString::fromUtf8(seven.comment()), QStringLiteral("ТЭП70"));
}

TEST_F(BackupRunTest, FailuresAreReported)
{
    StandInArchiver rar(QStringLiteral("rar"));
    rar.failWith(3);
    EXPECT_EQ(BackupRun::activity(TArchiver::find(rar.dir()), request(QString()), config, evening).status,
              TBackupOutcome::Failed);
    // A default-constructed archiver gives NoArchiver, whatever the request.
    EXPECT_EQ(BackupRun::activity(TArchiver(), request(QString()), config, evening).status,
              TBackupOutcome::NoArchiver);
    TActivityBackupRequest noFolder = request(QString());
    // A backup folder of only spaces counts as no folder.
    noFolder.backupDir = QStringLiteral("  ");
    EXPECT_EQ(BackupRun::activity(TArchiver::find(rar.dir()), noFolder, config, evening).status,
              TBackupOutcome::NoFolder);
    QFile blocker(target.filePath(QStringLiteral("file")));
    // Opening the file for writing creates it, so an ordinary file sits where the target folder
    // would have to be made, and creating that folder fails.
    blocker.open(QIODevice::WriteOnly);
    TActivityBackupRequest blocked = request(QString());
    blocked.backupDir = blocker.fileName();
    EXPECT_EQ(BackupRun::activity(TArchiver::find(rar.dir()), blocked, config, evening).status,
              TBackupOutcome::CannotCreateDir);
}

TEST_F(BackupRunTest, FolderHistory)
{
    TIniFile ini(config.IniFile);
    // The history already holds two entries that differ only in case, and both survive.
    ini.writeString(QStringLiteral("archive"), QStringLiteral("dir0"), QStringLiteral("/B/One"));
    ini.writeString(QStringLiteral("archive"), QStringLiteral("dir1"), QStringLiteral("/b/one"));
    // Trailing slashes are dropped, and a folder matching an entry ignoring case is not added
    // again, so only /b/two is appended, once.
    EXPECT_TRUE(BackupRun::recordFolder(config, QStringLiteral("/b/ONE/")));
    EXPECT_TRUE(BackupRun::recordFolder(config, QStringLiteral("/b/two/")));
    EXPECT_TRUE(BackupRun::recordFolder(config, QStringLiteral("/b/two")));
    EXPECT_EQ(config.ArchiveDirs(),
              (QStringList{QStringLiteral("/B/One"), QStringLiteral("/b/one"), QStringLiteral("/b/two")}));
    // The last folder is stored without its slash.
    EXPECT_EQ(config.BackupLastDir(), QStringLiteral("/b/two"));
}

TEST_F(BackupRunTest, RealSevenZipPacksTheFolder)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    // The test is skipped rather than failed on machines without 7zz.
    if (exe.isEmpty())
        GTEST_SKIP() << "7-Zip (7zz) not installed; scripts/setup installs it";
    QFile eng(msts + QStringLiteral("/TRAINS/TRAINSET/Tep70/tep70.eng"));
    ASSERT_TRUE(eng.open(QIODevice::WriteOnly));
    eng.write("SIMISA@@@@@@@@@@JINX0D0t______\r\n");
    eng.close();
    const TArchiver archiver(TArchiver::SevenZip, exe);
    // The trainset name is spelled as on disk and the display name is empty. The comment "note"
    // makes the run pack a comment.txt as well.
    const TBackupOutcome out = BackupRun::trainset(archiver, msts, QStringLiteral("Tep70"), QString(),
                                                   target.path(), QStringLiteral("note"), config, evening);
    ASSERT_EQ(out.status, TBackupOutcome::Ok);
    QProcess list;
    // -slt lists each entry with a "Path = " line, which the checks below match. The wait allows
    // up to 60 seconds.
    list.start(exe, {QStringLiteral("l"), QStringLiteral("-slt"), out.archive});
    ASSERT_TRUE(list.waitForFinished(60000));
    const QString listing = QString::fromUtf8(list.readAllStandardOutput());
    EXPECT_TRUE(listing.contains(QStringLiteral("Path = TRAINS/TRAINSET/Tep70/tep70.eng"))) << listing.toStdString();
    EXPECT_TRUE(listing.contains(QStringLiteral("Path = comment.txt"))) << listing.toStdString();
}

} // namespace
