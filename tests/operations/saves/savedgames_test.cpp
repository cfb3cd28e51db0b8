// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-games scan and its models: which files are saves, which activity
// they belong to, how the tree groups them, what "show broken" keeps, list
// sorting and deleting.

#include "operations/saves/savedgames.h"

#include "core/config/appconfigurator.h"
#include "core/platform/pathresolver.h"
#include "core/platform/shell.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A small installation: ROUTES/<route>/ACTIVITIES/*.act and SAVES/<route>/*.
class Installation
{
public:
    // The whole tree lives in a temporary directory, which is removed when the object goes out of
    // scope.
    Installation() { root = tmp.path(); }
    // Creates any missing parent folders first. The default content is one byte, so scanned saves
    // report a size of 1. A failed ASSERT here only leaves this helper, not the test.
    void file(const QString &relative, const QByteArray &bytes = QByteArray("x"))
    {
        const QString path = root + u'/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Activities go under ROUTES/<route>/ACTIVITIES, which is where a save's activity is looked
    // for.
    void activity(const QString &route, const QString &name)
    {
        file(QStringLiteral("ROUTES/%1/ACTIVITIES/%2").arg(route, name));
    }
    // Saves go directly under SAVES/<route>; files at other depths are used to check that they are
    // skipped.
    void save(const QString &route, const QString &name, const QByteArray &bytes = QByteArray("x"))
    {
        file(QStringLiteral("SAVES/%1/%2").arg(route, name), bytes);
    }
    QString path(const QString &relative) const { return root + u'/' + relative; }

    QTemporaryDir tmp;
    QString root;
};

// Each node of the saved-games tree carries a `TSavedData`, and the cast relies on that.
const TSavedData *dataOf(const TrmTreeNonViewNode *node)
{
    return static_cast<const TSavedData *>(node->Data());
}

// "text(children)" of a subtree, for comparing whole shapes at once. Folders
// and activities come in file-system order, so those are sorted here.
QString shape(const TrmTreeNonViewNode *node)
{
    // Builds "text(child child)", recursing into every child. Only the children of a level-0 node,
    // the activities under a route folder, are sorted. Deeper levels keep the tree's own order, so
    // the order of months and files is part of what the tests compare.
    QString s = node->Text();
    if (node->HasChildren()) {
        QStringList children;
        for (TrmTreeNonViewNode *c : node->EnumChilds())
            children << shape(c);
        if (node->Level() == 0)
            children.sort();
        s += u'(' + children.join(u' ') + u')';
    }
    return s;
}

// Route folders at the top are sorted as well, so the result does not depend on the order the file
// system lists them in.
QString shape(const TrmTreeNonView &tree)
{
    QStringList roots;
    for (TrmTreeNonViewNode *r : TrmTreeNonViewNode::ChildRange(tree.Items()->GetFirstNode()))
        roots << shape(r);
    std::sort(roots.begin(), roots.end()); // folders come in file-system order
    return roots.join(u' ');
}

// Linear search of the flat list by bare file name; it returns the first match, or null when no
// entry has that name.
const TSavedData *listEntry(const TSavedGames &saves, const QString &fileName)
{
    for (const TSavedData *d : saves.SaveDataList())
        if (QFileInfo(d->FilePath).fileName() == fileName)
            return d;
    return nullptr;
}

class SavedGames : public ::testing::Test
{
protected:
    // Global settings and the path cache are reset. The scripted prompter and shell are installed
    // before each test and removed in reverse order afterwards, so no test acts on real dialogs or
    // files through them.
    void SetUp() override
    {
        AppConfig.Reset();
        invalidatePathCache();
        setPrompter(&prompter);
        setShell(&shellLog);
    }
    void TearDown() override
    {
        setShell(nullptr);
        setPrompter(nullptr);
        AppConfig.Reset();
    }
    ScriptedPrompter prompter;
    ScriptedShell shellLog;
};

} // namespace

// Each case gives the name, whether it matches, then the parts expected: activity, "month.year",
// extension, the date as ISO text, and whether that date is possible. A name that matches but
// gives an impossible date still parses, with `valid` false and empty time text.
TEST(SavedGameName, PatternGroupsAndImpossibleDates)
{
    struct Case
    {
        const char *name;
        bool matches;
        const char *activity, *month, *ext, *time;
        bool valid;
    } cases[] = {
        {"les_complete_12032011_073015.sav", true, "les_complete", "03.2011", "sav", "2011-03-12T07:30:15", true},
        // The 12-character prefix of a longer activity name, and more text after the time.
        {"hb_evening_s_05062012_180512 copy.SAV", true, "hb_evening_s", "06.2012", "SAV", "2012-06-05T18:05:12", true},
        // The longest run that still lets the rest match: "_" may be part of it.
        {"a_b_01012011_000000.rtf", true, "a_b", "01.2011", "rtf", "2011-01-01T00:00:00", true},
        {"explore_13132011_120000.sav", true, "explore", "13.2011", "sav", "", false}, // month 13
        {"explore_01012011_250000.sav", true, "explore", "01.2011", "sav", "", false}, // hour 25
        {"explore_30022011_120000.sav", true, "explore", "02.2011", "sav", "", false}, // 30 February
        {"abcdefghijklm_01012011_000000.sav", false, "", "", "", "", false}, // 13 characters
        {"les_complete_12032011_073015.txt", false, "", "", "", "", false},
        {"les_complete_1203201_073015.sav", false, "", "", "", "", false},
        {"_01012011_000000.sav", false, "", "", "", "", false},
        {"screenshot.bmp", false, "", "", "", "", false},
    };
    for (const Case &c : cases) {
        // Labels any failure inside the loop with the name being tested.
        SCOPED_TRACE(c.name);
        TSavedGameName parts;
        // An ASSERT here ends the whole test at the first case that disagrees, so later cases are
        // not checked after it.
        ASSERT_EQ(ParseSavedGameName(QLatin1String(c.name), &parts), c.matches);
        if (!c.matches)
            continue;
        EXPECT_EQ(parts.activity, QLatin1String(c.activity));
        // The month text is cut from the name itself: "12032011" gives day 12 and "03.2011".
        EXPECT_EQ(parts.monthText(QLatin1String(c.name)), QLatin1String(c.month));
        EXPECT_EQ(parts.ext, QLatin1String(c.ext));
        EXPECT_EQ(parts.valid, c.valid);
        TSavedData d;
        // An impossible date yields an invalid time, whose text is empty, as the cases with
        // `valid` false expect.
        d.SaveDate = parts.time();
        EXPECT_EQ(d.timeText(), QLatin1String(c.time));
    }
}

// The name is matched by hand; the regular expression is the rule.
TEST(SavedGameName, AgreesWithTheRegularExpression)
{
    // The rule: 1 to 12 characters of any kind, an underscore, ddmmyyyy, an underscore, hhmmss,
    // the shortest possible tail, then ".sav" or ".rtf" at the very end, in any letter case.
    const QRegularExpression rule(
        QStringLiteral("^(.{1,12})_(\\d{2})(\\d{2})(\\d{4})_(\\d{2})(\\d{2})(\\d{2})(.*?)\\.(sav|rtf)$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    const QStringList heads = {QStringLiteral("a"), QStringLiteral("a_b"), QStringLiteral("abcdefghijkl"),
                               QStringLiteral("abcdefghijklm"), QStringLiteral("x_01012011_000000"),
                               QStringLiteral("\u0410\u0411 \u0412"), QString()};
    const QStringList stamps = {QStringLiteral("_01012011_000000"), QStringLiteral("_0101201_000000"),
                                QStringLiteral("_01012011-000000"), QStringLiteral("_0101x011_000000")};
    const QStringList tails = {QString(), QStringLiteral(" (2)"), QStringLiteral("_01012011_000000"),
                               QStringLiteral(".sav")};
    const QStringList exts = {QStringLiteral(".sav"), QStringLiteral(".RTF"), QStringLiteral(".Sav"),
                              QStringLiteral(".txt"), QStringLiteral("sav"), QStringLiteral(".sav ")};
    // Every mix of head, stamp, tail and extension: 7 × 4 × 4 × 6 = 672 names, covering empty and
    // 13-character heads, broken stamps, a second stamp in the tail and extensions with a trailing
    // blank.
    for (const QString &h : heads)
        for (const QString &st : stamps)
            for (const QString &t : tails)
                for (const QString &e : exts)
                    names << h + st + t + e;
    for (const QString &n : std::as_const(names)) {
        SCOPED_TRACE(n.toStdString());
        const QRegularExpressionMatch m = rule.match(n);
        TSavedGameName parts;
        // Both must agree on whether a name matches. On a match, capture 1 is the activity, 2 the
        // day, 3 and 4 the month and year, 7 the second and 9 the extension.
        ASSERT_EQ(ParseSavedGameName(n, &parts), m.hasMatch());
        if (!m.hasMatch())
            continue;
        EXPECT_EQ(parts.activity, m.captured(1));
        EXPECT_EQ(parts.monthText(n), m.captured(3) + u'.' + m.captured(4));
        EXPECT_EQ(parts.day, m.captured(2).toInt());
        EXPECT_EQ(parts.second, m.captured(7).toInt());
        EXPECT_EQ(parts.ext, m.captured(9));
    }
}

// A save belongs to an existing activity when an .act file of its route starts with the save's
// activity part, in any letter case. "explore" saves always count as existing, even without a
// route folder.
TEST_F(SavedGames, ActivityExistsByPrefixAndExploreAlways)
{
    Installation msts;
    msts.activity(QStringLiteral("Line"), QStringLiteral("Evening_Stopper_Long.ACT"));
    msts.activity(QStringLiteral("Line"), QStringLiteral("plain.act"));
    msts.save(QStringLiteral("Line"), QStringLiteral("evening_stop_01012011_000000.sav"));
    msts.save(QStringLiteral("Line"), QStringLiteral("EXPLORE_02012011_000000.sav"));
    msts.save(QStringLiteral("Line"), QStringLiteral("Explore_03012011_000000.sav"));
    msts.save(QStringLiteral("Line"), QStringLiteral("plai_04012011_000000.sav"));
    msts.save(QStringLiteral("Line"), QStringLiteral("gone_05012011_000000.sav"));
    msts.save(QStringLiteral("NoRoute"), QStringLiteral("plain_06012011_000000.sav"));
    msts.save(QStringLiteral("NoRoute"), QStringLiteral("explore_07012011_000000.sav"));

    // All seven saves are listed, including those of the route folder that has no ROUTES entry.
    TSavedGames saves(msts.root);
    ASSERT_EQ(saves.ScanList(), 7);
    const struct
    {
        const char *file;
        bool exists;
    } expected[] = {
        {"evening_stop_01012011_000000.sav", true}, // first 12 characters of a longer name, any case
        {"EXPLORE_02012011_000000.sav", true},
        {"Explore_03012011_000000.sav", true},
        {"plai_04012011_000000.sav", true}, // any .act starting with the name counts
        {"gone_05012011_000000.sav", false},
        {"plain_06012011_000000.sav", false}, // a route folder that is gone
        {"explore_07012011_000000.sav", true}, // explore needs no route either
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.file);
        const TSavedData *d = listEntry(saves, QLatin1String(e.file));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ActivityExists, e.exists);
    }
    // Only the two saves without an activity, "gone" and the "plain" save in NoRoute, are kept
    // when showing broken saves.
    EXPECT_EQ(saves.ShowList(true).size(), 2);
}

// The tree is route folder, then activity, then month, then file. Only .sav and .rtf files lying
// directly in SAVES/<route> are taken.
TEST_F(SavedGames, TreeGroupsByActivityAndMonthAndSkipsOtherFiles)
{
    Installation msts;
    msts.activity(QStringLiteral("Line"), QStringLiteral("a.act"));
    msts.activity(QStringLiteral("Line"), QStringLiteral("b.act"));
    msts.save(QStringLiteral("Line"), QStringLiteral("a_15042011_100000.sav"));
    msts.save(QStringLiteral("Line"), QStringLiteral("notes.txt"));
    msts.save(QStringLiteral("Line"), QStringLiteral("a_02042011_100000.sav"));
    msts.save(QStringLiteral("Line"), QStringLiteral("A_20032011_100000.rtf"));
    msts.save(QStringLiteral("Line"), QStringLiteral("screenshot.bmp"));
    msts.save(QStringLiteral("Line"), QStringLiteral("b_03042011_100000.sav"));
    msts.save(QStringLiteral("Line"), QStringLiteral("a_01011999_100000.sav"));
    msts.save(QStringLiteral("Empty"), QStringLiteral("readme.txt"));
    msts.file(QStringLiteral("SAVES/a_01012011_000000.sav"));           // not in a route folder
    msts.file(QStringLiteral("SAVES/Line/deeper/a_01012011_000000.sav")); // too deep

    TSavedGames saves(msts.root);
    // Five saves in Line are counted. The text and bitmap files, the save directly in SAVES and
    // the one a level too deep are all left out.
    EXPECT_EQ(saves.ScanTree(), 5);
    // Months from the oldest; files of a month by name; two activities in
    // April get a month node each; "A" and "a" are one activity.
    // (The activity node is spelt as its first save listed: compared in lower case.)
    EXPECT_EQ(shape(saves.SaveData()).toLower(), QStringLiteral("empty line(a(01.1999(a_01011999_100000.sav) "
                                                                "03.2011(a_20032011_100000.rtf) "
                                                                "04.2011(a_02042011_100000.sav a_15042011_100000.sav)) "
                                                                "b(04.2011(b_03042011_100000.sav)))"));

    // Kinds, and the data the views show.
    const TrmTreeNonViewNode *line = saves.SaveData().Items()->FindNode(u"/Line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(dataOf(line)->ItemType, sitFolder);
    const TrmTreeNonViewNode *april = line->FindPathNode(u"a[/]04.2011"); // case ignored
    ASSERT_NE(april, nullptr);
    EXPECT_EQ(dataOf(april->Parent())->ItemType, sitActivity);
    EXPECT_TRUE(dataOf(april->Parent())->ActivityExists);
    EXPECT_EQ(dataOf(april)->ItemType, sitPeriod);
    // A month node carries the first day of its month at midnight, in UTC.
    EXPECT_EQ(dataOf(april)->SaveDate, QDateTime(QDate(2011, 4, 1), QTime(0, 0), Qt::UTC));
    const TSavedData *file = dataOf(april->GetFirstChild());
    EXPECT_EQ(file->ItemType, sitFile);
    // For a file node this holds the save's full path. The size of 1 comes from the default
    // one-byte content.
    EXPECT_EQ(file->ActivityOrPath, msts.path(QStringLiteral("SAVES/Line/a_02042011_100000.sav")));
    EXPECT_EQ(file->FileSize, 1);
    EXPECT_EQ(file->FileExt, QStringLiteral("sav"));
}

// A save whose date cannot exist is still listed, marked invalid and broken, and scanning carries
// on with the other files.
TEST_F(SavedGames, ImpossibleDateIsListedAsBrokenAndTheScanGoesOn)
{
    Installation msts;
    msts.activity(QStringLiteral("Line"), QStringLiteral("a.act"));
    msts.save(QStringLiteral("Line"), QStringLiteral("a_01132011_100000.sav")); // month 13
    msts.save(QStringLiteral("Line"), QStringLiteral("a_01012011_250000.sav")); // hour 25
    msts.save(QStringLiteral("Line"), QStringLiteral("a_01012011_100000.sav"));
    msts.save(QStringLiteral("Other"), QStringLiteral("a_01012011_100000.sav"));

    TSavedGames saves(msts.root);
    // Four saves are found: three in Line and one in Other.
    ASSERT_EQ(saves.ScanList(), 4);
    const TSavedData *month13 = listEntry(saves, QStringLiteral("a_01132011_100000.sav"));
    ASSERT_NE(month13, nullptr);
    EXPECT_FALSE(month13->Valid);
    EXPECT_FALSE(month13->SaveDate.isValid());
    EXPECT_TRUE(month13->ActivityExists); // the activity itself exists
    EXPECT_TRUE(month13->broken());
    // Show-broken keeps both impossible saves of the existing activity, plus
    // the save of a route folder without activities.
    EXPECT_EQ(saves.ShowList(true).size(), 3);

    ASSERT_EQ(saves.ScanTree(), 4);
    // Showing broken saves drops the good Line save and keeps the two with impossible dates.
    // "01132011" shows under "13.2011", and hour 25 under "01.2011". The save in Other is kept
    // because that route has no activities.
    const QString tree = shape(saves.ShowTree(true));
    EXPECT_EQ(tree, QStringLiteral("Line(a(01.2011(a_01012011_250000.sav) 13.2011(a_01132011_100000.sav))) "
                                   "Other(a(01.2011(a_01012011_100000.sav)))"));
}

// A route folder whose saves are all fine stays in the broken view, empty. A save is judged again
// each time the tree is shown, not only when it is scanned.
TEST_F(SavedGames, ShowBrokenKeepsEmptyFoldersAndAsksAgain)
{
    Installation msts;
    msts.activity(QStringLiteral("Good"), QStringLiteral("a.act"));
    msts.activity(QStringLiteral("Mixed"), QStringLiteral("a.act"));
    msts.save(QStringLiteral("Good"), QStringLiteral("a_01012011_100000.sav"));
    msts.save(QStringLiteral("Good"), QStringLiteral("explore_01012011_100000.sav"));
    msts.save(QStringLiteral("Mixed"), QStringLiteral("a_01012011_100000.sav"));
    msts.save(QStringLiteral("Mixed"), QStringLiteral("gone_01012011_100000.sav"));

    TSavedGames saves(msts.root);
    ASSERT_EQ(saves.ScanTree(), 4);
    // Good keeps no children: its "a" save has its activity, and "explore" always counts as
    // existing.
    EXPECT_EQ(shape(saves.ShowTree(true)), QStringLiteral("Good Mixed(gone(01.2011(gone_01012011_100000.sav)))"));
    const TrmTreeNonViewNode *good = saves.ShowTree(true).Items()->FindNode(u"/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->Count(), 0); // shown as "Good (0)"

    // The rule is applied again when shown: an activity deleted since the
    // scan makes its saves broken without a new scan.
    ASSERT_TRUE(QFile::remove(msts.path(QStringLiteral("ROUTES/Mixed/ACTIVITIES/a.act"))));
    invalidatePathCache();
    EXPECT_EQ(shape(saves.ShowTree(true)), QStringLiteral("Good Mixed(a(01.2011(a_01012011_100000.sav)) "
                                           "gone(01.2011(gone_01012011_100000.sav)))"));
    // Without the broken filter the shown tree is the scanned tree itself, the same object, not a
    // copy.
    EXPECT_EQ(&saves.ShowTree(false), &saves.SaveData());
}

// Sorting by column 2 orders by the date in the name, both ways; a new scan brings back the scan
// order.
TEST_F(SavedGames, SortingTheListByDateBothWaysAndBackOnScan)
{
    Installation msts;
    msts.activity(QStringLiteral("Line"), QStringLiteral("a.act"));
    const QStringList names = {QStringLiteral("a_15042011_100000.sav"), QStringLiteral("a_02042011_100000.sav"),
                               QStringLiteral("a_02042011_093000.sav"), QStringLiteral("a_31121999_235959.sav")};
    for (const QString &n : names)
        msts.save(QStringLiteral("Line"), n);
    TSavedGames saves(msts.root);
    ASSERT_EQ(saves.ScanList(), 4);
    QStringList scanned;
    for (const TSavedData *d : saves.SaveDataList())
        scanned << QFileInfo(d->FilePath).fileName();

    auto order = [&] {
        QStringList o;
        for (const TSavedData *d : saves.ShowList(false))
            o << QFileInfo(d->FilePath).fileName();
        return o;
    };
    // Oldest first: 1999, then 2 April at 09:30, then 2 April at 10:00, then 15 April. The time
    // breaks the tie between the two saves of the same day.
    saves.SortList(2, true);
    const QStringList oldestFirst = {names[3], names[2], names[1], names[0]};
    EXPECT_EQ(order(), oldestFirst);
    saves.SortList(2, false);
    EXPECT_EQ(order(), QStringList({names[0], names[1], names[2], names[3]}));
    // Scanning again drops the sort, so the order equals the first scan.
    saves.ScanList();
    EXPECT_EQ(order(), scanned);
}

TEST_F(SavedGames, DeletingAMonthNodeDeletesEverySaveOfItsActivityInThatMonth)
{
    Installation msts;
    msts.activity(QStringLiteral("Line"), QStringLiteral("a.act"));
    msts.activity(QStringLiteral("Line"), QStringLiteral("b.act"));
    msts.save(QStringLiteral("Line"), QStringLiteral("a_01042011_100000.sav"));
    msts.save(QStringLiteral("Line"), QStringLiteral("a_15042011_100000.rtf"));
    msts.save(QStringLiteral("Line"), QStringLiteral("a_01052011_100000.sav"));
    msts.save(QStringLiteral("Line"), QStringLiteral("b_01042011_100000.sav"));
    AppConfig.MSTSDir = msts.root;
    AppConfig.delToRec = false;

    TSavedGames saves(msts.root);
    ASSERT_EQ(saves.ScanTree(), 4);
    const TrmTreeNonViewNode *april = saves.SaveData().Items()->FindNode(u"/Line/a/04.2011");
    ASSERT_NE(april, nullptr);
    QStringList paths;
    // Collects every file below the April node of "a": both the .sav and the .rtf. It takes
    // neither b's April save nor a's May save.
    TSavedGames::CollectFiles(april, paths);
    ASSERT_EQ(paths.size(), 2);

    // "No" leaves everything.
    prompter.answers = {PromptAnswer::No};
    EXPECT_FALSE(saves.DeleteFiles(paths).asked);
    EXPECT_TRUE(QFile::exists(paths[0]));

    prompter.answers = {PromptAnswer::Yes};
    const TSavedGames::DeleteResult r = saves.DeleteFiles(paths);
    EXPECT_TRUE(r.asked);
    EXPECT_TRUE(r.shell.ok());
    EXPECT_EQ(r.shell.done, 2);
    // After both deletions a new scan finds only the May save of "a" and the April save of "b".
    EXPECT_EQ(saves.ScanTree(), 2);
    EXPECT_EQ(shape(saves.SaveData()), QStringLiteral("Line(a(05.2011(a_01052011_100000.sav)) "
                                                      "b(04.2011(b_01042011_100000.sav)))"));
}

TEST_F(SavedGames, DeletionReportsTheFilesItCouldNotDelete)
{
    Installation msts;
    msts.save(QStringLiteral("Line"), QStringLiteral("a_01042011_100000.sav"));
    msts.save(QStringLiteral("Line"), QStringLiteral("a_02042011_100000.sav"));
    TSavedGames saves(msts.root);
    ASSERT_EQ(saves.ScanList(), 2);
    QStringList paths;
    for (const TSavedData *d : saves.SaveDataList())
        paths << TSavedGames::FileOf(d);
    // Gone since the scan; and one outside the installation is never touched.
    ASSERT_TRUE(QFile::remove(paths[0]));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("x_01012011_000000.sav"));
    QFile(outside).open(QIODevice::WriteOnly);
    paths << outside;

    prompter.answers = {PromptAnswer::Yes};
    const TSavedGames::DeleteResult r = saves.DeleteFiles(paths);
    // Only the second save is deleted. The two failures come in the order given, each starting
    // with its path, and a single warning is shown for them.
    EXPECT_EQ(r.shell.done, 1);
    ASSERT_EQ(r.shell.failed.size(), 2);
    EXPECT_TRUE(r.shell.failed[0].startsWith(paths[0]));
    EXPECT_TRUE(r.shell.failed[1].startsWith(outside));
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_EQ(prompter.messagesOf(PromptIcon::Warning).size(), 1);
}

// Without a SAVES folder both scans give nothing and the tree stays empty.
TEST_F(SavedGames, NoSavesFolderGivesNothing)
{
    Installation msts;
    msts.activity(QStringLiteral("Line"), QStringLiteral("a.act"));
    TSavedGames saves(msts.root);
    EXPECT_EQ(saves.ScanTree(), 0);
    EXPECT_EQ(saves.SaveData().Items()->Count(), 0);
    EXPECT_EQ(saves.ScanList(), 0);
    // The folder is found without regard to case.
    msts.save(QStringLiteral("Line"), QStringLiteral("a_01042011_100000.sav"));
    // The folder is renamed to "Saves" and the cache cleared so the lookup is done again. The scan
    // still finds it, without regard to letter case.
    QDir(msts.root).rename(QStringLiteral("SAVES"), QStringLiteral("Saves"));
    invalidatePathCache();
    EXPECT_EQ(saves.ScanList(), 1);
}

// Route folders and their saves come by name, letter case ignored, as every
// listing does, whatever order the file system gives.
TEST_F(SavedGames, FoldersAndSavesComeByNameWithoutRegardToCase)
{
    // The same two saves go into three routes whose names differ in letter case, to check the
    // order of both folders and saves.
    Installation msts;
    const QStringList routes = {QStringLiteral("TUTORIAL ROUTE"), QStringLiteral("alpine"),
                                QStringLiteral("Harbour Branch")};
    for (const QString &route : routes) {
        msts.activity(route, QStringLiteral("a.act"));
        msts.save(route, QStringLiteral("B_01012020_100000.sav"));
        msts.save(route, QStringLiteral("a_01012020_100000.sav"));
    }
    TSavedGames saves(msts.root);
    ASSERT_EQ(saves.ScanList(), 6);
    QStringList listed;
    for (const TSavedData *d : saves.SaveDataList())
        listed << d->RouteDir + u'/' + QFileInfo(d->FilePath).fileName();
    // Case-insensitive order puts "alpine" before "Harbour Branch" before "TUTORIAL ROUTE", and
    // "a_" before "B_" within each route.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("alpine/a_01012020_100000.sav"),
                                   QStringLiteral("alpine/B_01012020_100000.sav"),
                                   QStringLiteral("Harbour Branch/a_01012020_100000.sav"),
                                   QStringLiteral("Harbour Branch/B_01012020_100000.sav"),
                                   QStringLiteral("TUTORIAL ROUTE/a_01012020_100000.sav"),
                                   QStringLiteral("TUTORIAL ROUTE/B_01012020_100000.sav")}));
}
