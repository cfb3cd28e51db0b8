// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli's common options as the configuration sees them: --ini, --lang,
// --msts and VELNOR_MSTS_DIR, run on the built program.

#include "clitest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Reports whether any character falls in U+0400 to U+04FF, the Unicode Cyrillic block; the cases
// treat one such character anywhere in the output as proof that the Russian texts were used.
bool hasCyrillic(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}

using CliOptions = CliTest;

} // namespace

TEST_F(CliOptions, SettingsLanguageAndInstallation)
{
    QTemporaryDir tmp;
    const QString ini = tmp.filePath(QStringLiteral("s.ini"));
    // The first case expects this setting alone to give Russian output, and these same bytes are
    // compared with the file at the end.
    const QByteArray iniText = "[Language]\nLanguage=1\n";
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(iniText);
        // A file without the expected signature makes parse fail, so every case that gets past
        // option checking ends with exit code 1.
        QFile bad(tmp.filePath(QStringLiteral("bad.act")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("no signature here");
    }
    // This folder is never created, so the environment variable and --msts both name a folder that
    // does not exist.
    const QString missing = tmp.filePath(QStringLiteral("no-msts"));

    struct Case
    {
        const char *name;
        QStringList extra;
        QString envMsts;
        int exitCode;
        bool russian;
        bool warnsAboutFolder;
    };
    // The missing folder only warns when it comes from VELNOR_MSTS_DIR, and the run still ends
    // with 1 from the bad file. Given as --msts, the same folder stops the run as a usage error
    // with exit 2. In the last three cases, --lang en overrides the ini's language.
    const Case cases[] = {
        {"language from --ini", {}, QString(), 1, true, false},
        {"--lang wins",
         {QStringLiteral("--lang"), QStringLiteral("en")},
         QString(),
         1,
         false,
         false},
        {"missing VELNOR_MSTS_DIR warns",
         {QStringLiteral("--lang"), QStringLiteral("en")},
         missing,
         1,
         false,
         true},
        {"missing --msts is a usage error",
         {QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--msts"), missing},
         QString(),
         2,
         false,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case in a home of its own.
        CliRunner runner;
        // An empty envMsts leaves the variable unset rather than setting it to an empty string.
        if (!c.envMsts.isEmpty())
            runner.setEnvironment(QStringLiteral("VELNOR_MSTS_DIR"), c.envMsts);
        runner.setWorkingDirectory(tmp.path());
        const CliResult r = runner.run(QStringList{QStringLiteral("parse"), QStringLiteral("bad.act"),
                                                QStringLiteral("--ini"), ini} +
                                    c.extra);
        // A code of -1 is taken to mean the program did not run at all, so the checks below would
        // say nothing.
        ASSERT_NE(r.code, -1);
        const QString output = QString::fromUtf8(r.out + r.err);
        EXPECT_EQ(r.code, c.exitCode) << output.toStdString();
        EXPECT_EQ(hasCyrillic(output), c.russian) << output.toStdString();
        // The warning prefix and the missing path must both appear, so an unrelated warning does
        // not count.
        EXPECT_EQ(output.contains(QStringLiteral("warning: ")) && output.contains(missing),
                  c.warnsAboutFolder)
            << output.toStdString();
    }
    // The command line reads the settings and never writes them.
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), iniText);
}
