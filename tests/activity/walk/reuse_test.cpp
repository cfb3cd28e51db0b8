// SPDX-License-Identifier: GPL-3.0-or-later
// A walker that keeps parsed files across walks (the scan for used consists)
// gives every walk exactly what a fresh walker gives, whatever the order of
// the activities: moving to another route and coming back included.

#include "activity/walk/activitylist.h"
#include "activity/walk/actwalker.h"
#include "core/msts/mstsvalues.h"
#include "walker_support.h"

#include <gtest/gtest.h>

using namespace walkertest;

namespace {

struct WalkResult
{
    QString tree, plain, parsed;
    bool threw = false;
};

WalkResult walk(TActWalker &w, const QString &act, const QString &base)
{
    WalkResult r;
    w.Clear();
    try {
        w.WalkFile(act);
    } catch (const EConvertError &) {
        r.threw = true;
    }
    r.tree = dumpTree(w);
    r.plain = dumpPlain(w, base);
    for (const TElementInfo *el : w.StructPlain())
        r.parsed += el->FileData ? u'P' : u'-';
    return r;
}

} // namespace

TEST(WalkerReuse, AnyOrderGivesWhatFreshWalkersGive)
{
    useEnglish();
    const QString samples = QStringLiteral(VELNOR_SAMPLES_DIR);
    TActWalker kept;
    kept.setMstsDir(samples);
    kept.setQuiet(true);
    kept.CheckSet = allChecks();
    kept.setReuseAcrossWalks(true);
    TActivityList list;
    list.scan(samples);
    const QStringList all = list.fullFileNames();
    ASSERT_GE(all.size(), 4);

    // Routes interleaved, then the whole list again: routes are left and
    // come back.
    QStringList order;
    for (qsizetype i = 0, j = all.size() - 1; i <= j; ++i, --j) {
        order << all[i];
        if (i != j)
            order << all[j];
    }
    order += all;

    for (const QString &act : order) {
        SCOPED_TRACE(act.toStdString());
        TActWalker fresh;
        fresh.setMstsDir(samples);
        fresh.setQuiet(true);
        fresh.CheckSet = allChecks();
        const WalkResult want = walk(fresh, act, samples);
        const WalkResult got = walk(kept, act, samples);
        EXPECT_EQ(got.threw, want.threw);
        EXPECT_EQ(got.tree, want.tree);
        EXPECT_EQ(got.plain, want.plain);
        EXPECT_EQ(got.parsed, want.parsed);
    }
}
