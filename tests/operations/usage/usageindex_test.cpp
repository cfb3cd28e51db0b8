// SPDX-License-Identifier: GPL-3.0-or-later
// The usage index over a small installation (the walker's fixture and one
// more activity): which activities reach which file, whatever the letter case
// or separators of the question; the shared index and the deletion question.

#include "operations/usage/usageindex.h"

#include "core/i18n/messages.h"
#include "core/platform/installationchange.h"
#include "operations/consists/consistmoves.h"
#include "operations/trainsets/trainsetlist.h"
#include "support/english.h"
#include "support/scriptedprompter.h"
#include "support/tempinstallation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds a usage index over a temporary copy of a fixture installation, with one more activity
// written in. It then checks five things. It checks which activities the index reports for files
// and folders. It checks that the index's activity list agrees with CheckInstallation. It checks
// that TUsageIndexCache hands back a stored index until it is invalidated or an installation
// change makes a later store stale. It checks the deletion question text. It checks that deleting
// consists and trainsets shows that question and keeps the files on a No answer. Each test builds
// its own Fixture, so the disk write and the index walk happen in that constructor every time.
// AllChecks selects all eight check elements for both the index and the installation check.
const TCheckElementSet AllChecks{ceServices, ceConsists, cePath,     ceTrainset,
                                 ceCab,      ceSounds,   ceShape,    ceShapeDef};

// A second activity of the route: the player service named in other letter
// case, so that the passenger consist and its stock have two users.
const char SecondActivity[] = "SIMISA@@@@@@@@@@JINX0a0t______\r\n\r\n"
                              "Tr_Activity (\r\n"
                              "\tTr_Activity_Header (\r\n\t\tRouteID ( line1 )\r\n\t)\r\n"
                              "\tTr_Activity_File (\r\n"
                              "\t\tPlayer_Service_Definition ( PLAYER\r\n"
                              "\t\t\tPlayer_Traffic_Definition ( 25200 )\r\n\t\t)\r\n\t)\r\n)\r\n";

// Owns the temporary installation and the index built over it. msts is a member, so it exists
// before the constructor body writes into it and builds the index.
struct Fixture
{
    TempInstallation msts{QStringLiteral(VELNOR_TESTS_DIR "/activity/walk/data/mini")};
    // Held as a shared pointer to a const index, so the cache test can store it and compare
    // results by pointer identity.
    std::shared_ptr<const TUsageIndex> index;

    Fixture()
    {
        // second.act must be on disk before BuildUsageIndex walks the installation, or it would
        // not appear among the users in any expected list.
        QFile second(msts.filePath(QStringLiteral("Routes/Line1/Activities/second.act")));
        if (second.open(QIODevice::WriteOnly))
            second.write(SecondActivity);
        second.close();
        // Two workers here and one in the comparison test, so that test's element-by-element check
        // covers the listed order agreeing between a two-worker walk and a one-worker walk.
        index = BuildUsageIndex(msts.path(), {.checks = AllChecks, .workers = 2,
                                              .onProgress = {}, .onActivity = {}});
    }
    // Absolute path of a file in the route's Activities folder, spelled as the index reports
    // activity paths, so results compare as plain strings.
    QString act(const char *name) const
    {
        return msts.filePath(QStringLiteral("Routes/Line1/Activities/") + QLatin1String(name));
    }
};

} // namespace

TEST(UsageIndex, NamesTheActivitiesThatReachAFileOrAFolder)
{
    const Fixture f;
    const QString second = f.act("second.act"), shared = f.act("shared.act");
    // Expected users are listed in the order the index returns them: second.act before shared.act.
    struct Case
    {
        const char *asked; // below the installation
        bool folder;
        QStringList users;
    } cases[] = {
        {"Trains/Consists/passenger.con", false, {second, shared}},            // two activities
        {"Trains/Trainset/Gp38/Sound/common.sound/horn.sms", false, {}},       // none
        {"Trains/Consists/freight.con", false, {shared}},                      // traffic only
        {"Trains/Trainset/Gp38/Gp38.eng", false, {second, shared}},            // through a consist
        {"Routes/Line1/Services/player.srv", false, {second, shared}},         // not badnum.act
        {"Routes/Line1/Activities/badnum.act", false, {}},                     // does not read
        {"TRAINS\\CONSISTS\\PASSENGER.CON", false, {second, shared}},          // case, separators
        {"trains/trainset/BOX/./boxcar.WAG", false, {second, shared}},
        {"Trains/Trainset/Gp38", true, {second, shared}},
        {"trains\\trainset\\SOLO\\", true, {shared}},
        {"Trains/Trainset/Gp3", true, {}},                                     // a name's start only
    };
    for (const Case &c : cases) {
        // The relative path is joined onto the installation root. The upper-case, backslash and
        // dot variants therefore reach the index as absolute paths that differ only in their tail.
        const QString asked = f.msts.filePath(QLatin1String(c.asked));
        // Folder cases go to activitiesUsingFolder, which matches whole folder names only: Gp3
        // finds nothing although Gp38 is used by both activities.
        EXPECT_EQ(c.folder ? f.index->activitiesUsingFolder(asked) : f.index->activitiesUsing(asked),
                  c.users)
            << c.asked;
    }
    // Deleting both consists and a folder: each activity once, in list order.
    EXPECT_EQ(f.index->activitiesUsingAny(
                  {f.msts.filePath(QStringLiteral("Trains/Consists/freight.con")),
                   f.msts.filePath(QStringLiteral("Trains/Consists/passenger.con"))},
                  {f.msts.filePath(QStringLiteral("Trains/Trainset/Solo"))}),
              (QStringList{second, shared}));
}

TEST(UsageIndex, ListsEveryActivityAsTheInstallationCheckDoes)
{
    const Fixture f;
    // Runs the installation check over the same copy after second.act was written, so both walks
    // see the same set of activities.
    const TInstallationCheck check =
        CheckInstallation(f.msts.path(), {.checks = AllChecks, .workers = 1, .onActivity = {},
                                          .onProgress = {}, .recordReached = false});
    const QList<TActivityCheckResult> &listed = f.index->activities();
    // ASSERT here stops the test before the loop could index past the end of the shorter list.
    ASSERT_EQ(listed.size(), check.activities.size());
    for (qsizetype i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].activity, check.activities[i].activity);
        EXPECT_EQ(listed[i].total, check.activities[i].total);
        // Only the counts of missing items are compared, not their contents.
        EXPECT_EQ(listed[i].missing.size(), check.activities[i].missing.size());
        EXPECT_EQ(listed[i].error, check.activities[i].error);
        EXPECT_TRUE(check.activities[i].reached.isEmpty()); // only when asked
    }
    // badnum.act is looked up by path rather than position, and it must carry a non-empty error.
    const auto badnum = std::find_if(listed.cbegin(), listed.cend(), [&](const auto &a) {
        return a.activity == f.act("badnum.act");
    });
    ASSERT_NE(badnum, listed.cend());
    EXPECT_FALSE(badnum->error.isEmpty());
    // A walk that ran to its end reports itself as not cancelled.
    EXPECT_FALSE(f.index->cancelled());
}

TEST(UsageIndex, IsSharedUntilTheInstallationChanges)
{
    const Fixture f;
    // The cache is a process-wide singleton, so what this test stores is visible to any other test
    // in the same run. The test ends with current returning null for this path.
    TUsageIndexCache &cache = TUsageIndexCache::instance();
    cache.store(f.msts.path(), f.index);
    EXPECT_EQ(cache.current(f.msts.path()), f.index);
    // A trailing slash still finds the stored index, while a subfolder such as Routes does not.
    EXPECT_EQ(cache.current(f.msts.path() + u'/'), f.index);
    EXPECT_EQ(cache.obtain(f.msts.path(), {}), f.index); // no second walk
    EXPECT_EQ(cache.current(f.msts.filePath(QStringLiteral("Routes"))), nullptr);
    // After invalidate, current returns null until something is stored again.
    cache.invalidate();
    EXPECT_EQ(cache.current(f.msts.path()), nullptr);

    // An index whose walk began before a change is stale when stored after it.
    const std::shared_ptr<const TUsageIndex> old = Fixture().index;
    // The shared pointer keeps old alive after its temporary Fixture is destroyed. It was built
    // before this change is noted, so store treats it as stale.
    noteInstallationChanged();
    cache.store(f.msts.path(), old);
    EXPECT_EQ(cache.current(f.msts.path()), nullptr);
}

TEST(UsageIndex, TheDeletionQuestionNamesTheFirstTenUsers)
{
    // Pins the language so the English strings below compare exactly.
    useEnglish();
    EXPECT_TRUE(UsedDeletionQuestion({}).isEmpty());
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.append(QStringLiteral("a%1.act").arg(i));
    // For 12 users the question has 1 + 10 + 1 lines: the count, the first ten names in the given
    // order, then a line for the remaining two.
    const QStringList lines = UsedDeletionQuestion(twelve).split(u'\n');
    EXPECT_EQ(lines.first(), QStringLiteral("Activities using them: 12"));
    EXPECT_EQ(lines.mid(1, 10), twelve.mid(0, 10));
    EXPECT_EQ(lines.mid(11), QStringList{QStringLiteral("… and 2 more")});
}

TEST(UsageIndex, DeletingWhatActivitiesUseNamesThemAndNoKeepsIt)
{
    useEnglish();
    const Fixture f;
    // The scoped prompter captures every message box and answers from its queue while the scope
    // object lives.
    ScriptedPrompter prompts;
    const PrompterScope scope(&prompts);
    const QString both = UsedDeletionQuestion({f.act("second.act"), f.act("shared.act")});
    // Expected texts are built from the same message templates filled with a single space, so the
    // test does not depend on their wording.
    const QString consistAsk = fmt(sConsistsDel, QStringLiteral(" "));
    const QString trainsetAsk = fmt(sTrainsetDel, QStringLiteral(" "));
    struct Case
    {
        bool consist;
        QStringList names;
        QString question;
        const char *kept; // below the installation
    } cases[] = {
        {true, {QStringLiteral("passenger.con")}, consistAsk + QStringLiteral("\n\n") + both,
         "Trains/Consists/passenger.con"},
        {false, {QStringLiteral("Gp38"), QStringLiteral("Solo")},
         trainsetAsk + QStringLiteral("\n\n") + both, "Trains/Trainset/Gp38"},
        {false, {QStringLiteral("Gp38/Sound/common.sound")}, trainsetAsk,
         "Trains/Trainset/Gp38/Sound/common.sound/horn.sms"}, // nobody's
    };
    for (const Case &c : cases) {
        prompts.messages.clear();
        // Each case clears the captured messages and queues a single No, so exactly this case's
        // box is counted.
        prompts.answers = {PromptAnswer::No};
        const TAskedDeletion r =
            c.consist ? DeleteConsists(f.msts.path(), c.names, false, f.index.get())
                      : DeleteTrainsets(f.msts.path(), c.names, false, f.index.get());
        // A No answer leaves asked false, and the final check shows the file is still in place.
        EXPECT_FALSE(r.asked);
        ASSERT_EQ(prompts.messages.size(), 1u);
        // Two trainsets with the same two users give the user list once. The sound folder has no
        // users, so its question has no second paragraph.
        EXPECT_EQ(prompts.messages.front().text, c.question) << c.kept;
        EXPECT_TRUE(QFileInfo::exists(f.msts.filePath(QLatin1String(c.kept)))) << c.kept;
    }
}
