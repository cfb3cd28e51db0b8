// SPDX-License-Identifier: GPL-3.0-or-later
// The one scan of an installation's activities: which files count, in which
// order, and the header values read on request.

#include "activity/walk/activitylist.h"
#include "core/platform/pathresolver.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void touch(const QString &path, const QByteArray &content = QByteArray())
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(ActivityList, OnlyTheActivitiesFoldersOfRoutesAnyLetterCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString m = dir.path();
    // Counted: directly in ROUTES/<route>/ACTIVITIES, folders and extension in
    // any letter case.
    touch(m + QStringLiteral("/ROUTES/Line/ACTIVITIES/b.act"));
    touch(m + QStringLiteral("/ROUTES/Line/ACTIVITIES/A.ACT"));
    touch(m + QStringLiteral("/ROUTES/alpha/activities/x.Act"));
    // Not counted: other files, sub-folders of ACTIVITIES, files beside a route.
    touch(m + QStringLiteral("/ROUTES/Line/ACTIVITIES/notes.txt"));
    touch(m + QStringLiteral("/ROUTES/Line/ACTIVITIES/old/b.act"));
    touch(m + QStringLiteral("/ROUTES/Line/stray.act"));
    touch(m + QStringLiteral("/ROUTES/Line/SERVICES/s.act"));
    // A route without activities is still a route.
    QDir().mkpath(m + QStringLiteral("/ROUTES/Empty"));
    invalidatePathCache();

    ScriptedPrompter steps;
    StatusSinkScope scope(&steps);
    TActivityList list;
    list.scan(m);

    std::vector<std::pair<QString, int>> routes;
    for (const TActRoute &r : list.routes())
        routes.emplace_back(r.Name, r.Count);
    EXPECT_EQ(routes, (std::vector<std::pair<QString, int>>{
                          {QStringLiteral("alpha"), 1}, {QStringLiteral("Empty"), 0},
                          {QStringLiteral("Line"), 2}}));
    const QString r = m + QStringLiteral("/ROUTES/");
    EXPECT_EQ(list.fullFileNames(),
              (QStringList{r + QStringLiteral("alpha/activities/x.Act"),
                           r + QStringLiteral("Line/ACTIVITIES/A.ACT"),
                           r + QStringLiteral("Line/ACTIVITIES/b.act")}));
    EXPECT_EQ(list.activities().front()->Route, QStringLiteral("alpha"));
    EXPECT_EQ(list.activities().front()->FileName, QStringLiteral("x.Act"));
    // One progress step per route.
    EXPECT_EQ(steps.progress, 3);

    // A second scan replaces the first; without ROUTES there is nothing.
    list.scan(m + QStringLiteral("/nowhere"));
    EXPECT_TRUE(list.routes().empty());
    EXPECT_TRUE(list.activities().empty());
}

TEST(ActivityList, HeadersOnRequest)
{
    const QString mini = QStringLiteral(VELNOR_TESTS_DIR "/activity/walk/data/mini");
    TActivityList list;
    list.scan(mini);
    ASSERT_FALSE(list.activities().empty());
    for (const auto &a : list.activities())
        EXPECT_TRUE(a->Activity.isEmpty()) << a->FileName.toStdString();

    list.scan(mini, TActivityList::Headers::Read);
    QStringList names;
    for (const auto &a : list.activities())
        names.append(a->FileName + u'=' + a->Activity);
    EXPECT_TRUE(names.contains(QStringLiteral("quiet.act=Quiet"))) << names.join(u' ').toStdString();
}
