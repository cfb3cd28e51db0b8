// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped Localization.sil: every key in both languages, values that
// agree with what the program passes, and the language switch.

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/i18n/texttables.h"
#include "core/i18n/tsimodule.h"
#include "text/simisaparser.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace {

// Loads the shipped Localization.sil and checks it against the program's message keys. Both
// languages must hold the same keys, each with a non-blank text. Format texts must take the
// argument indices the program passes, number patterns must agree between languages, and a
// language switch must refresh every variable, table and parser text. sortedIndices,
// snapshotVariables and snapshotTables turn texts into values that can be compared, so a switch
// and a switch back can be checked for an exact round trip. Each test builds its own TTsiModule,
// which is TTsiModule::instance() until it is destroyed.
const QString shippedFile = QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil");

QList<int> sortedIndices(const QString &text)
{
    // Sorting makes the order of placeholders in a translation irrelevant; duplicates are kept, so
    // an index used twice still shows.
    QList<int> v = formatArgIndices(text);
    std::sort(v.begin(), v.end());
    return v;
}

std::map<QString, QString> snapshotVariables()
{
    std::map<QString, QString> m;
    for (const TMessageKey &k : messageKeys())
        m[QLatin1String(k.name)] = *k.variable;
    return m;
}

// Flattens every table, in one fixed order, into one list; the variable tables add both the token
// and the description of each entry.
QStringList snapshotTables()
{
    QStringList all;
    auto add = [&](const auto &table) {
        for (const auto &s : table)
            all.append(s);
    };
    add(ElementTypeNames);
    add(DifficultyNames);
    add(SeasonNames);
    add(WeatherNames);
    for (const auto &v : ActVarTable)
        all << v.token << v.description;
    for (const auto &v : TSVarTable)
        all << v.token << v.description;
    for (const auto &v : OnlineVarTable)
        all << v.token << v.description;
    add(TimeTableColTitles);
    add(WorkTableColTitles);
    add(TaskTypeNames);
    add(TaskResultNames);
    add(TreeNodeNames);
    add(YesNoNames);
    add(APKDiffNames);
    add(DayNames);
    add(MonthNames);
    add(ParseStatusTexts);
    return all;
}

} // namespace

TEST(LocalizationFile, LoadsCleanlyWithTheSameKeysInBothLanguages)
{
    TTsiModule tsi(shippedFile);
    ASSERT_TRUE(tsi.isLoaded());
    EXPECT_TRUE(tsi.warnings().isEmpty()) << tsi.warnings().join(u'\n').toStdString();

    const QStringList ru = tsi.keys(TTsiModule::RUSSIAN);
    const QStringList en = tsi.keys(TTsiModule::ENGLISH);
    const QSet<QString> ruSet(ru.begin(), ru.end());
    const QSet<QString> enSet(en.begin(), en.end());
    for (const QString &k : ruSet - enSet)
        ADD_FAILURE() << "only in RUSSIAN: " << k.toStdString();
    for (const QString &k : enSet - ruSet)
        ADD_FAILURE() << "only in ENGLISH: " << k.toStdString();
    // The key count is pinned, so adding or removing a message key must also change this number.
    EXPECT_EQ(messageKeys().size(), std::size_t(534));
}

TEST(LocalizationFile, EveryMessageKeyHasATextInBothLanguages)
{
    TTsiModule tsi(shippedFile);
    for (const TMessageKey &k : messageKeys()) {
        const QString key = QLatin1String(k.name);
        for (int lang : {1, 2}) {
            // hasText tells a real entry from the key-name fallback, and the trimmed check rejects
            // a value made only of spaces.
            EXPECT_TRUE(tsi.hasText(key, lang)) << k.name << " in language " << lang;
            EXPECT_FALSE(tsi.text(key, lang).trimmed().isEmpty()) << k.name << " in language " << lang;
        }
    }
}

TEST(LocalizationFile, FormatsTakeExactlyTheValuesTheProgramPasses)
{
    TTsiModule tsi(shippedFile);
    for (const TMessageKey &k : messageKeys()) {
        const QString key = QLatin1String(k.name);
        const QString ru = tsi.text(key, TTsiModule::RUSSIAN);
        const QString en = tsi.text(key, TTsiModule::ENGLISH);
        // These keys hold number patterns, not texts with numbered values, so the index check
        // below would not apply.
        if (k.values == MessageNumberPattern) {
            // Both languages show a number the same way; only a quoted unit
            // ("MB", "МБ") is the language's own.
            static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|'[^']*'"));
            // Strips quoted literals such as units, so only the digit layout is compared.
            const QString ruNumber = QString(ru).remove(quoted);
            const QString enNumber = QString(en).remove(quoted);
            // Zero, a fraction and a large value with a fraction exercise the pattern's integer
            // and decimal parts.
            for (double v : {0.0, 1.5, 1234567.891})
                EXPECT_EQ(formatNumber(ruNumber, v), formatNumber(enNumber, v)) << k.name;
            continue;
        }
        // Both languages refer to the same values...
        EXPECT_EQ(sortedIndices(ru), sortedIndices(en)) << k.name;
        // With no values, only agreement between the languages is required.
        if (k.values == 0)
            continue; // a plain text is never formatted; mask tokens such as %dd% are fine
        // ...and each value is used exactly once.
        QList<int> want;
        // For values = 3 the texts must use exactly {1, 2, 3}; a text using %1 twice gives {1, 1,
        // 2} and fails.
        for (int i = 1; i <= k.values; ++i)
            want.append(i);
        EXPECT_EQ(sortedIndices(ru), want) << k.name << ": " << ru.toStdString();
    }
}

TEST(LocalizationFile, NumberPatternsAndDateFormat)
{
    TTsiModule tsi(shippedFile);
    // A file of 1536 bytes shows 1.5 kilobytes.
    EXPECT_EQ(formatNumber(sConsistsFileSize, 1536 / 1024.0), QStringLiteral("1.5"));
    // Trainset folders carry their unit, in the active language.
    EXPECT_EQ(formatNumber(sConsistsFileSizeMB, 3.5 * 1024 * 1024 / 1024 / 1024), QStringLiteral("3.50 МБ"));
    // The kilobyte pattern shows one decimal place and its unit.
    EXPECT_EQ(formatNumber(sTrainsetSizeKB, 1.5), QStringLiteral("1.5 КБ"));

    // Sunday, 1 January: the first entries of both name tables.
    const auto date = [] { return fmt(sDateFormat, dayName(1), 1, monthName(1), 2023, 8, 5, 3); };
    EXPECT_EQ(date(), QStringLiteral("Воскресенье, 1 января 2023 г., 08:05:03"));
    tsi.setActiveLanguage(TTsiModule::ENGLISH);
    EXPECT_EQ(date(), QStringLiteral("Sunday, January 1, 2023, 08:05:03"));
}

TEST(LocalizationFile, ArchiverProgramIsPerPlatform)
{
    TTsiModule tsi(shippedFile);
#ifdef Q_OS_WIN
    EXPECT_EQ(sArchWinRar, QStringLiteral("WinRAR.exe"));
#else
    EXPECT_EQ(sArchWinRar, QStringLiteral("rar"));
#endif
}

TEST(LocalizationFile, LanguageSwitchRefreshesVariablesTablesAndParserTexts)
{
    TTsiModule tsi(shippedFile);
    ASSERT_EQ(tsi.activeLanguage(), TTsiModule::RUSSIAN);
    const auto vars = snapshotVariables();
    const QStringList tables = snapshotTables();
    // The parser's status text is taken before the switch, to show later that the parser follows
    // the module.
    const QString parserRu = SIMISAStatusText(psSuccessful);
    EXPECT_EQ(parserRu, sSIMISASuccessful);

    int signals_ = 0;
    QString seenInSignal;
    // The handler reads a table, so it checks the tables are refreshed before languageChanged is
    // emitted.
    QObject::connect(&tsi, &TTsiModule::languageChanged, [&] {
        ++signals_;
        seenInSignal = YesNoNames[true]; // already refreshed when windows hear of it
    });

    EXPECT_TRUE(tsi.setActiveLanguage(TTsiModule::ENGLISH));
    EXPECT_EQ(signals_, 1);
    EXPECT_EQ(seenInSignal, QStringLiteral("Yes"));
    EXPECT_EQ(sArrYes, QStringLiteral("Yes"));
    EXPECT_EQ(elementTypeName(etEng), QStringLiteral("Engine"));
    EXPECT_EQ(taskResultName(trActivityFail), QStringLiteral("Activity failed"));
    EXPECT_EQ(monthName(12), QStringLiteral("December"));
    EXPECT_EQ(SIMISAStatusText(psSuccessful), sSIMISASuccessful);
    EXPECT_NE(SIMISAStatusText(psSuccessful), parserRu);
    // At least one table entry must differ between the two languages.
    EXPECT_NE(snapshotTables(), tables);

    // The same language again, or one that does not exist: nothing happens.
    EXPECT_TRUE(tsi.setActiveLanguage(TTsiModule::ENGLISH));
    // The current language again returns true but emits nothing; codes 3 and 0 return false and
    // keep English active.
    EXPECT_FALSE(tsi.setActiveLanguage(3));
    EXPECT_FALSE(tsi.setActiveLanguage(0));
    EXPECT_EQ(signals_, 1);
    EXPECT_EQ(tsi.activeLanguage(), TTsiModule::ENGLISH);

    EXPECT_TRUE(tsi.setActiveLanguage(TTsiModule::RUSSIAN));
    EXPECT_EQ(signals_, 2);
    // Switching back restores every variable and table exactly, so a switch leaves nothing from
    // the other language behind.
    EXPECT_EQ(snapshotVariables(), vars);
    EXPECT_EQ(snapshotTables(), tables);
    EXPECT_EQ(SIMISAStatusText(psSuccessful), parserRu);
}

TEST(LocalizationFile, TablesFollowTheirKeys)
{
    TTsiModule tsi(shippedFile);
    // The mask window's three lists.
    EXPECT_EQ(ActVarTable.size(), 10u);
    EXPECT_EQ(TSVarTable.size(), 9u);
    EXPECT_EQ(OnlineVarTable.size(), 4u);
    EXPECT_EQ(ActVarTable[3].token, sActVarNyyyy);
    EXPECT_EQ(ActVarTable[3].description, sActVarVyyyy);
    EXPECT_EQ(ActVarTable[3].token, QStringLiteral("%yyyy%"));
    EXPECT_EQ(OnlineVarTable[3].token, TSVarTable[0].token); // the tsdir pair serves both

    EXPECT_EQ(yesNoName(false), sArrNo);
    EXPECT_EQ(apkDiffName(true), sAPKDiff);
    EXPECT_EQ(dayName(7), sDOWSat);
    // Nine parse statuses, the last of them the error text.
    EXPECT_EQ(ParseStatusTexts.size(), 9);
    EXPECT_EQ(ParseStatusTexts.last(), sSIMISAError);
    EXPECT_EQ(TaskTypeNames[ttEventTypeAssembleTrainAtLocation], sTaskTypeMakeConAt);
    EXPECT_EQ(TimeTableColTitles[9], sTimeTblColNumFStart);

    // Values from files outside a table give an empty text, not a crash.
    EXPECT_EQ(difficultyName(2), sDiffHard);
    EXPECT_TRUE(difficultyName(3).isEmpty());
    EXPECT_TRUE(seasonName(-1).isEmpty());
    EXPECT_TRUE(weatherName(99).isEmpty());
    EXPECT_TRUE(dayName(0).isEmpty());
    EXPECT_TRUE(monthName(13).isEmpty());
    EXPECT_TRUE(elementTypeName(TElementType(200)).isEmpty());
}

TEST(LocalizationFile, DestroyingTheModuleStoresTheLanguage)
{
    // Starting from language 1 makes the stored value of 2 below come only from the destructor.
    AppConfig.ActiveLanguage = 1;
    {
        TTsiModule tsi(shippedFile);
        tsi.setActiveLanguage(TTsiModule::ENGLISH);
        EXPECT_EQ(TTsiModule::instance(), &tsi);
    }
    // Destroying the module wrote its active language to AppConfig and cleared the instance
    // pointer.
    EXPECT_EQ(AppConfig.ActiveLanguage, 2);
    EXPECT_EQ(TTsiModule::instance(), nullptr);
    // The language is set back so later tests start in Russian.
    AppConfig.ActiveLanguage = 1;
}

// The parser's reasons for an unreadable file come from the localization too.
TEST(LocalizationFile, UnreadableFileReasonsFollowTheLanguage)
{
    TTsiModule tsi(shippedFile);
    QTemporaryDir dir;
    const struct
    {
        int language;
        const char16_t *folder;
    } rows[] = {{TTsiModule::ENGLISH, u"Cannot open file \"%1\": it is a folder"},
                {TTsiModule::RUSSIAN, u"Не удаётся открыть файл «%1»: это папка"}};
    for (const auto &r : rows) {
        ASSERT_TRUE(tsi.setActiveLanguage(r.language));
        QString text;
        QString error;
        // Reading a folder as a file fails, and the reason is taken from the active language's
        // texts.
        EXPECT_FALSE(ReadSIMISAFileText(dir.path(), text, &error));
        EXPECT_EQ(error, QString::fromUtf16(r.folder).arg(dir.path()));
    }
    ResetSIMISAFileErrorTexts();
}
