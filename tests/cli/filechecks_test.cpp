// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli syntax and encoding: rows, JSON keys, exit codes, the --ext list
// and --resave, over a small folder made for each test.

#include "clitest.h"
#include "support/simisabytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

using namespace simisabytes;


// Each test gets its own temporary folder. The helpers write files there and split the command's
// output into JSON rows or printed key orders.
class FileChecksCli : public CliTest
{
protected:
    void setUpFixture() override
    {
        // Without a valid folder every write() below would fail, so the test stops here.
        ASSERT_TRUE(m_dir.isValid());
    }
    // Creates the parent folders first, so a relative path such as "a/BAD.TRK" works. Returns the
    // absolute path for use as a command argument. A failed open is only recorded as a failed
    // expectation, and the path is still returned.
    QString write(const QString &relative, const QByteArray &bytes)
    {
        const QString file = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }
    // Takes one JSON object from each non-blank line, matching the one-row-per-line output of
    // --json for these commands. A line that does not parse fails an expectation and adds an empty
    // object.
    static QList<QJsonObject> objects(const QByteArray &out)
    {
        QList<QJsonObject> list;
        for (const QByteArray &line : out.split('\n')) {
            if (line.trimmed().isEmpty())
                continue;
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
            list.append(doc.object());
        }
        return list;
    }
    static QStringList keys(const QByteArray &line)
    {
        // The printed order, which QJsonObject would lose.
        QStringList found;
        // The key list is fixed, so any other key is ignored. Only a key's first occurrence
        // counts.
        const QString text = QString::fromUtf8(line);
        for (const QString &k : {QStringLiteral("file"), QStringLiteral("ok"),
                                 QStringLiteral("status"), QStringLiteral("line"),
                                 QStringLiteral("col"), QStringLiteral("encoding"),
                                 QStringLiteral("result"), QStringLiteral("resaved")}) {
            // The opening quote and the trailing colon stop a value such as "file" from matching
            // as the key "file".
            const qsizetype at = text.indexOf(u'"' + k + QStringLiteral("\":"));
            if (at >= 0)
                found.append(QString::number(at).rightJustified(8, u'0') + u' ' + k);
        }
        // Every found key carries its offset, zero-padded to 8 digits, so sorting the strings
        // sorts by offset. For example, "00000002 file" sorts before "00000017 ok". mid(9) then
        // removes the 8 digits and the space.
        found.sort();
        for (QString &k : found)
            k = k.mid(9);
        return found;
    }

    // Removed together with its contents when the fixture is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

using CheckAllCli = CliTest;

// A walked folder yields only files with listed extensions, so skip.txt is left out. A file named
// on the command line is checked whatever its extension.
TEST_F(FileChecksCli, SyntaxWalksFoldersForTheListedExtensionsAndChecksGivenFilesWhateverTheirs)
{
    write(QStringLiteral("a/good.con"), Good);
    write(QStringLiteral("a/BAD.TRK"), Bad);
    write(QStringLiteral("a/skip.txt"), Bad);
    const QString given = write(QStringLiteral("given.txt"), Good);

    // Exit code 1 because BAD.TRK fails; the good files do not change that.
    CliResult r = run({QStringLiteral("syntax"), m_dir.filePath(QStringLiteral("a")), given});
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    // Three rows: BAD.TRK, good.con and given.txt. skip.txt is not among them.
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    // The folder's files come first in the order shown, and the given file after them. Each row
    // starts with its path followed by a space, an em dash and a space.
    EXPECT_TRUE(lines[0].startsWith(m_dir.filePath(QStringLiteral("a/BAD.TRK")) +
                                    QStringLiteral(" \u2014 ")));
    EXPECT_TRUE(lines[1].startsWith(m_dir.filePath(QStringLiteral("a/good.con")) +
                                    QStringLiteral(" \u2014 ")));
    EXPECT_TRUE(lines[2].startsWith(given + QStringLiteral(" \u2014 ")));

    // The --ext list takes entries with or without a leading dot. Here .TRK is dropped and .txt is
    // added, so the rows are good.con and then skip.txt.
    r = run({QStringLiteral("syntax"), QStringLiteral("--json"), QStringLiteral("--ext"),
             QStringLiteral(".con,txt"), m_dir.filePath(QStringLiteral("a"))});
    EXPECT_EQ(r.code, 1);
    const QList<QJsonObject> rows = objects(r.out);
    ASSERT_EQ(rows.size(), 2);
    // Only the keys that apply are printed, so a syntax row has no "encoding" or "resaved".
    EXPECT_EQ(keys(r.out.split('\n').first()),
              (QStringList{QStringLiteral("file"), QStringLiteral("ok"), QStringLiteral("status"),
                           QStringLiteral("line"), QStringLiteral("col"), QStringLiteral("result")}));
    EXPECT_EQ(rows[0][QStringLiteral("status")].toString(), QStringLiteral("psSuccessful"));
    EXPECT_TRUE(rows[0][QStringLiteral("ok")].toBool());
    EXPECT_EQ(rows[1][QStringLiteral("status")].toString(), QStringLiteral("psExtraLeftPar"));
    EXPECT_FALSE(rows[1][QStringLiteral("ok")].toBool());
    // A failing row points at a real location, so its line is at least 1.
    EXPECT_GT(rows[1][QStringLiteral("line")].toInt(), 0);

    // A single good file gives exit code 0.
    r = run({QStringLiteral("syntax"), m_dir.filePath(QStringLiteral("a/good.con"))});
    EXPECT_EQ(r.code, 0);
}

// A path that does not exist spoils the whole command, even though the other path exists. Nothing
// goes to stdout, and the missing path is named on stderr. Giving no path at all is also a usage
// error.
TEST_F(FileChecksCli, MissingPathsAndNoPathsAreUsageErrors)
{
    write(QStringLiteral("good.con"), Good);
    for (const QString &command : {QStringLiteral("syntax"), QStringLiteral("encoding")}) {
        CliResult r = run({command, m_dir.path(), m_dir.filePath(QStringLiteral("nothere"))});
        EXPECT_EQ(r.code, 2) << command.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains("nothere"));
        r = run({command});
        EXPECT_EQ(r.code, 2);
    }
}

TEST_F(FileChecksCli, UnreadableFileIsAFailingRowAndTheOthersAreStillReported)
{
    write(QStringLiteral("a.con"), Good);
    // A link to nothing: listed by the walk, cannot be read (by root neither).
    const QString dangling = m_dir.filePath(QStringLiteral("b.con"));
    // QFile::link makes a symbolic link whose target "nowhere" is never created.
    ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("nowhere")), dangling));
    write(QStringLiteral("c.con"), Good);
    const CliResult r = run({QStringLiteral("syntax"), QStringLiteral("--json"), m_dir.path()});
    EXPECT_EQ(r.code, 1);
    const QList<QJsonObject> rows = objects(r.out);
    // The unreadable entry sits in the middle (a, b, c). Both neighbours must still appear, so the
    // walk goes on after a failure.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0][QStringLiteral("ok")].toBool());
    EXPECT_FALSE(rows[1][QStringLiteral("ok")].toBool());
    EXPECT_EQ(rows[1][QStringLiteral("status")].toString(), QStringLiteral("ioError"));
    // The failing row's result names the path that could not be read.
    EXPECT_TRUE(rows[1][QStringLiteral("result")].toString().contains(dangling));
    EXPECT_TRUE(rows[2][QStringLiteral("ok")].toBool());
}

#ifdef Q_OS_UNIX
// Devices, pipes and files far larger than any MSTS text are refused before a
// byte is read: no command waits forever, fills memory or crashes. The memory
// cap makes reading them whole fail at once instead of after gigabytes.
TEST_F(FileChecksCli, SpecialAndHugeFilesAreRefusedBeforeReading)
{
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.con"));
    // Opening this pipe for reading would block with no writer, so it must be refused without
    // being opened.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = m_dir.filePath(QStringLiteral("huge.con"));
    {
        QFile f(huge); // sparse: 2.5 GB that take no disk
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The size is 2560 × 1024 × 1024 bytes, which is 2.5 GiB. That is far above the 64 MiB
        // named in the message and above the memory cap set below.
        ASSERT_TRUE(f.resize(qint64(2560) * 1024 * 1024));
    }
    const QString zero = QStringLiteral("/dev/zero");
    const QString notRegular = QStringLiteral("it is not a regular file");
    const QString tooLarge = QStringLiteral("it is larger than 64 MiB");
    // Each row holds a command, its expected exit code and a phrase expected on stdout or stderr.
    // syntax and encoding report the file as a failing row (1), while the other commands stop with
    // 2.
    const struct
    {
        QStringList args;
        int code;
        QString said; // on stdout or stderr
    } rows[] = {
        {{QStringLiteral("parse"), zero}, 2, notRegular},
        {{QStringLiteral("parse"), fifo}, 2, notRegular},
        {{QStringLiteral("tree"), zero}, 2, notRegular},
        {{QStringLiteral("syntax"), zero}, 1, notRegular},
        {{QStringLiteral("syntax"), huge}, 1, tooLarge},
        {{QStringLiteral("encoding"), huge}, 1, tooLarge},
        {{QStringLiteral("apk"), QStringLiteral("info"), zero}, 2, notRegular},
        {{QStringLiteral("apk"), QStringLiteral("info"), fifo}, 2, notRegular},
    };
    for (const auto &r : rows) {
        // --lang en fixes the language of the phrases, and --ini points every command at the
        // test's settings file.
        const CliResult result =
            cli.run(r.args + QStringList{QStringLiteral("--lang"), QStringLiteral("en"),
                                           QStringLiteral("--ini"), cli.iniFile()},
                      [] {
                          // The hook passed to cli.run sets RLIMIT_AS to 2 × 1024³ bytes, below
                          // the 2.5 GiB file. Reading that file whole would then fail at once
                          // instead of filling memory.
                          rlimit cap{};
                          cap.rlim_cur = cap.rlim_max = rlim_t(2) * 1024 * 1024 * 1024;
                          setrlimit(RLIMIT_AS, &cap);
                      });
        // The phrase may appear on either stream, so the two are searched together.
        const QString all = QString::fromUtf8(result.out + result.err);
        EXPECT_EQ(result.code, r.code) << r.args.join(u' ').toStdString() << "\n"
                                       << all.toStdString();
        EXPECT_TRUE(all.contains(r.said)) << r.args.join(u' ').toStdString() << "\n"
                                          << all.toStdString();
    }
}
#endif

TEST_F(FileChecksCli, EncodingListsParsingFilesAndResaveMendsThem)
{
    // Holds Good as UTF-16 without the little-endian flag, and is expected to report UTF-16BE.
    write(QStringLiteral("be.con"), utf16(Good, false));
    // Holds Good in UTF-8 behind the three-byte UTF-8 byte order mark.
    write(QStringLiteral("bom8.con"), QByteArray("\xEF\xBB\xBF") + Good);
    // Does not parse, so encoding gives it no row at all.
    write(QStringLiteral("broken.con"), Bad);

    CliResult r = run({QStringLiteral("encoding"), QStringLiteral("--json"), m_dir.path()});
    // Exit code 1 because neither file is in the encoding that the last run accepts.
    EXPECT_EQ(r.code, 1);
    QList<QJsonObject> rows = objects(r.out);
    ASSERT_EQ(rows.size(), 2); // the file that does not parse is left out
    // An encoding row carries "encoding" instead of the syntax keys "status", "line" and "col".
    EXPECT_EQ(keys(r.out.split('\n').first()),
              (QStringList{QStringLiteral("file"), QStringLiteral("ok"),
                           QStringLiteral("encoding"), QStringLiteral("result")}));
    // The rows follow the order be.con, then bom8.con.
    EXPECT_EQ(rows[0][QStringLiteral("encoding")].toString(), QStringLiteral("UTF-16BE"));
    EXPECT_EQ(rows[1][QStringLiteral("encoding")].toString(), QStringLiteral("UTF-8"));

    r = run({QStringLiteral("encoding"), QStringLiteral("--resave"), QStringLiteral("--json"),
             m_dir.path()});
    EXPECT_EQ(r.code, 1); // the rows failed when they were checked
    rows = objects(r.out);
    ASSERT_EQ(rows.size(), 2);
    // Both files are rewritten, and each row says so.
    EXPECT_TRUE(rows[0][QStringLiteral("resaved")].toBool());
    EXPECT_TRUE(rows[1][QStringLiteral("resaved")].toBool());

    // Only after the re-save do both files read as UTF-16LE, and the run exits 0.
    r = run({QStringLiteral("encoding"), m_dir.path()});
    EXPECT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out).count(QStringLiteral("UTF-16LE")), 2);
}

// check --all prints one JSON object per line, one for each activity found under the samples, each
// with exactly five keys.
TEST_F(CheckAllCli, OneObjectPerActivityWithItsMissingFiles)
{
    const CliResult r = cli.run({QStringLiteral("check"), QStringLiteral("--all"),
                                 QStringLiteral("--json"), QStringLiteral("--ini"), cli.iniFile(),
                                 QStringLiteral("--msts"), QStringLiteral(VELNOR_SAMPLES_DIR)});
    EXPECT_EQ(r.code, 1) << r.err.toStdString(); // the samples miss files on purpose
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    // The samples hold at least five activities.
    ASSERT_GE(lines.size(), 5);
    bool sawMissing = false;
    for (const QByteArray &line : lines) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        EXPECT_EQ(o.keys().size(), 5) << line.toStdString();
        const qsizetype a = line.indexOf("\"activity\""), rt = line.indexOf("\"route\""),
                        t = line.indexOf("\"total\""), m = line.indexOf("\"missing\""),
                        e = line.indexOf("\"error\"");
        // The keys' byte offsets are compared because QJsonObject would sort them. The order must
        // be activity, route, total, missing, error.
        EXPECT_TRUE(a < rt && rt < t && t < m && m < e) << line.toStdString();
        for (const QJsonValue &missing : o[QStringLiteral("missing")].toArray()) {
            sawMissing = true;
            EXPECT_TRUE(missing[QStringLiteral("kind")].toString().startsWith(u"et"));
            // Every file reported as missing really is absent on disk.
            EXPECT_FALSE(QFileInfo::exists(missing[QStringLiteral("file")].toString()));
        }
        // This activity has all its files, so its "missing" is empty and its "error" is null.
        if (line.contains("les_complete.act")) {
            EXPECT_TRUE(o[QStringLiteral("missing")].toArray().isEmpty());
            EXPECT_TRUE(o[QStringLiteral("error")].isNull());
        }
    }
    // At least one activity across the samples reports a missing file.
    EXPECT_TRUE(sawMissing);

    // An activity file besides --all is a usage error.
    EXPECT_EQ(cli.run({QStringLiteral("check"), QStringLiteral("--all"), QStringLiteral("x.act"),
                       QStringLiteral("--ini"), cli.iniFile(), QStringLiteral("--msts"),
                       QStringLiteral(VELNOR_SAMPLES_DIR)})
                  .code,
              2);
}
