// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli parse, tree and format, run as a separate program: their output
// is an interface that scripts rely on.

#include "clitest.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

class Cli : public CliTest
{
protected:
    static QString data(const char *name)
    {
        // Files under the tests' text/data folder: a valid activity, a service with a syntax
        // error, a wagon without a signature, and a name with no file.
        return QStringLiteral(VELNOR_TESTS_DIR "/text/data/") + QString::fromLatin1(name);
    }
    // `childSetup` runs in the child before the program starts (limits, signals).
    CliResult run(QStringList args, const std::function<void()> &childSetup = {}) const
    {
        // Every run gets the fixture's settings file, so the user's own settings never affect the
        // output.
        args << QStringLiteral("--ini") << cli.iniFile();
        return cli.run(args, childSetup);
    }
    QString homeFile(const QString &name) const { return cli.home() + u'/' + name; }
};

TEST_F(Cli, ParseTextAndExitCodes)
{
    const QString good = data("good.act"), bad = data("bad.srv");
    CliResult r = run({QStringLiteral("parse"), good});
    EXPECT_EQ(r.code, 0);
    // On success the exact line is the path, a colon and the message.
    EXPECT_EQ(r.out, (good + QStringLiteral(": Parsed successfully\n")).toUtf8());

    // Each file gets its own line, in Russian with --lang ru. One failing file makes the exit code
    // 1, and the message gives the line and character of the error.
    r = run({QStringLiteral("parse"), QStringLiteral("--lang"), QStringLiteral("ru"), good, bad});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(QString::fromUtf8(r.out),
              good + QStringLiteral(": Успешный синтаксический анализ\n") + bad +
                  QStringLiteral(": Обнаружена лишняя закрывающая скобка, строка 2, символ 7\n"));

    const QString nosig = data("nosig.wag");
    // A file without the signature header fails unless --no-signature is given.
    EXPECT_EQ(run({QStringLiteral("parse"), nosig}).code, 1);
    EXPECT_EQ(run({QStringLiteral("parse"), QStringLiteral("--no-signature"), nosig}).code, 0);

    // A file that cannot be read exits 2 even when the others parse. So do no file at all and an
    // unknown language.
    r = run({QStringLiteral("parse"), good, data("missing.act")});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("missing.act"));
    EXPECT_EQ(run({QStringLiteral("parse")}).code, 2);
    EXPECT_EQ(run({QStringLiteral("parse"), QStringLiteral("--lang"), QStringLiteral("de"), good}).code,
              2);
}

TEST_F(Cli, ParseJsonOneObjectPerLine)
{
    const CliResult r = run({QStringLiteral("parse"), QStringLiteral("--json"), data("good.act"),
                       data("bad.srv"), data("missing.act")});
    EXPECT_EQ(r.code, 2);
    // trimmed drops the final LF, so splitting gives exactly one entry per file.
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    const struct
    {
        const char *file, *status;
        int line, col;
    } expect[] = {
        {"good.act", "psSuccessful", 0, 0},
        {"bad.srv", "psExtraRightPar", 2, 7},
        {"missing.act", "ioError", 0, 0},
    };
    for (int i = 0; i < 3; ++i) {
        QJsonParseError e;
        const QJsonObject o = QJsonDocument::fromJson(lines[i], &e).object();
        ASSERT_EQ(e.error, QJsonParseError::NoError) << lines[i].toStdString();
        // QJsonObject::keys is sorted, so this checks the exact set of five keys.
        EXPECT_EQ(o.keys(), (QStringList{QStringLiteral("col"), QStringLiteral("file"),
                                         QStringLiteral("line"), QStringLiteral("message"),
                                         QStringLiteral("status")}));
        EXPECT_EQ(o.value(QStringLiteral("file")).toString(), data(expect[i].file));
        EXPECT_EQ(o.value(QStringLiteral("status")).toString(),
                  QString::fromLatin1(expect[i].status));
        // The default of -1 makes an absent key fail instead of reading as 0. Successful and
        // unreadable files report 0 for line and column.
        EXPECT_EQ(o.value(QStringLiteral("line")).toInt(-1), expect[i].line);
        EXPECT_EQ(o.value(QStringLiteral("col")).toInt(-1), expect[i].col);
        EXPECT_FALSE(o.value(QStringLiteral("message")).toString().isEmpty());
    }
}

TEST_F(Cli, TreeListsPaths)
{
    CliResult r = run({QStringLiteral("tree"), data("good.act")});
    EXPECT_EQ(r.code, 0);
    // Each node is listed as a path, and its value becomes one more path element. Quoted strings
    // keep their quotes.
    EXPECT_EQ(QString::fromUtf8(r.out),
              QStringLiteral("/Tr_Activity\n/Tr_Activity/Serial\n/Tr_Activity/Serial/1\n"
                             "/Tr_Activity/Tr_Activity_Header\n"
                             "/Tr_Activity/Tr_Activity_Header/RouteID\n"
                             "/Tr_Activity/Tr_Activity_Header/RouteID/USA1\n"
                             "/Tr_Activity/Tr_Activity_Header/Name\n"
                             "/Tr_Activity/Tr_Activity_Header/Name/\"Ночь\"\n"));

    // On a syntax error stdout stays empty, and the position goes to stderr.
    r = run({QStringLiteral("tree"), data("bad.srv")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains("line 2, column 7"));

    r = run({QStringLiteral("tree"), QStringLiteral("--no-signature"), data("nosig.wag")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QByteArray("/Wagon\n/Wagon/Name\n/Wagon/Name/x\n"));
    EXPECT_EQ(run({QStringLiteral("tree"), data("missing.act")}).code, 2);
    // tree takes exactly one file, so a second file is a usage error.
    EXPECT_EQ(run({QStringLiteral("tree"), data("good.act"), data("bad.srv")}).code, 2);
}

TEST_F(Cli, FormatToStdoutAndToUtf16File)
{
    // The formatted text: a header line, a blank line, then a tab-indented tree with CR LF line
    // ends.
    const QString expected = QStringLiteral(
        "SIMISA@@@@@@@@@@JINX0a0t______\r\n\r\nTr_Activity (\r\n\tSerial ( 1 )\r\n"
        "\tTr_Activity_Header (\r\n\t\tRouteID ( USA1 )\r\n\t\tName ( \"Ночь\" )\r\n\t)\r\n)\r\n");
    CliResult r = run({QStringLiteral("format"), data("good.act")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(QString::fromUtf8(r.out), expected);

    const QString out = homeFile(QStringLiteral("out.act"));
    r = run({QStringLiteral("format"), QStringLiteral("-o"), out, data("good.act")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.isEmpty());
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file starts with the FF FE byte order mark. The rest is compared as UTF-16 code units
    // against the same text printed on stdout.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                 (bytes.size() - 2) / 2),
              expected);

    EXPECT_EQ(run({QStringLiteral("format"), data("bad.srv")}).code, 1);
    // A target in a folder that does not exist exits 2.
    EXPECT_EQ(run({QStringLiteral("format"), QStringLiteral("-o"),
                   homeFile(QStringLiteral("no/such/dir/x")), data("good.act")})
                  .code,
              2);
}

#ifdef Q_OS_UNIX
// A write the system cuts short (here a file size limit) is a failure: exit 2
// and the old file untouched, not a truncated file reported as saved.
TEST_F(Cli, FormatShortWriteFailsAndKeepsTheOldFile)
{
    const QString out = homeFile(QStringLiteral("kept.act"));
    {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Known old content, so the test can tell afterwards whether the file was replaced.
        f.write("old");
    }
    const CliResult r = run({QStringLiteral("format"), QStringLiteral("-o"), out, data("good.act")},
                            [] {
                                // With SIGXFSZ ignored, a write past the size limit fails with an
                                // error instead of ending the process, so the program itself has
                                // to report it.
                                std::signal(SIGXFSZ, SIG_IGN);
                                rlimit limit{};
                                // The current limits are read first, so only the soft limit
                                // changes and the hard limit stays as it was.
                                getrlimit(RLIMIT_FSIZE, &limit);
                                limit.rlim_cur = 64; // less than the formatted text
                                setrlimit(RLIMIT_FSIZE, &limit);
                            });
    EXPECT_EQ(r.code, 2) << r.err.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The original three bytes are still there after the failed save.
    EXPECT_EQ(f.readAll(), QByteArray("old"));
}
#endif

} // namespace
