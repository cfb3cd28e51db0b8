// SPDX-License-Identifier: GPL-3.0-or-later
// What velnor-cli says, and in which language: messages, usage and --help
// follow --lang (before or after the command), name what is wrong with a path,
// and leave Qt's own diagnostics to --verbose.

#include "clitest.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MessageCase
{
    const char *name;
    std::vector<const char *> args; // {samples}, {activity} and {long} are filled in
    int code;
    const char *out; // stdout starts with it ("" for anything)
    const char *err; // stderr holds it ("" for anything)
};

} // namespace

using CliMessages = CliTest;

TEST_F(CliMessages, InTheActiveLanguageAndNamingWhatIsWrong)
{
    const QString activity =
        samples() + QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/les_complete.act");
    // A name longer than any file system takes.
    const QString tooLong = samples() + u'/' + QString(300, u'a') + QStringLiteral(".act");
    const std::vector<MessageCase> cases = {
        {"usage line names the command",
         {"consist", "--help"},
         0,
         "Usage: velnor-cli consist [options]",
         ""},
        {"--help in Russian",
         {"--lang", "ru", "stock", "--help"},
         0,
         "Использование: velnor-cli stock",
         ""},
        {"command list in Russian", {"--lang", "ru"}, 2, "Использование: velnor-cli COMMAND", ""},
        {"unknown option in Russian",
         {"consists", "--lang", "ru", "--bogus"},
         2,
         "",
         "неизвестный параметр: bogus"},
        {"no such consist in Russian",
         {"--lang", "ru", "consist", "--msts", "{samples}", "nope"},
         2,
         "",
         "nope: нет такого состава"},
        {"no such service in Russian",
         {"--lang", "ru", "timetable", "{activity}", "NO_SUCH"},
         1,
         "",
         "В сценарии нет службы «NO_SUCH»."},
        {"a folder for debug hide",
         {"debug", "hide", "--msts", "{samples}", "{samples}"},
         2,
         "",
         "is a folder, not a file"},
        {"a folder for delete-activity",
         {"delete-activity", "--msts", "{samples}", "{samples}/ROUTES"},
         2,
         "",
         "is a folder, not a file"},
        {"a name too long",
         {"check", "--msts", "{samples}", "{long}"},
         2,
         "",
         "File name too long"},
        {"global options before the command",
         {"--msts", "{samples}", "--lang", "en", "consists", "--broken"},
         1,
         "1\tles_broken.con",
         ""},
    };
    for (const MessageCase &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args;
        for (const char *a : c.args)
            args << QString::fromUtf8(a)
                        .replace(QLatin1String("{samples}"), samples())
                        .replace(QLatin1String("{activity}"), activity)
                        .replace(QLatin1String("{long}"), tooLong);
        const CliResult r = cli.run(args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        const QString out = QString::fromUtf8(r.out), err = QString::fromUtf8(r.err);
        if (*c.out)
            EXPECT_TRUE(out.startsWith(QString::fromUtf8(c.out))) << out.toStdString();
        if (*c.err)
            EXPECT_TRUE(err.contains(QString::fromUtf8(c.err))) << err.toStdString();
        // The program's path is never the name it is called by.
        EXPECT_FALSE(out.contains(CliRunner::program()) || err.contains(CliRunner::program()));
    }
}

// Qt's diagnostics (drawing wants a runtime folder) reach stderr only with --verbose.
TEST_F(CliMessages, DiagnosticsOnlyWithVerbose)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("scheme.png"));
    cli.setEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), QString());
    const QStringList args{QStringLiteral("consist"),
                           QStringLiteral("--png"),
                           png,
                           QStringLiteral("--msts"),
                           samples(),
                           QStringLiteral("hb_pickup")};
    const CliResult quiet = cli.run(args);
    EXPECT_EQ(quiet.code, 0);
    EXPECT_TRUE(quiet.err.isEmpty()) << quiet.err.toStdString();
    const CliResult verbose = cli.run(args + QStringList{QStringLiteral("--verbose")});
    EXPECT_EQ(verbose.code, 0);
    EXPECT_TRUE(verbose.err.contains("XDG_RUNTIME_DIR")) << verbose.err.toStdString();
}
