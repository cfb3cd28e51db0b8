// SPDX-License-Identifier: GPL-3.0-or-later
// Files whose names are not valid UTF-8 (as unpacking an archive made on
// Windows leaves them): every command that lists them shows each once, says
// that it cannot be handled until renamed, and leaves it alone.

#include "clitest.h"
#include "support/tempinstallation.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// shown is how the tool prints the name, with each byte that is not UTF-8 written as \x and two
// lowercase hex digits.
struct BadName
{
    const char *what;
    QByteArray bytes; // the name on disk, without its extension
    QString shown;
};

const std::vector<BadName> &badNames()
{
    // Each entry is a different kind of invalid byte sequence. In the last one, the valid Cyrillic
    // part is printed as it is and only the final byte is escaped.
    static const std::vector<BadName> names{
        {"windows-1251", QByteArray("\xE0\xE1"), QStringLiteral("\\xe0\\xe1")},
        {"overlong slash", QByteArray("a\xC0\xAF"), QStringLiteral("a\\xc0\\xaf")},
        {"surrogate", QByteArray("s\xED\xA0\x80"), QStringLiteral("s\\xed\\xa0\\x80")},
        {"cut sequence", QStringLiteral("Поезд").toUtf8() + "\xD0", QStringLiteral("Поезд\\xd0")},
    };
    return names;
}

// The phrase each command must print for such a name.
const QString NotUtf8 = QStringLiteral("is not valid UTF-8");

QByteArray rawPath(const QString &dir, const QByteArray &name)
{
    // The name's bytes are appended directly, so they never pass through a QString.
    return QFile::encodeName(dir) + '/' + name;
}

// QFile cannot name these files: the POSIX calls take the bytes as they are.
// Each goes on `created`, for QTemporaryDir cannot remove them either.
bool writeRaw(const QByteArray &path, const QByteArray &content, QList<QByteArray> *created)
{
    // O_EXCL makes the call fail rather than overwrite a file that already exists.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    // Recorded as soon as the file exists, so TearDown removes it even if the write below fails.
    created->append(path);
    const bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    // A short write or a failed close both count as failure.
    return ::close(fd) == 0 && ok;
}

QByteArray readRaw(const QByteArray &path)
{
    QByteArray content;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    char buffer[4096];
    ssize_t got;
    // Reads until end of file; a read error also ends the loop.
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, got);
    ::close(fd);
    return content;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // Returns an empty array when the file cannot be opened, which setUpFixture turns into a
    // failed assertion.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QJsonObject> jsonLines(const QByteArray &out)
{
    QList<QJsonObject> rows;
    // A line that does not parse becomes an empty object, which the row checks then reject.
    for (const QByteArray &line : out.split('\n'))
        if (!line.isEmpty())
            rows.append(QJsonDocument::fromJson(line).object());
    return rows;
}

class NamesNotUtf8 : public CliTest
{
protected:
    void setUpFixture() override
    {
        // This sample consist is written under every bad name, so all of them parse and only their
        // names can fail.
        consist = readFile(QStringLiteral(VELNOR_SAMPLES_DIR "/TRAINS/CONSISTS/les_empty_run.con"));
        ASSERT_FALSE(consist.isEmpty());
    }

    void TearDown() override
    {
        // The raw paths that writeRaw recorded are unlinked with POSIX calls.
        for (const QByteArray &path : std::as_const(created))
            ::unlink(path.constData());
    }

    bool writeRaw(const QByteArray &path, const QByteArray &content)
    {
        return ::writeRaw(path, content, &created);
    }

    CliResult run(const QStringList &args) const
    {
        // Every run uses English messages and passes the temporary installation's folder as the
        // second argument.
        return CliTest::run(args + QStringList{QStringLiteral("--lang"), QStringLiteral("en")},
                            msts.path());
    }

    // How often `text` holds `part`.
    static int count(const QByteArray &text, const QString &part)
    {
        return int(QString::fromUtf8(text).count(part));
    }

    // A temporary installation that the tests may add files to.
    TempInstallation msts;
    QByteArray consist;
    QList<QByteArray> created;
};

} // namespace

TEST_F(NamesNotUtf8, SyntaxAndEncodingChecksReportEachOnce)
{
    const QString dir = msts.dir().filePath(QStringLiteral("checked"));
    // Made with mkdir so the folder's path is given as bytes, like the files inside it.
    ASSERT_EQ(::mkdir(QFile::encodeName(dir).constData(), 0755), 0);
    ASSERT_TRUE(writeRaw(rawPath(dir, "good.con"), consist));
    // A valid non-ASCII name must pass like good.con.
    ASSERT_TRUE(writeRaw(rawPath(dir, QStringLiteral("Поезд.con").toUtf8()), consist));
    for (const BadName &b : badNames())
        ASSERT_TRUE(writeRaw(rawPath(dir, b.bytes + ".con"), consist)) << b.what;

    for (const char *command : {"syntax", "encoding"}) {
        CliResult r = run({QLatin1String(command), QStringLiteral("--ext"), QStringLiteral("con"), dir});
        EXPECT_EQ(r.code, 1) << command; // the bad names fail
        // No command may turn a bad name into some other path that then does not exist.
        EXPECT_EQ(count(r.out + r.err, QStringLiteral("No such file")), 0) << command;
        for (const BadName &b : badNames()) {
            // The row's path and the message both show the name.
            EXPECT_EQ(count(r.out, b.shown + QStringLiteral(".con")), 2) << command << ' ' << b.what;
        }
        // Each bad name gets exactly one message.
        EXPECT_EQ(count(r.out, NotUtf8), int(badNames().size())) << command << r.out.toStdString();

        r = run({QLatin1String(command), QStringLiteral("--json"), QStringLiteral("--ext"),
                 QStringLiteral("con"), dir});
        const QList<QJsonObject> rows = jsonLines(r.out);
        // The two good files and each bad name appear once each.
        ASSERT_EQ(rows.size(), qsizetype(badNames().size() + 2)) << command;
        int failing = 0;
        for (const QJsonObject &row : rows) {
            const bool bad = row.value(QStringLiteral("result")).toString().contains(NotUtf8);
            // A row fails exactly when its result carries the phrase.
            EXPECT_EQ(row.value(QStringLiteral("ok")).toBool(), !bad)
                << command << ' ' << row.value(QStringLiteral("file")).toString().toStdString();
            failing += bad ? 1 : 0;
        }
        EXPECT_EQ(failing, int(badNames().size())) << command;
    }

    // A re-save leaves them as they are (the good ones are UTF-16 already).
    const CliResult r = run({QStringLiteral("encoding"), QStringLiteral("--resave"), QStringLiteral("--ext"),
                             QStringLiteral("con"), dir});
    // Exit code 1 because the bad names still fail. The bytes under each bad name must be
    // unchanged after the re-save.
    EXPECT_EQ(r.code, 1);
    for (const BadName &b : badNames())
        EXPECT_EQ(readRaw(rawPath(dir, b.bytes + ".con")), consist) << b.what;
}

TEST_F(NamesNotUtf8, ConsistsDebugMassAndSavesListThemAndLeaveThemAlone)
{
    const QString consists = msts.filePath(QStringLiteral("TRAINS/CONSISTS"));
    const QString saves = msts.filePath(QStringLiteral("SAVES/LESNAYA"));
    // This save's contents are copied under each bad name with a date part of 03032011_120000.
    const QByteArray save = readFile(saves + QStringLiteral("/EXPLORE_21052011_181530.sav"));
    for (const BadName &b : badNames()) {
        ASSERT_TRUE(writeRaw(rawPath(consists, b.bytes + ".con"), consist)) << b.what;
        ASSERT_TRUE(writeRaw(rawPath(saves, b.bytes + "_03032011_120000.sav"), save)) << b.what;
    }

    // consists: one broken row each, and why on stderr.
    CliResult r = run({QStringLiteral("consists"), QStringLiteral("--json"), QStringLiteral("--no-stats")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(count(r.err, QStringLiteral("No such file")), 0) << r.err.toStdString();
    // consists prints one JSON array, not one object per line.
    const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
    for (const BadName &b : badNames()) {
        const QString name = b.shown + QStringLiteral(".con");
        int listed = 0;
        for (const QJsonValue &row : rows) {
            if (row.toObject().value(QStringLiteral("FileName")).toString() == name) {
                ++listed;
                EXPECT_TRUE(row.toObject().value(QStringLiteral("Broken")).toBool()) << b.what;
            }
        }
        EXPECT_EQ(listed, 1) << b.what;
        // stderr gives the shown name in quotes followed by the phrase, once for each file.
        EXPECT_EQ(count(r.err, name + QStringLiteral("\" ") + NotUtf8), 1) << b.what << r.err.toStdString();
    }

    // saves: listed broken, each once, with why on stderr.
    r = run({QStringLiteral("saves"), QStringLiteral("--broken")});
    // The saves listing exits 0 even with broken saves among the entries.
    EXPECT_EQ(r.code, 0);
    for (const BadName &b : badNames()) {
        EXPECT_EQ(count(r.err, b.shown + QStringLiteral("_03032011_120000.sav\" ") + NotUtf8), 1)
            << b.what << r.err.toStdString();
    }
    // The date taken from each bad save's name appears once per save, so each is listed once.
    EXPECT_EQ(count(r.out, QStringLiteral("03.03.2011")), int(badNames().size())) << r.out.toStdString();

    // debug mass: each a failed line, the file still under its name.
    r = run({QStringLiteral("debug"), QStringLiteral("mass"), QStringLiteral("--groups"), QStringLiteral("con")});
    // Exit code 1 because the bad names cannot be renamed.
    EXPECT_EQ(r.code, 1);
    for (const BadName &b : badNames()) {
        EXPECT_EQ(count(r.out, QStringLiteral("NOT renamed: The name of \"") + consists +
                                   u'/' + b.shown + QStringLiteral(".con\" ") + NotUtf8),
                  1)
            << b.what << r.out.toStdString();
        // The file is still under its bad name with its original bytes.
        EXPECT_EQ(readRaw(rawPath(consists, b.bytes + ".con")), consist) << b.what;
    }
    // ... and restore does not touch them either.
    r = run({QStringLiteral("debug"), QStringLiteral("restore")});
    // restore must leave the bad names exactly as they were as well.
    for (const BadName &b : badNames())
        EXPECT_EQ(readRaw(rawPath(consists, b.bytes + ".con")), consist) << b.what;
}
