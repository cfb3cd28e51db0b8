// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting an activity: files another activity uses are kept and named,
// leaveconsists, the 12-character saved-games pattern and who else it takes,
// no SAVES folder, and failures reported instead of "complete".

#include "operations/deletion/activitydeletion.h"

#include "activity/walk/actwalker.h"
#include "core/platform/pathresolver.h"
#include "core/platform/shell.h"
#include "support/english.h"
#include "support/scriptedprompter.h"
#include "support/tempinstallation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Bundles a temporary copy of the sample installation with a walker that has already walked one
// LESNAYA activity. Members are built in declaration order, so `msts` exists before the
// constructor body uses its paths. The walker is quiet and checks only services, consists and the
// path, so its flat structure holds just those elements for the deletion plan.
struct Walked
{
    TempInstallation msts;
    TActWalker walker;
    QString act;
    explicit Walked(const QString &name)
    {
        act = msts.filePath(QStringLiteral("ROUTES/LESNAYA/ACTIVITIES/") + name);
        walker.setMstsDir(msts.path());
        walker.setQuiet(true);
        walker.CheckSet = TCheckElementSet{ceServices, ceConsists, cePath};
        walker.WalkFile(act);
    }
    // Builds the plan from what the walk found, for the LESNAYA route. With `leaveConsists` true
    // no `.con` file may appear in `deleteList`, as the first test checks.
    TActDelPlan plan(bool leaveConsists = false)
    {
        return PlanActivityDeletion(msts.path(), QStringLiteral("LESNAYA"), act, walker.StructPlain(),
                                    leaveConsists);
    }
};

// Reduces full paths to bare file names, so the checks do not depend on where the temporary
// installation lives.
QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &p : paths)
        names << QFileInfo(p).fileName();
    return names;
}

} // namespace

// `les_shunting.act` shares `les_freight_2te10.con` with `les_complete.act`. That consist must be
// kept and its other user named, while the shunting activity and its own consist are planned for
// deletion.
TEST(ActivityDeletion, KeepsTheConsistAnotherActivityUses)
{
    Walked w(QStringLiteral("les_shunting.act"));
    const TActDelPlan plan = w.plan();
    // Looks for the shared consist among the kept files by name alone. The iterator stays valid
    // after the run, because `plan` is a const copy that nothing changes.
    const auto shared = std::find_if(plan.keptShared.cbegin(), plan.keptShared.cend(), [](const TSharedFile &s) {
        return QFileInfo(s.file).fileName() == QLatin1String("les_freight_2te10.con");
    });
    ASSERT_NE(shared, plan.keptShared.cend());
    EXPECT_EQ(fileNames(shared->usedBy), QStringList{QStringLiteral("les_complete.act")});
    EXPECT_TRUE(fileNames(plan.deleteList).contains(QStringLiteral("les_shunting.act")));
    EXPECT_TRUE(fileNames(plan.deleteList).contains(QStringLiteral("les_shunt_su.con")));
    EXPECT_FALSE(fileNames(plan.deleteList).contains(QStringLiteral("les_freight_2te10.con")));

    // leaveconsists: no consist is listed at all.
    for (const QString &p : w.plan(true).deleteList)
        EXPECT_FALSE(p.endsWith(QStringLiteral(".con"), Qt::CaseInsensitive)) << p.toStdString();

    // Asked: yes to the activity, No to the shared files, No to the saves.
    useEnglish();
    // The answers are used in the order the questions come: Yes to deleting the activity, No to
    // the shared files, No to the saved games. The scope installs the scripted prompter only until
    // the end of the test.
    ScriptedPrompter prompter;
    prompter.answers = {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::No};
    const PrompterScope scope(&prompter);
    // The scripted shell is installed for the one run and set back to null at once, so no later
    // test sees it.
    ScriptedShell sh;
    setShell(&sh);
    const TActDelResult done = RunActivityDeletion(w.msts.path(), plan, {});
    setShell(nullptr);
    EXPECT_FALSE(done.cancelled);
    EXPECT_FALSE(QFile::exists(w.act));
    // Still there because the question about the shared files got No; the log check below shows
    // that this question named the consist.
    EXPECT_TRUE(QFile::exists(shared->file));
    EXPECT_TRUE(QFile::exists(w.msts.filePath(QStringLiteral("SAVES/LESNAYA/les_shunting_15042011_101500.rtf"))));
    EXPECT_TRUE(!prompter.log.filter(QStringLiteral("les_freight_2te10.con")).isEmpty()) << prompter.log.join(u'\n').toStdString();
    EXPECT_TRUE(done.failed.isEmpty());
}

TEST(ActivityDeletion, SavedGamesPattern)
{
    // Only the first 12 characters of the base name are kept: "Long activity name" gives "Long
    // activit", which is 4 + 1 + 7 characters. A shorter name is kept whole, and "*.*" is added in
    // both cases.
    EXPECT_EQ(savedGamesPattern(QStringLiteral("/x/Long activity name.act")), QStringLiteral("Long activit*.*"));
    EXPECT_EQ(savedGamesPattern(QStringLiteral("/x/short.act")), QStringLiteral("short*.*"));

    Walked w(QStringLiteral("les_complete.act"));
    TActDelPlan plan = w.plan();
    ASSERT_FALSE(plan.saves.isEmpty());
    for (const QString &name : fileNames(plan.saves))
        EXPECT_TRUE(name.startsWith(QStringLiteral("les_complete"), Qt::CaseInsensitive)) << name.toStdString();
    EXPECT_TRUE(plan.savesAlsoMatch.isEmpty());

    // Another activity with the same first 12 characters is named.
    QFile::copy(w.act, w.msts.filePath(QStringLiteral("ROUTES/LESNAYA/ACTIVITIES/les_complete_2.act")));
    invalidatePathCache();
    plan = w.plan();
    EXPECT_EQ(fileNames(plan.savesAlsoMatch), QStringList{QStringLiteral("les_complete_2.act")});

    // No SAVES folder for the route: no saves, no failure.
    QDir(w.msts.filePath(QStringLiteral("SAVES/LESNAYA"))).removeRecursively();
    invalidatePathCache();
    EXPECT_TRUE(w.plan().saves.isEmpty());
}

TEST(ActivityDeletion, ReportsWhatCouldNotBeDeleted)
{
    Walked w(QStringLiteral("les_shunting.act"));
    TActDelPlan plan = w.plan();
    // A file outside the installation is added to the list; the run must refuse it, leave it in
    // place and report exactly one failure.
    plan.deleteList.append(QStringLiteral("/etc/hostname")); // outside the installation
    ScriptedPrompter prompter;
    const PrompterScope scope(&prompter);
    TActDelOptions options;
    // With no questions and the saves kept, the only message is a single warning about the
    // failure. No information message, which would announce that the deletion is complete, may
    // appear.
    options.ask = false;
    options.saves = SavesChoice::Keep;
    const TActDelResult done = RunActivityDeletion(w.msts.path(), plan, options);
    ASSERT_EQ(done.failed.size(), 1);
    EXPECT_TRUE(QFile::exists(QStringLiteral("/etc/hostname")));
    EXPECT_TRUE(prompter.log.filter(QStringLiteral("warning:")).size() == 1);
    EXPECT_TRUE(prompter.log.filter(QStringLiteral("information:")).isEmpty());
}
