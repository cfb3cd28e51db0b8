// SPDX-License-Identifier: GPL-3.0-or-later
// The consist manager without its window: the list of the sample installation
// with and without statistics, the cell texts, sorting across "only broken",
// deletion and the move of unused consists.

#include "operations/consists/consistlist.h"
#include "operations/consists/consistmoves.h"

#include "core/config/appconfigurator.h"
#include "core/config/inifile.h"
#include "core/i18n/messages.h"
#include "core/i18n/tsimodule.h"
#include "core/platform/pathresolver.h"
#include "core/platform/shell.h"
#include "support/english.h"
#include "support/scriptedprompter.h"
#include "support/tempinstallation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The shared sample installation is only read here; the ConsistMoves fixture works on a temporary
// copy because moving and deleting change files.
const QString Samples = QStringLiteral(VELNOR_SAMPLES_DIR);

// Keeps the order of the rows as given, so a comparison with this list checks the sort as well as
// the contents.
QStringList namesOf(const QList<TConsistData *> &rows)
{
    QStringList names;
    for (const TConsistData *d : rows)
        names << d->FileName;
    return names;
}

// Walks all() rather than shown(), so the "only broken" filter and the current sort do not affect
// which consists are found broken.
QStringList brokenOf(const TConsistList &list)
{
    QStringList names;
    for (const auto &d : list.all())
        if (d->Broken)
            names << d->FileName;
    return names;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    // Path lookups are cached, so the cache is cleared after each write so that the new file is
    // found.
    invalidatePathCache();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that is missing or unreadable reads as an empty array, and the comparison with the
    // expected text then fails instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QStringList BrokenSamples{QStringLiteral("les_broken.con"),
                                QStringLiteral("les_missing_stock.con")};

} // namespace

TEST(ConsistList, SamplesWithAndWithoutStatistics)
{
    useEnglish();
    ScriptedPrompter sink;
    // The scope routes status and progress to sink only while the scope exists, and the progress
    // count below is read from it.
    const StatusSinkScope scope(&sink);
    TConsistList list;
    list.refresh(Samples, true);
    // Every consist, ordered by name without regard to case.
    EXPECT_EQ(namesOf(list.shown()),
              (QStringList{QStringLiteral("hb_coal_train.con"), QStringLiteral("hb_mixed.con"),
                           QStringLiteral("HB_Pickup.con"), QStringLiteral("hb_unused_fish.con"),
                           QStringLiteral("les_broken.con"), QStringLiteral("les_empty_run.con"),
                           QStringLiteral("les_freight_2te10.con"),
                           QStringLiteral("les_missing_stock.con"),
                           QStringLiteral("les_pass_vl80.con"), QStringLiteral("les_shunt_su.con"),
                           QStringLiteral("tutorial_freight.con")}));
    EXPECT_EQ(brokenOf(list), BrokenSamples);
    EXPECT_EQ(sink.progress, 10); // moved every 10th file
    // In the case-blind order listed above, the fourth shown row is hb_unused_fish.con.
    const TConsistData &fish = *list.shown().at(3);
    EXPECT_EQ(fish.Stat.totalCount(), 4);
    EXPECT_EQ(fish.Stat.FSchema.size(), 4);
    EXPECT_FALSE(consistColumnText(fish, ccLength, 3, true).isEmpty());

    // Statistics off: the figures are neither computed nor shown, yet the
    // consists with missing rolling stock are still broken.
    list.refresh(Samples, false);
    EXPECT_EQ(list.all().size(), std::size_t(11));
    EXPECT_EQ(brokenOf(list), BrokenSamples);
    for (const auto &d : list.all()) {
        EXPECT_EQ(d->Stat.totalCount(), 0) << d->FileName.toStdString();
        // With statistics off, every column from ccCount onward is blank, while the size still
        // shows because it comes from the file itself.
        for (int c = ccCount; c < ConsistColumnCount; ++c)
            EXPECT_TRUE(consistColumnText(*d, c, 0, false).isEmpty());
        EXPECT_FALSE(consistColumnText(*d, ccSize, 0, false).isEmpty());
    }

    // No consists folder: an empty list.
    QTemporaryDir empty;
    // A folder without TRAINS/CONSISTS gives an empty list, not an error, and clears the rows left
    // from the earlier refresh.
    list.refresh(empty.path(), true);
    EXPECT_TRUE(list.all().empty());
    EXPECT_TRUE(list.shown().isEmpty());
}

TEST(ConsistList, CellTexts)
{
    useEnglish();
    TConsistData empty; // a consist with no vehicles
    empty.FileName = QStringLiteral("empty.con");
    empty.Size = 1536;
    TConsistData big;
    big.Size = 2048 * 1024;
    // Worked sums for the cells below: 2+1230+2+0 = 1234 cars, 40.5+1000+0+0.25 = 1040.75 m,
    // 12+4000+0+0 = 4012 axles, and 2048×1024 bytes shown as "2,048.0" in thousands.
    big.Stat.FCount = {2, 1230, 2, 0};
    big.Stat.FLength = {40.5, 1000, 0, 0.25};
    big.Stat.FWeight = {276, 0, 0, 0};
    big.Stat.FAxes = {12, 4000, 0, 0};
    big.Stat.FSchema = QStringLiteral("8•°");
    struct Case
    {
        const TConsistData *item;
        int column;
        int row;
        const char16_t *text;
    } cases[] = {
        {&empty, ccNumber, 0, u"1"},
        {&empty, ccFileName, 0, u"empty.con"},
        {&empty, ccSize, 0, u"1.5"},
        {&empty, ccCount, 0, u""},
        {&empty, ccLength, 0, u"0.00"},
        {&empty, ccMass, 0, u"0.00"},
        {&empty, ccAxles, 0, u""},
        {&empty, ccScheme, 0, u""},
        {&big, ccNumber, 41, u"42"},
        {&big, ccSize, 0, u"2,048.0"},
        {&big, ccCount, 0, u"1,234"},
        {&big, ccLength, 0, u"1,040.75"},
        {&big, ccMass, 0, u"276.00"},
        {&big, ccAxles, 0, u"4,012"},
        {&big, ccScheme, 0, u"8•°"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(consistColumnText(*c.item, c.column, c.row, true), QString::fromUtf16(c.text))
            << "column " << c.column;
}

TEST(ConsistList, SortingSurvivesShowBroken)
{
    useEnglish();
    TConsistList list;
    list.refresh(Samples, true);
    // sortBy tells the direction it chose: the first click on a column sorts ascending (true), and
    // a second click on the same column reverses it (false).
    EXPECT_TRUE(list.sortBy(ccFileName)); // first click: ascending
    EXPECT_FALSE(list.sortBy(ccFileName));
    const QStringList descending = namesOf(list.shown());
    EXPECT_EQ(descending.first(), QStringLiteral("tutorial_freight.con"));

    // The broken rows keep the descending file-name order chosen above, so les_missing_stock comes
    // before les_broken. Turning the filter off must bring back exactly the same full descending
    // list.
    list.setShowBroken(true);
    EXPECT_EQ(namesOf(list.shown()),
              (QStringList{QStringLiteral("les_missing_stock.con"), QStringLiteral("les_broken.con")}));
    list.setShowBroken(false);
    EXPECT_EQ(namesOf(list.shown()), descending);

    // By vehicle count, then the scheme: numbers and texts of the statistics.
    list.sortBy(ccCount);
    int last = -1;
    for (const TConsistData *d : list.shown()) {
        EXPECT_GE(d->Stat.totalCount(), last);
        last = d->Stat.totalCount();
    }
}

class ConsistMoves : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useEnglish();
        ASSERT_FALSE(msts.path().isEmpty());
        // The configuration is global, so it is reset and then read from an ini inside the
        // temporary installation; the folder chosen in a test is then saved there and cannot leak
        // into other tests.
        AppConfig.Reset();
        AppConfig.Init(ini());
        AppConfig.MSTSDir = msts.path();
        invalidatePathCache();
    }
    // Resetting again leaves no MSTSDir pointing at a copy that is about to be removed.
    void TearDown() override { AppConfig.Reset(); }
    QString ini() const { return msts.dir().filePath(QStringLiteral("velnor.ini")); }
    QString consists() const { return msts.filePath(QStringLiteral("TRAINS/CONSISTS")); }

    TempInstallation msts;
    ScriptedPrompter prompts;
    // The one scripted prompter both answers questions and collects status. The scopes are
    // declared after it, so it is built before they point to it and outlives them.
    const PrompterScope prompterScope{&prompts};
    const StatusSinkScope sinkScope{&prompts};
};

TEST_F(ConsistMoves, NameClashInTheTargetIsKeptAndTheFolderRemembered)
{
    const QString target = msts.dir().filePath(QStringLiteral("unused"));
    // Names compare without regard to case, as MSTS reads them.
    writeFile(target + QStringLiteral("/HB_UNUSED_FISH.CON"), "theirs");
    // Yes answers the move question, and the queued choice answers the folder question with the
    // target.
    prompts.answers = {PromptAnswer::Yes};
    prompts.choices = {target};

    const TUnusedMoveResult r = MoveUnusedConsists(msts.path());
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.target, target);
    // Only les_empty_run is moved. hb_unused_fish stays in the consists folder, because the target
    // already holds "HB_UNUSED_FISH.CON", and the file already in the target keeps its contents.
    EXPECT_EQ(r.moved, QStringList{consists() + QStringLiteral("/les_empty_run.con")});
    EXPECT_EQ(r.kept, QStringList{consists() + QStringLiteral("/hb_unused_fish.con")});
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/les_empty_run.con")));
    EXPECT_TRUE(QFile::exists(consists() + QStringLiteral("/hb_unused_fish.con")));
    EXPECT_EQ(readFile(target + QStringLiteral("/HB_UNUSED_FISH.CON")), QByteArray("theirs"));

    // The activity that does not parse is named once, in context; then asked,
    // the folder chosen, and the closing message names the kept one.
    ASSERT_EQ(prompts.messages.size(), std::size_t(3));
    EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(fmt(sConUnusedSkipped, QString())));
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("hb_broken.act")));
    // The question counts both unused consists, 2, including the one that is later kept.
    EXPECT_EQ(prompts.messages[1].text, fmt(sConMoveUnused, 2));
    EXPECT_EQ(prompts.messages[2].icon, PromptIcon::Warning);
    EXPECT_TRUE(prompts.messages[2].text.contains(QStringLiteral("hb_unused_fish.con")));
    EXPECT_FALSE(prompts.messages[2].text.contains(QStringLiteral("les_empty_run")));
    EXPECT_TRUE(prompts.log.contains(QStringLiteral("status0: ") + sConFindUnused));
    EXPECT_EQ(prompts.progress, 7); // one step per activity

    // The folder is the next starting folder, also after a restart.
    EXPECT_EQ(AppConfig.unusedConsDir, target);
    // Resetting and reading the ini again shows the folder was written to the file, not only held
    // in memory.
    AppConfig.Reset();
    AppConfig.Init(ini());
    AppConfig.ReadIni();
    EXPECT_EQ(AppConfig.unusedConsDir, target);
}

TEST_F(ConsistMoves, NothingUnusedOnlyTellsSo)
{
    // With both unused consists removed, every remaining consist is used by some activity.
    for (const char *name : {"hb_unused_fish.con", "les_empty_run.con"})
        ASSERT_TRUE(QFile::remove(consists() + u'/' + QLatin1String(name)));
    invalidatePathCache();
    const QString before = AppConfig.unusedConsDir;
    const TUnusedMoveResult r = MoveUnusedConsists(msts.path());
    EXPECT_TRUE(r.unused.isEmpty());
    EXPECT_TRUE(r.moved.isEmpty());
    ASSERT_EQ(prompts.messages.size(), std::size_t(2)); // after the unreadable activity's
    EXPECT_EQ(prompts.messages[1].icon, PromptIcon::Information);
    EXPECT_EQ(prompts.messages[1].text, sConUnusedNotFound);
    // No folder is asked for when nothing is unused, so the remembered folder stays unchanged.
    EXPECT_EQ(AppConfig.unusedConsDir, before);
}

TEST_F(ConsistMoves, DeclinedOrCancelledMovesNothing)
{
    for (PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        // No declines the move. Yes with no queued choice leaves the folder question unanswered,
        // which counts as cancelled. Either way nothing moves and both unused consists are kept,
        // so the installation is the same for the second round.
        prompts.answers = {answer}; // yes, then the folder choice is cancelled
        const TUnusedMoveResult r = MoveUnusedConsists(msts.path());
        EXPECT_TRUE(r.cancelled);
        EXPECT_TRUE(r.moved.isEmpty());
        EXPECT_EQ(r.kept.size(), 2);
    }
    EXPECT_TRUE(QFile::exists(consists() + QStringLiteral("/hb_unused_fish.con")));
}

TEST_F(ConsistMoves, DeletionReportsWhatCouldNotBeDeleted)
{
    prompts.answers = {PromptAnswer::Yes};
    // gone.con does not exist, so one deletion succeeds and one fails. The failure is reported
    // through the result and a warning, not an exception.
    const TConsistDeleteResult r = DeleteConsists(
        msts.path(), {QStringLiteral("les_broken.con"), QStringLiteral("gone.con")}, false);
    EXPECT_TRUE(r.asked);
    EXPECT_EQ(r.shell.done, 1);
    ASSERT_EQ(r.shell.failed.size(), 1);
    EXPECT_TRUE(r.shell.failed[0].contains(QStringLiteral("gone.con")));
    EXPECT_FALSE(QFile::exists(consists() + QStringLiteral("/les_broken.con")));
    // The question with a single blank (no trash), the failure, and no claim
    // that all went.
    EXPECT_EQ(prompts.messages.front().text, fmt(sConsistsDel, QStringLiteral(" ")));
    const QStringList warnings = prompts.messagesOf(PromptIcon::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("gone.con")));
    EXPECT_TRUE(prompts.messagesOf(PromptIcon::Information).isEmpty());

    // No: nothing happens.
    prompts.answers = {PromptAnswer::No};
    // After No, the result's asked flag is false and hb_mixed.con stays in place.
    EXPECT_FALSE(DeleteConsists(msts.path(), {QStringLiteral("hb_mixed.con")}, true).asked);
    EXPECT_TRUE(QFile::exists(consists() + QStringLiteral("/hb_mixed.con")));
}
