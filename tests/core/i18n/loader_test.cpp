// SPDX-License-Identifier: GPL-3.0-or-later
// The loader: the file format's rules, and what a bad or missing file does.

#include "core/i18n/messages.h"
#include "core/i18n/texttables.h"
#include "core/i18n/tsimodule.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Writes hand-made localization files into a temporary folder and loads them with TTsiModule, to
// check the format's parsing rules, the warnings for bad lines, missing and non-UTF-8 files, and
// reload. The write helper overwrites the named file each time and returns its path, so a test can
// change a file and then reload it. Loading fills the global message variables such as sArrYes and
// tables such as YesNoNames, which the tests read directly. The module's active language decides
// which section's text they hold.
class LoaderTest : public ::testing::Test
{
protected:
    // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros can only return from
    // functions returning void.
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("Localization.sil"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A fresh temporary folder for each test, removed together with the fixture.
    QTemporaryDir dir;
};

} // namespace

TEST_F(LoaderTest, FormatRules)
{
    // Covers comments, including indented ones, section names in any case, and both "\r\n" and
    // "\n" line endings. Also covers trimmed and quoted values, escapes, an "=" inside a value, a
    // platform-suffixed key, and a key with no message variable.
    const QString path = write(
        "\xEF\xBB\xBF; a comment\r\n"
        "[russian]\r\n"
        "sArrYes = Да \r\n"
        "sActCtrlTreeCapLoco=\"Локомотив: \"\r\n"
        "sActCtrlTrainsetMissing=Нет файла:\\n%s\\tконец\\\\\r\n"
        "sDirSelect=C:\\Games\\Train Simulator\r\n"
        "sComplete=a=b\r\n"
        "sArchWinRar=rar\r\n"
        "sArchWinRar@windows=WinRAR.exe\r\n"
        "  ; an indented comment\r\n"
        "TfrmMain.actOpen.text=&Открыть...\r\n"
        "[ENGLISH]\n"
        "sArrYes=Yes\n"
        "sActCtrlTreeCapLoco=\"\"quoted\"\"\n");
    TTsiModule tsi(path);
    ASSERT_TRUE(tsi.isLoaded());
    // A file that follows every rule must load without a single warning.
    EXPECT_TRUE(tsi.warnings().isEmpty()) << tsi.warnings().join(u'\n').toStdString();

    // The trailing space after "Да" is trimmed because the value is unquoted.
    EXPECT_EQ(sArrYes, QStringLiteral("Да"));
    // The quotes are removed, and the space inside them is kept.
    EXPECT_EQ(sActCtrlTreeCapLoco, QStringLiteral("Локомотив: "));
    EXPECT_EQ(sActCtrlTrainsetMissing, QStringLiteral("Нет файла:\n%s\tконец\\"));
    // Backslashes that do not start a known escape stay as written, so Windows paths need no
    // doubling.
    EXPECT_EQ(sDirSelect, QStringLiteral("C:\\Games\\Train Simulator"));
    // Only the first "=" splits key from value.
    EXPECT_EQ(sComplete, QStringLiteral("a=b"));
#ifdef Q_OS_WIN
    // On Windows the "@windows" line overrides the plain key's value, whichever comes first in the
    // file.
    EXPECT_EQ(sArchWinRar, QStringLiteral("WinRAR.exe"));
#else
    EXPECT_EQ(sArchWinRar, QStringLiteral("rar"));
#endif
    // Keys with no message variable are still kept and read through text().
    EXPECT_EQ(tsi.text(QStringLiteral("TfrmMain.actOpen.text")), QStringLiteral("&Открыть..."));

    tsi.setActiveLanguage(TTsiModule::ENGLISH);
    EXPECT_EQ(sArrYes, QStringLiteral("Yes"));
    // Inside a quoted value, a doubled quote becomes one quote.
    EXPECT_EQ(sActCtrlTreeCapLoco, QStringLiteral("\"quoted\""));
}

TEST_F(LoaderTest, MissingKeysYieldTheirNames)
{
    TTsiModule tsi(write("[RUSSIAN]\nsArrYes=Да\n[ENGLISH]\n"));
    EXPECT_EQ(sArrYes, QStringLiteral("Да"));
    // A key missing from the file leaves its variable equal to the key's own name.
    EXPECT_EQ(sActDelAsk, QStringLiteral("sActDelAsk"));
    // Tables are filled from their keys, so a missing sArrNo shows up as its name in YesNoNames
    // too.
    EXPECT_EQ(YesNoNames[false], QStringLiteral("sArrNo"));
    EXPECT_EQ(tsi.text(QStringLiteral("TfrmMain.actOpen.text")), QStringLiteral("TfrmMain.actOpen.text"));
    tsi.setActiveLanguage(TTsiModule::ENGLISH);
    // The English section is present but empty, and Russian texts are not borrowed for it.
    EXPECT_EQ(sArrYes, QStringLiteral("sArrYes")); // no fallback to the other language
}

TEST_F(LoaderTest, BadLinesAreSkippedAndListed)
{
    const QString path = write("sArrYes=before any section\n"
                               "[RUSSIAN]\n"
                               "no equals sign\n"
                               "=no key\n"
                               "sArrNo=Нет\n"
                               "sArrNo=Нет!\n"
                               "sArrYes@amiga=?\n"
                               "[KLINGON]\n"
                               "sArrYes=Hja'\n"
                               "[ENGLISH\n"
                               "sArrYes=unreachable\n");
    TTsiModule tsi(path);
    ASSERT_TRUE(tsi.isLoaded());
    // The repeat is warned about, yet its value replaces the earlier one.
    EXPECT_EQ(sArrNo, QStringLiteral("Нет!")); // the later of two wins
    EXPECT_EQ(sArrYes, QStringLiteral("sArrYes"));
    // The line after the broken "[ENGLISH" header was not loaded into English.
    EXPECT_EQ(tsi.text(QStringLiteral("sArrYes"), TTsiModule::ENGLISH), QStringLiteral("sArrYes"));
    const QStringList w = tsi.warnings();
    ASSERT_EQ(w.size(), 7) << w.join(u'\n').toStdString();
    EXPECT_TRUE(w[0].startsWith(QStringLiteral("line 1:")));
    EXPECT_TRUE(w[1].startsWith(QStringLiteral("line 3:")));
    EXPECT_TRUE(w[2].startsWith(QStringLiteral("line 4:")));
    EXPECT_TRUE(w[3].startsWith(QStringLiteral("line 6:")));
    EXPECT_TRUE(w[4].startsWith(QStringLiteral("line 7:")));
    EXPECT_TRUE(w[5].startsWith(QStringLiteral("line 8:")));
    EXPECT_TRUE(w[6].startsWith(QStringLiteral("line 10:")));
}

TEST_F(LoaderTest, MissingFileLoadsNothing)
{
    // The folder does not exist, so nothing can be read.
    TTsiModule tsi(dir.filePath(QStringLiteral("nowhere/Localization.sil")));
    EXPECT_FALSE(tsi.isLoaded());
    EXPECT_FALSE(tsi.warnings().isEmpty());
    // A module that loads nothing leaves each text, in variables and tables alike, equal to its
    // key name.
    EXPECT_EQ(AppName, QStringLiteral("AppName"));
    EXPECT_EQ(ElementTypeNames[etActivity], QStringLiteral("sElTypeAct"));
}

TEST_F(LoaderTest, AFileThatIsNotUtf8KeepsTheTextsLoadedBefore)
{
    TTsiModule tsi(write("[RUSSIAN]\nsArrYes=Да\n"));
    EXPECT_EQ(sArrYes, QStringLiteral("Да"));
    // "Да" in windows-1251: not UTF-8.
    const QString bad = write("[RUSSIAN]\nsArrYes=\xC4\xE0\n", QStringLiteral("bad.sil"));
    // A failed load returns false and keeps the texts of the previous successful load.
    EXPECT_FALSE(tsi.load(bad));
    EXPECT_EQ(sArrYes, QStringLiteral("Да"));
    // The warnings now hold only the encoding message, not the earlier load's list.
    ASSERT_EQ(tsi.warnings().size(), 1);
    EXPECT_TRUE(tsi.warnings().first().contains(QStringLiteral("UTF-8")));
}

TEST_F(LoaderTest, ReloadPicksUpAChangedFile)
{
    const QString path = write("[RUSSIAN]\nsArrYes=Да\n");
    TTsiModule tsi(path);
    int signals_ = 0;
    QObject::connect(&tsi, &TTsiModule::languageChanged, [&] { ++signals_; });
    write("[RUSSIAN]\nsArrYes=Ага\n");
    // reload re-reads the same path, refreshes the variables and the tables built from them, and
    // emits languageChanged once.
    EXPECT_TRUE(tsi.reload());
    EXPECT_EQ(sArrYes, QStringLiteral("Ага"));
    EXPECT_EQ(YesNoNames[true], QStringLiteral("Ага"));
    EXPECT_EQ(signals_, 1);
}
