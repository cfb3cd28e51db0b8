// SPDX-License-Identifier: GPL-3.0-or-later
// The syntax and encoding checks: which files a walk visits, what each row
// says, the re-save, the order of rows with one and with several workers, and
// a cancel in the middle.

#include "operations/checks/filecheckrun.h"

#include "core/platform/statussink.h"
#include "support/english.h"
#include "support/scriptedprompter.h"
#include "support/simisabytes.h"
#include "text/textcodec.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using namespace simisabytes;


class Folder
{
public:
    Folder() { EXPECT_TRUE(m_dir.isValid()); }
    QString path(const QString &relative = {}) const
    {
        return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
    }
    QString write(const QString &relative, const QByteArray &bytes) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }

private:
    QTemporaryDir m_dir;
};

QStringList names(const TSyntaxCheckList &rows, const QString &base)
{
    QStringList out;
    for (const TSyntaxCheckData &r : rows)
        out.append(QDir(base).relativeFilePath(r.FileName));
    return out;
}

const QStringList Exts{QStringLiteral("con"), QStringLiteral("trk"), QStringLiteral("wag")};

} // namespace

TEST(FileCheckWalk, PicksListedExtensionsInAnyCaseAndTakesGivenFilesAsTheyAre)
{
    Folder f;
    f.write(QStringLiteral("b/Second.TRK"), Good);
    f.write(QStringLiteral("a.con"), Good);
    f.write(QStringLiteral("readme.txt"), Good);
    f.write(QStringLiteral("noext"), Good);
    f.write(QStringLiteral("C.Wag"), Good);
    f.write(QStringLiteral(".hidden.con"), Good);
    f.write(QStringLiteral("con"), Good); // a name without a dot is no extension
    const QString txt = f.path(QStringLiteral("readme.txt"));

    const QStringList files = CollectCheckFiles({f.path(), txt}, Exts);
    QStringList rel;
    for (const QString &file : files)
        rel.append(QDir(f.path()).relativeFilePath(file));
    // Each folder by name ignoring case, a sub-folder where its name comes.
    EXPECT_EQ(rel, (QStringList{QStringLiteral(".hidden.con"), QStringLiteral("a.con"),
                                QStringLiteral("b/Second.TRK"), QStringLiteral("C.Wag"),
                                QStringLiteral("readme.txt")}));
}

TEST(FileCheckWalk, ExtensionListedTable)
{
    struct Case
    {
        const char16_t *name;
        bool listed;
    } cases[] = {{u"x.trk", true},    {u"x.TRK", true},        {u"dir.con/x", false},
                 {u"x.trk.bak", false}, {u"x.", false},        {u"trk", false},
                 {u"a\\b.wag", true},   {u"folder.wag\\x", false}};
    for (const Case &c : cases)
        EXPECT_EQ(ExtensionListed(QString::fromUtf16(c.name), Exts), c.listed)
            << QString::fromUtf16(c.name).toStdString();
}

TEST(SyntaxCheck, RowsSayWhatTheParserFoundAndAnUnreadableFileFailsWithItsReason)
{
    Folder f;
    const QString good = f.write(QStringLiteral("good.con"), Good);
    const QString bad = f.write(QStringLiteral("bad.con"), Bad);
    const QString nosig = f.write(QStringLiteral("nosig.con"), "Wagon ( )\r\n");
    const QString missing = f.path(QStringLiteral("gone.con"));
#ifdef Q_OS_UNIX
    // A link to nothing is listed by a walk and cannot be read.
    QDir().mkpath(f.path(QStringLiteral("sub")));
    QFile::link(f.path(QStringLiteral("nowhere")), f.path(QStringLiteral("sub/dangling.con")));
    const TFileCheckResult walked = CheckPaths(TFileCheckKind::fcSyntax, {f.path(QStringLiteral("sub"))}, Exts);
    ASSERT_EQ(walked.rows.size(), 1);
    EXPECT_TRUE(walked.rows[0].FileError);
#endif

    const TFileCheckResult run =
        RunFileChecks({good, bad, nosig, missing, f.path()}, TFileCheckKind::fcSyntax);
    ASSERT_EQ(run.rows.size(), 5);
    EXPECT_FALSE(run.cancelled);
    EXPECT_TRUE(run.rows[0].IsOK);
    EXPECT_EQ(run.rows[0].Status, psSuccessful);
    EXPECT_FALSE(run.rows[1].IsOK);
    EXPECT_EQ(run.rows[1].Status, psExtraLeftPar);
    EXPECT_GT(run.rows[1].LineNo, 0);
    EXPECT_EQ(run.rows[2].Status, psSigNotFound);
    // Neither a vanished file nor a folder ends the check: each is a failing
    // row naming why, and the rows after it are still there.
    for (int i : {3, 4}) {
        EXPECT_FALSE(run.rows[i].IsOK);
        EXPECT_TRUE(run.rows[i].FileError);
        EXPECT_TRUE(run.rows[i].Result.contains(run.rows[i].FileName)) << run.rows[i].Result.toStdString();
    }
}

TEST(EncodingCheck, NamesTheEncodingAndLeavesOutFilesThatDoNotParse)
{
    useEnglish();
    Folder f;
    f.write(QStringLiteral("1le.con"), utf16(Good, true));
    f.write(QStringLiteral("2be.con"), utf16(Good, false));
    f.write(QStringLiteral("3bom8.con"), QByteArray("\xEF\xBB\xBF") + Good);
    f.write(QStringLiteral("4ansi.con"), Good);
    f.write(QStringLiteral("5bad.con"), utf16(Bad, true));
    f.write(QStringLiteral("6nobom8.con"), Header + "Wagon ( Name ( \"\xE2\x80\x94\" ) )\r\n");

    const TFileCheckResult run = CheckPaths(TFileCheckKind::fcEncoding, {f.path()}, Exts);
    ASSERT_EQ(names(run.rows, f.path()),
              (QStringList{QStringLiteral("1le.con"), QStringLiteral("2be.con"),
                           QStringLiteral("3bom8.con"), QStringLiteral("4ansi.con"),
                           QStringLiteral("6nobom8.con")}));
    const TMSTSEncoding expected[] = {TMSTSEncoding::encUtf16LE, TMSTSEncoding::encUtf16BE,
                                      TMSTSEncoding::encUtf8, TMSTSEncoding::encAnsi,
                                      TMSTSEncoding::encUtf8NoBom};
    const QString results[] = {QStringLiteral("UTF-16LE"), QStringLiteral("UTF-16BE"),
                               QStringLiteral("UTF-8"), QStringLiteral("ANSI (windows-1251)"),
                               QStringLiteral("UTF-8 (no byte-order mark)")};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(run.rows[i].Encoding.has_value());
        EXPECT_EQ(*run.rows[i].Encoding, expected[i]);
        EXPECT_EQ(run.rows[i].IsOK, i == 0);
        EXPECT_EQ(run.rows[i].Result, results[i]);
    }
}

// Whatever a file's encoding, re-saving it keeps its text: every re-saved file
// of a mixed folder reads back as the text it was written from.
TEST(EncodingCheck, ResaveNeverChangesTheText)
{
    const QString body = QStringLiteral("Wagon ( Name ( \"Вагон \u2014 №5\" ) )\r\n");
    const QString text = QString::fromLatin1(Header) + body;
    QByteArray be("\xFE\xFF", 2);
    for (const QChar c : text) {
        be.append(char(c.unicode() >> 8));
        be.append(char(c.unicode() & 0xFF));
    }
    const struct
    {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"be.con", be},
        {"bom8.con", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"nobom8.con", text.toUtf8()},
        {"cp1251.con", EncodeAnsi(text)},
        {"le.con", EncodeUtf16LEWithBom(text)},
    };
    Folder f;
    for (const auto &file : files)
        f.write(QString::fromLatin1(file.name), file.bytes);
    // Not every character is in the 8-bit page: the dash and the numero sign are.
    ASSERT_EQ(DecodeAnsi(EncodeAnsi(text)), text);

    const TFileCheckResult run = CheckPaths(TFileCheckKind::fcEncoding, {f.path()}, Exts);
    ASSERT_EQ(run.rows.size(), 5);
    const TResaveOutcome outcome = ResaveFailingRows(run.rows, run.roots);
    EXPECT_TRUE(outcome.failedFile.isEmpty()) << outcome.errorText.toStdString();
    EXPECT_EQ(outcome.resaved.size(), 4);
    for (const auto &file : files) {
        QFile back(f.path(QString::fromLatin1(file.name)));
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), EncodeUtf16LEWithBom(text)) << file.name;
    }
}

TEST(EncodingCheck, ResaveMakesBigEndianAndUtf8LittleEndianAndKeepsTheText)
{
    Folder f;
    const QByteArray lfOnly = Header.left(Header.size() - 2) + "\nWagon ( Name ( \"\xD0\x96\" ) )";
    f.write(QStringLiteral("be.con"), utf16(Good, false));
    f.write(QStringLiteral("u8.con"), QByteArray("\xEF\xBB\xBF") + lfOnly);
    const QString le = f.write(QStringLiteral("le.con"), utf16(Good, true));

    const TFileCheckResult before = CheckPaths(TFileCheckKind::fcEncoding, {f.path()}, Exts);
    ASSERT_EQ(before.rows.size(), 3);
    const TResaveOutcome outcome = ResaveFailingRows(before.rows, before.roots);
    EXPECT_TRUE(outcome.failedFile.isEmpty()) << outcome.errorText.toStdString();
    EXPECT_EQ(outcome.resaved.size(), 2);

    const TFileCheckResult after = CheckPaths(TFileCheckKind::fcEncoding, {f.path()}, Exts);
    ASSERT_EQ(after.rows.size(), 3);
    for (const TSyntaxCheckData &row : after.rows)
        EXPECT_TRUE(row.IsOK) << row.FileName.toStdString();
    QFile u8(f.path(QStringLiteral("u8.con")));
    ASSERT_TRUE(u8.open(QIODevice::ReadOnly));
    const QByteArray bytes = u8.readAll();
    // Every line ends with CR LF, the last one too, and the Cyrillic letter
    // survived.
    EXPECT_EQ(DecodeMSTSBytes(bytes),
              QStringLiteral("SIMISA@@@@@@@@@@JINX0a0t______\r\nWagon ( Name ( \"\u0416\" ) )\r\n"));
    QFile leFile(le);
    ASSERT_TRUE(leFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(leFile.readAll(), utf16(Good, true)); // an OK row is not touched
}

#ifdef Q_OS_UNIX
// The re-save writes through links; it changes nothing whose real path lies
// outside the files and folders the check was given. The given folder itself
// may be a link, and a file named on its own is its own root.
TEST(EncodingCheck, ResaveRefusesFilesThatALinkLeadsOutOfTheGivenFolder)
{
    struct Case
    {
        const char *name;
        const char *given;   // what the check is given, below the temporary folder
        const char *checked; // the row's file, below the given path ("" for the path itself)
        bool resaved;
    };
    const Case cases[] = {
        {"file link out", "d", "out.con", false},
        {"file link into a folder link out", "d", "sub/in.con", false},
        {"plain file", "d", "plain.con", true},
        {"folder given through a link", "dlink", "plain2.con", true},
        {"file named on its own, a link", "d/named.con", "", true},
    };
    Folder f;
    const QByteArray ansi = Good;
    f.write(QStringLiteral("outside/victim.con"), ansi);
    f.write(QStringLiteral("outside/folder/in.con"), ansi);
    f.write(QStringLiteral("outside/named.con"), ansi);
    f.write(QStringLiteral("d/plain.con"), ansi);
    f.write(QStringLiteral("d/plain2.con"), ansi);
    ASSERT_TRUE(QFile::link(f.path(QStringLiteral("outside/victim.con")), f.path(QStringLiteral("d/out.con"))));
    ASSERT_TRUE(QFile::link(f.path(QStringLiteral("outside/folder")), f.path(QStringLiteral("d/sub"))));
    ASSERT_TRUE(QFile::link(f.path(QStringLiteral("outside/named.con")), f.path(QStringLiteral("d/named.con"))));
    ASSERT_TRUE(QFile::link(f.path(QStringLiteral("d")), f.path(QStringLiteral("dlink"))));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString given = f.path(QString::fromUtf8(c.given));
        const QString file = *c.checked ? given + u'/' + QString::fromUtf8(c.checked) : given;
        TSyntaxCheckData row = CheckFileSyntax(file);
        row.IsOK = false;
        row.Encoding = TMSTSEncoding::encAnsi;
        const TResaveOutcome outcome = ResaveFailingRows({row}, {given});
        EXPECT_EQ(outcome.resaved, c.resaved ? QStringList{file} : QStringList{});
        EXPECT_EQ(outcome.refused, c.resaved ? QStringList{} : QStringList{file});
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(read.readAll() == ansi, !c.resaved);
    }
    // Through the walk too: the link inside the folder is a row, and refused.
    f.write(QStringLiteral("outside/victim.con"), ansi);
    const TFileCheckResult run = CheckPaths(TFileCheckKind::fcEncoding, {f.path(QStringLiteral("d"))}, Exts);
    const TResaveOutcome outcome = ResaveFailingRows(run.rows, run.roots);
    EXPECT_TRUE(outcome.refused.contains(f.path(QStringLiteral("d/out.con"))));
    QFile victim(f.path(QStringLiteral("outside/victim.con")));
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), ansi);
}
#endif

#ifdef Q_OS_UNIX
TEST(EncodingCheck, AResaveThatCannotWriteLeavesTheFileAndStops)
{
    Folder f;
    const QString first = f.write(QStringLiteral("a/first.con"), Good);
    // Bigger than the file size limit below once written as UTF-16.
    const QByteArray big = Good + QByteArray("Comment ( x )\r\n").repeated(1000);
    const QString tooBig = f.write(QStringLiteral("b/big.con"), big);
    const QString third = f.write(QStringLiteral("c/third.con"), Good);
    const TFileCheckResult run = CheckPaths(TFileCheckKind::fcEncoding, {f.path()}, Exts);
    ASSERT_EQ(run.rows.size(), 3);

    // A full disk, as far as this process can tell: writes past 20000 bytes
    // fail (root too).
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const TResaveOutcome outcome = ResaveFailingRows(run.rows, run.roots);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(outcome.resaved, QStringList{first});
    EXPECT_EQ(outcome.failedFile, tooBig);
    EXPECT_FALSE(outcome.errorText.isEmpty());
    QFile b(tooBig), t(third);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly) && t.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), big);   // the original, whole
    EXPECT_EQ(t.readAll(), Good);  // not reached
    EXPECT_EQ(QDir(QFileInfo(tooBig).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("big.con")}); // no temporary file left
}
#endif

TEST(FileCheckRun, OneWorkerAndSeveralGiveTheSameRowsInTheSameOrder)
{
    Folder f;
    for (int i = 0; i < 120; ++i) {
        // Big and small files mixed, so that workers finish out of order.
        QByteArray body = i % 3 == 0 ? Bad : Good;
        if (i % 7 == 0)
            body += QByteArray("Comment ( x )\r\n").repeated(4000);
        f.write(QStringLiteral("d%1/f%2.%3").arg(i % 5).arg(i).arg(Exts[i % 3]), body);
    }
    for (TFileCheckKind kind : {TFileCheckKind::fcSyntax, TFileCheckKind::fcEncoding}) {
        const TFileCheckResult one = CheckPaths(kind, {f.path()}, Exts, {.workers = 1, .onRow = {}});
        const TFileCheckResult many = CheckPaths(kind, {f.path()}, Exts, {.workers = 4, .onRow = {}});
        ASSERT_EQ(one.rows.size(), kind == TFileCheckKind::fcSyntax ? 120 : 80);
        ASSERT_EQ(one.rows.size(), many.rows.size());
        for (qsizetype i = 0; i < one.rows.size(); ++i) {
            EXPECT_EQ(one.rows[i].FileName, many.rows[i].FileName);
            EXPECT_EQ(one.rows[i].Result, many.rows[i].Result);
            EXPECT_EQ(one.rows[i].IsOK, many.rows[i].IsOK);
        }
    }
}

TEST(FileCheckRun, CancelInTheMiddleKeepsTheRowsCheckedBeforeIt)
{
    Folder f;
    for (int i = 0; i < 300; ++i)
        f.write(QStringLiteral("f%1.con").arg(i, 3, 10, QLatin1Char('0')), i % 2 ? Good : Bad);
    const QStringList files = CollectCheckFiles({f.path()}, Exts);
    const TFileCheckResult full = RunFileChecks(files, TFileCheckKind::fcSyntax);

    // The user clicks the cancel link once five rows are in.
    ScriptedPrompter sink;
    const StatusSinkScope scope(&sink);
    int rows = 0;
    TFileCheckOptions options;
    options.workers = 2;
    // Slow enough that the whole list cannot be done between two polls.
    options.onRow = [&](const TSyntaxCheckData &) {
        if (++rows == 5)
            sink.cancelAfterPolls = sink.polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // The walk feeding the workers stops with them.
    const TFileCheckResult cut = CheckPaths(TFileCheckKind::fcSyntax, {f.path()}, Exts, options);
    EXPECT_TRUE(cut.cancelled);
    EXPECT_GE(cut.rows.size(), 5);
    EXPECT_LT(cut.rows.size(), 300);
    EXPECT_EQ(cut.rows.size(), rows);
    for (qsizetype i = 0; i < cut.rows.size(); ++i) {
        EXPECT_EQ(cut.rows[i].FileName, full.rows[i].FileName);
        EXPECT_EQ(cut.rows[i].IsOK, full.rows[i].IsOK);
    }
}
