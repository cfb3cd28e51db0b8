// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-installation check over the sample installation: every activity
// once, in the activity list's order, with the missing files a single walk of
// it finds, the same with one worker and with several.

#include "operations/checks/installationcheck.h"

#include "activity/walk/activitylist.h"
#include "core/msts/mstsvalues.h"

#include <gtest/gtest.h>

namespace {

const QString Msts = QStringLiteral(VELNOR_SAMPLES_DIR);
// All eight check elements, given alike to both whole-installation runs and to the fresh walker
// below; the lists of missing files can only match if the three see the same set.
const TCheckElementSet AllChecks{ceServices, ceConsists, cePath,     ceTrainset,
                                 ceCab,      ceSounds,   ceShape,    ceShapeDef};

// Turns each missing file into one "kind file" string, in the result's own order, so that whole
// lists from two runs, or from a run and a walker, compare with a single equality.
QStringList missingOf(const TActivityCheckResult &r)
{
    QStringList out;
    for (const TActivityCheckResult::Missing &m : r.missing)
        out.append(QString::number(int(m.kind)) + u' ' + m.file);
    return out;
}

} // namespace

TEST(InstallationCheck, EveryActivityAsASingleWalkSeesItWithOneWorkerOrSeveral)
{
    TActivityList list;
    list.scan(Msts);
    const QStringList activities = list.fullFileNames();
    // A floor on the sample activities, so that the loop below compares enough results and the
    // runs with one and with three workers have several activities to share out.
    ASSERT_GE(activities.size(), 5);

    // The per-activity callback is left empty, so the two runs differ only in their worker count.
    const TInstallationCheck one = CheckInstallation(Msts, {.checks = AllChecks, .workers = 1, .onActivity = {}});
    const TInstallationCheck many = CheckInstallation(Msts, {.checks = AllChecks, .workers = 3, .onActivity = {}});
    ASSERT_EQ(one.activities.size(), activities.size());
    ASSERT_EQ(many.activities.size(), activities.size());

    bool anyMissing = false;
    bool anyError = false;
    for (qsizetype i = 0; i < activities.size(); ++i) {
        const TActivityCheckResult &r = one.activities[i];
        EXPECT_EQ(r.activity, activities[i]);
        EXPECT_EQ(many.activities[i].activity, activities[i]);
        // Several workers must give the same missing files in the same order as one worker, not
        // merely the same set.
        EXPECT_EQ(missingOf(many.activities[i]), missingOf(r)) << activities[i].toStdString();
        EXPECT_EQ(many.activities[i].total, r.total);
        EXPECT_EQ(many.activities[i].error, r.error);

        // What a fresh walker finds alone.
        TActWalker walker;
        walker.setMstsDir(Msts);
        walker.setQuiet(true);
        walker.CheckSet = AllChecks;
        QString error;
        try {
            walker.WalkFile(activities[i]);
        } catch (const EConvertError &e) {
            error = e.message();
        }
        QStringList alone;
        for (const TElementInfo *el : walker.StructPlain())
            if (!el->Exists)
                alone.append(QString::number(int(el->ElType)) + u' ' + el->FileName);
        // The walker's list is a fair reference only when its walk neither threw nor came back
        // empty; in either of those cases the check must report an error for that activity
        // instead. The total counts every walked element, whether present or missing.
        if (error.isEmpty() && !walker.StructPlain().isEmpty()) {
            EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            EXPECT_EQ(missingOf(r), alone) << activities[i].toStdString();
            EXPECT_EQ(r.total, walker.StructPlain().size());
        } else {
            EXPECT_FALSE(r.error.isEmpty()) << activities[i].toStdString();
        }
        anyMissing = anyMissing || !r.missing.isEmpty();
        anyError = anyError || !r.error.isEmpty();
    }
    // The samples hold both kinds of trouble, so the test sees them.
    EXPECT_TRUE(anyMissing);
    // Both flags are collected across all activities, so the test fails if the samples stop
    // holding a missing file or an unreadable activity.
    EXPECT_TRUE(anyError);
}
