// SPDX-License-Identifier: GPL-3.0-or-later
// The activity walker: what it lists, in which order, how the structure tree
// hangs together, and how it copes with missing and odd input.

#include "walker_support.h"

#include "activity/walk/activitylist.h"
#include "core/i18n/messages.h"
#include "core/msts/mstsvalues.h"
#include "text/simisaparser.h"
#include "support/tempinstallation.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace walkertest;

namespace {

// Sets up a walker the way these tests need it: English texts, the installation folder, quiet mode
// and a check set, all checks by default. One Walk can run several activities in turn.
struct Walk
{
    TActWalker w;
    explicit Walk(const QString &msts, TCheckElementSet checks = allChecks())
    {
        useEnglish();
        w.setMstsDir(msts);
        w.setQuiet(true);
        w.CheckSet = checks;
    }
    // Clear comes first so elements and statistics of an earlier run never mix into this one; the
    // walker is returned for chained reads.
    TActWalker &run(const QString &activity)
    {
        w.Clear();
        w.WalkFile(activity);
        return w;
    }
};

// The mini installation's busiest activity: a player service, two traffic services sharing one
// consist, a static consist and a service whose path is missing.
QString sharedAct()
{
    return mini() + QStringLiteral("/Routes/Line1/Activities/shared.act");
}

} // namespace

// Every distinct file once, in the order first met: the activity, traffic,
// services, then the static consists' stock (walked before the services),
// then per service its path, consist and stock with their parts.
TEST(Walker, FlatListHoldsEachFileOnceInFirstMetOrder)
{
    // The static consist's stock (solo, boxcar) comes before main.pat, although the services are
    // listed first. Files met again are not repeated: bogie.sms, which both boxcar and gp38 use,
    // main.pat, which player and freight_a share, and freight.con, which both freight services
    // use. Missing files still get an entry.
    Walk walk(mini());
    walk.run(sharedAct());
    EXPECT_EQ(dumpPlain(walk.w, mini()),
              QStringLiteral("act Routes/Line1/Activities/shared.act\n"
                             "trf Routes/Line1/Traffic/busy.trf\n"
                             "srv Routes/Line1/Services/player.srv\n"
                             "srv Routes/Line1/Services/freight_a.srv\n"
                             "srv Routes/Line1/Services/freight_b.srv\n"
                             "eng Trains/Trainset/Solo/solo.eng\n"
                             "s Trains/Trainset/Solo/solo.s\n"
                             "sd Trains/Trainset/Solo/solo.sd\n"
                             "wag Trains/Trainset/Box/boxcar.wag\n"
                             "sms Sound/bogie.sms\n"
                             "s Trains/Trainset/Box/boxcar.s\n"
                             "sd Trains/Trainset/Box/boxcar.sd missing\n"
                             "pat Routes/Line1/Paths/main.pat\n"
                             "con Trains/Consists/passenger.con\n"
                             "eng Trains/Trainset/Gp38/Gp38.eng\n"
                             "sms Trains/Trainset/common.sound/horn.sms\n"
                             "sms Trains/Trainset/Gp38/Sound/gp38_cab.sms\n"
                             "cab Trains/Trainset/Gp38/CabView/gp38.cvf\n"
                             "s Trains/Trainset/Gp38/gp38.s\n"
                             "sd Trains/Trainset/Gp38/gp38.sd\n"
                             "con Trains/Consists/freight.con\n"
                             "pat Routes/Line1/Paths/nowhere.pat missing\n"));
}

// Unlike the flat list, the tree repeats a file at every reference. Boxcar appears twice under
// passenger, once under each freight consist, and under the static consist.
TEST(Walker, StructureTreeShowsEveryReference)
{
    Walk walk(mini());
    walk.run(sharedAct());
    const QString boxcar = QStringLiteral("Wagon: boxcar {wag}\n"
                                          "  Sounds\n"
                                          "    bogie {sms}\n"
                                          "  Shape\n"
                                          "    boxcar {s}\n"
                                          "  Shape definition\n"
                                          "    boxcar {sd missing}\n");
    const QString solo = QStringLiteral("Engine: solo {eng}\n"
                                        "  Sounds\n"
                                        "  Cab view\n"
                                        "  Shape\n"
                                        "    solo {s}\n"
                                        "  Shape definition\n"
                                        "    solo {sd}\n");
    // Shifts a block written at level 0 down by two blanks per level. SkipEmptyParts drops the
    // piece after the final newline, so no blank line is added.
    const auto indent = [](const QString &block, int level) {
        QString out;
        for (const QString &line : block.split(u'\n', Qt::SkipEmptyParts))
            out += QString(level * 2, u' ') + line + u'\n';
        return out;
    };
    // Level 5 is where a wagon sits below Activity, Player service, player, Consist and passenger.
    // freight_b shows its consist as FREIGHT, as the service writes it. Solo has empty Sounds and
    // Cab view headings.
    const QString expected = QStringLiteral("Activity {act}\n"
                                            "  Traffic\n"
                                            "    busy {trf}\n"
                                            "  Player service\n"
                                            "    player {srv}\n"
                                            "      Path\n"
                                            "        main {pat}\n"
                                            "          Departure: Alpha\n"
                                            "          Arrival: Omega\n"
                                            "      Consist\n"
                                            "        passenger {con}\n"
                                            "          Engine: gp38 {eng}\n"
                                            "            Sounds\n"
                                            "              horn {sms}\n"
                                            "              bogie {sms}\n"
                                            "              gp38_cab {sms}\n"
                                            "            Cab view\n"
                                            "              gp38 {cab}\n"
                                            "            Shape\n"
                                            "              gp38 {s}\n"
                                            "            Shape definition\n"
                                            "              gp38 {sd}\n") +
                             indent(boxcar, 5) + indent(boxcar, 5) +
                             QStringLiteral("  Traffic services\n"
                                            "    freight_a {srv}\n"
                                            "      Path\n"
                                            "        main {pat}\n"
                                            "          Departure: Alpha\n"
                                            "          Arrival: Omega\n"
                                            "      Consist\n"
                                            "        freight {con}\n") +
                             indent(solo, 5) + indent(boxcar, 5) +
                             QStringLiteral("    freight_b {srv}\n"
                                            "      Path\n"
                                            "        nowhere {pat missing}\n"
                                            "      Consist\n"
                                            "        FREIGHT {con}\n") +
                             indent(solo, 5) + indent(boxcar, 5) +
                             QStringLiteral("  Static consists\n"
                                            "    Static consist #1 {con static}\n") +
                             indent(solo, 3) + indent(boxcar, 3);
    EXPECT_EQ(dumpTree(walk.w), expected);
}

// The consist of two services is one flat entry with one parsed tree; both
// tree nodes show it. The cache ignores case.
TEST(Walker, SharedConsistIsParsedOnceAndShownTwice)
{
    // Picks the tree's consist nodes ending in freight.con: one under freight_a and one under
    // freight_b. The static consist has no file name, so it is not picked.
    Walk walk(mini());
    TActWalker &w = walk.run(sharedAct());
    QList<const TElementInfo *> nodes;
    for (const TrmTreeNonViewNode *n : w.StructTree()->Items()->EnumSubtree()) {
        const auto *el = static_cast<const TElementInfo *>(n->Data());
        if (el && el->ElType == etConsist && el->FileName.endsWith(QLatin1String("freight.con")))
            nodes.append(el);
    }
    ASSERT_EQ(nodes.size(), 2);
    const QString file = mini() + QStringLiteral("/Trains/Consists/freight.con");
    // The upper-case form still finds the entry, so the lookup ignores letter case.
    const int pos = w.FindByFileName(file.toUpper());
    ASSERT_GE(pos, 0);
    const TElementInfo *entry = w.StructPlain().at(pos);
    // Both nodes carry the name as found on disk, even the one written FREIGHT. Their parsed tree
    // is the very object held by the single flat entry.
    for (const TElementInfo *el : nodes) {
        EXPECT_TRUE(el->Exists);
        EXPECT_EQ(el->FileName, file);
        ASSERT_TRUE(el->FileData);
        EXPECT_EQ(el->FileData.get(), entry->FileData.get());
    }
    EXPECT_EQ(w.FindByFileName(mini() + QStringLiteral("/Trains/Consists/other.con")), -1);

    // Clear empties the flat list and the tree, and the lookup then forgets the file.
    w.Clear();
    EXPECT_TRUE(w.StructPlain().isEmpty());
    EXPECT_EQ(w.StructTree()->Items()->Count(), 0);
    EXPECT_EQ(w.FindByFileName(file), -1);
}

// The lookup turns the engine's file name into a display name; any other name maps to an empty
// string.
TEST(Walker, FillsTheStatistics)
{
    Walk walk(mini());
    walk.w.setDisplayNameLookup([](const QString &name) {
        return name == QLatin1String("gp38") ? QStringLiteral("GP38 Diesel") : QString();
    });
    const TActStat &s = walk.run(sharedAct()).Stat();
    // Array index 0 is the player, 1 traffic, 2 static. The player's two wagons are passenger's
    // two boxcars, and each traffic consist and the static one carries one boxcar.
    EXPECT_EQ(s.aConsists, (std::array<int, 3>{1, 2, 1}));
    EXPECT_EQ(s.aEngines, (std::array<int, 3>{1, 2, 1}));
    EXPECT_EQ(s.aWagons, (std::array<int, 3>{2, 2, 1}));
    EXPECT_TRUE(s.HasLoco);
    EXPECT_EQ(s.PlayerLoco, QStringLiteral("GP38 Diesel"));
    EXPECT_EQ(s.StartTime, QStringLiteral("07:05:09"));
    EXPECT_EQ(s.Length, QStringLiteral("1 h 30 min"));
    EXPECT_EQ(s.PunktA, QStringLiteral("Alpha"));
    EXPECT_EQ(s.PunktB, QStringLiteral("Omega"));
    EXPECT_EQ(s.Difficulty, 2);
    EXPECT_EQ(s.Season, 2);
    EXPECT_EQ(s.Weather, 1);
    // The display name keeps its quotes, while Description and Briefing come without them.
    EXPECT_EQ(s.ActDispName, QStringLiteral("\"Shared Consists\""));
    EXPECT_EQ(s.Description, QStringLiteral("First line.\r\nSecond line."));
    EXPECT_EQ(s.Briefing, QStringLiteral("Brief"));
    EXPECT_EQ(s.StartSpeed, QStringLiteral("10"));
    EXPECT_EQ(s.SpeedEdi, sEdiMph);
    EXPECT_EQ(s.RouteName, QStringLiteral("Line1"));
    EXPECT_EQ(s.RouteNameAPK, QStringLiteral("Line One"));
    EXPECT_EQ(s.RouteID, QStringLiteral("line1"));
    EXPECT_EQ(s.TitName, mini() + QStringLiteral("/Routes/Line1/line1.tit"));
    EXPECT_EQ(s.TrafFile, mini() + QStringLiteral("/Routes/Line1/Traffic/busy.trf"));
    ASSERT_TRUE(s.PlayerService && s.PlayerConsist);
    EXPECT_EQ(s.PlayerService->Name, QStringLiteral("player"));
    EXPECT_EQ(s.PlayerConsist->Name, QStringLiteral("passenger"));

    // Without a display name the file name stands in.
    walk.w.setDisplayNameLookup({});
    EXPECT_EQ(walk.run(sharedAct()).Stat().PlayerLoco, QStringLiteral("gp38"));
}

// "../../common.sound/horn.sms" is tried below TRAINSET, then SOUND, then the
// engine's own SOUND folder; found nowhere it keeps the value as written.
TEST(Walker, SoundLookupOrder)
{
    // Files are deleted, so the walk runs on a temporary copy; an empty path means the copy
    // failed. The cases run in order on that one copy, each removing the file the previous case
    // found, so the walk moves on to the next place.
    const TempInstallation copy(mini());
    ASSERT_FALSE(copy.path().isEmpty());
    const QString msts = copy.path();
    const struct
    {
        const char *remove; // before the walk
        const char *expected;
        bool exists;
    } cases[] = {
        {nullptr, "/Trains/Trainset/common.sound/horn.sms", true},
        {"/Trains/Trainset/common.sound/horn.sms", "/Sound/common.sound/horn.sms", true},
        {"/Sound/common.sound/horn.sms", "/Trains/Trainset/Gp38/Sound/common.sound/horn.sms", true},
        {"/Trains/Trainset/Gp38/Sound/common.sound/horn.sms", nullptr, false},
    };
    Walk walk(msts);
    for (const auto &c : cases) {
        if (c.remove) {
            ASSERT_TRUE(QFile::remove(msts + QLatin1String(c.remove)));
        }
        walk.run(msts + QStringLiteral("/Routes/Line1/Activities/shared.act"));
        const TElementInfo *horn = nullptr;
        for (const TElementInfo *el : walk.w.StructPlain())
            if (el->ElType == etSound && el->Name == QLatin1String("horn"))
                horn = el;
        // A reference found nowhere still gets an element, so the null check always applies.
        ASSERT_TRUE(horn) << c.remove;
        EXPECT_EQ(horn->Exists, c.exists) << c.remove;
        EXPECT_EQ(horn->FileName, c.expected ? msts + QLatin1String(c.expected)
                                             : QStringLiteral("../../common.sound/horn.sms"));
        // FileDir stays the reference in backslash form in every case, wherever the file was
        // found.
        EXPECT_EQ(horn->FileDir, QStringLiteral("common.sound\\horn.sms"));
    }
}

// Which kinds the walk lists under each set of checks; without the
// rolling-stock check static consists carry no durability or speed.
TEST(Walker, CheckSetDecidesWhatIsFollowed)
{
    // Counts flat entries per kind, indexed by ElType, in the column order of the comment row
    // below.
    const auto kinds = [](const TActWalker &w) {
        std::array<int, ElementTypeCount> n{};
        for (const TElementInfo *el : w.StructPlain())
            ++n[el->ElType];
        return n;
    };
    //                      act srv con trf pat sms cab eng wag sd  s
    const struct
    {
        TCheckElementSet set;
        std::array<int, ElementTypeCount> counts;
    } cases[] = {
        {allChecks(), {1, 3, 2, 1, 2, 3, 1, 2, 1, 3, 3}},
        {{ceServices, ceConsists, cePath}, {1, 3, 2, 1, 2, 0, 0, 0, 0, 0, 0}},
        {{ceServices, ceConsists, cePath, ceTrainset}, {1, 3, 2, 1, 2, 0, 0, 2, 1, 0, 0}},
        {{ceServices, ceConsists, cePath, ceTrainset, ceCab}, {1, 3, 2, 1, 2, 0, 1, 2, 1, 0, 0}},
        {{ceServices, ceConsists, cePath, ceTrainset, ceShapeDef},
         {1, 3, 2, 1, 2, 0, 0, 2, 1, 3, 0}},
        {{ceServices, cePath}, {1, 3, 0, 1, 2, 0, 0, 0, 0, 0, 0}},
        {{ceServices, ceConsists}, {1, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0}},
        {{ceConsists}, {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        Walk walk(mini(), c.set);
        walk.run(sharedAct());
        EXPECT_EQ(kinds(walk.w), c.counts) << int(c.set.bits());
    }

    // Without ceTrainset the consists are still counted, but engines stay at zero and HasLoco is
    // false.
    Walk walk(mini(), {ceServices, ceConsists, cePath});
    const TActStat &s = walk.run(sharedAct()).Stat();
    EXPECT_EQ(s.aConsists, (std::array<int, 3>{1, 2, 1}));
    EXPECT_EQ(s.aEngines, (std::array<int, 3>{0, 0, 0}));
    EXPECT_FALSE(s.HasLoco);
    // Keeps the last static element met; this activity has a single one.
    const TElementInfo *stat = nullptr;
    for (const TrmTreeNonViewNode *n : walk.w.StructTree()->Items()->EnumSubtree())
        if (auto *el = static_cast<const TElementInfo *>(n->Data()); el && el->Static)
            stat = el;
    ASSERT_TRUE(stat);
    EXPECT_TRUE(stat->_ConsistDurab.isEmpty());
    EXPECT_TRUE(stat->_ConsistMaxVel.isEmpty());

    // With all checks the static consist carries its durability, speed and coefficient. It has no
    // file of its own, so its name is empty and Exists is false, yet the tree shows it as static,
    // since dumpNodes tests Static first.
    Walk full(mini());
    for (const TrmTreeNonViewNode *n : full.run(sharedAct()).StructTree()->Items()->EnumSubtree())
        if (auto *el = static_cast<const TElementInfo *>(n->Data()); el && el->Static) {
            EXPECT_EQ(el->_ConsistDurab, QStringLiteral("0.5"));
            EXPECT_EQ(el->_ConsistMaxVel, QStringLiteral("10.5"));
            EXPECT_EQ(el->_ConsistCoef, QStringLiteral("0.3"));
            EXPECT_TRUE(el->FileName.isEmpty());
            EXPECT_FALSE(el->Exists);
        }
}

// Opened from elsewhere below the route, the activity is still expected in
// the route's ACTIVITIES folder.
TEST(Walker, ActivityOpenedOutsideItsActivitiesFolder)
{
    // The copies sit below ROUTES/Line1 of a temporary folder, but the walker's installation is
    // mini. The route name comes from the opened path, and the activity entry points into that
    // route's Activities folder in mini.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString drafts = tmp.path() + QStringLiteral("/ROUTES/Line1/drafts");
    QDir().mkpath(drafts);
    ASSERT_TRUE(QFile::copy(sharedAct(), drafts + QStringLiteral("/shared.act")));
    ASSERT_TRUE(QFile::copy(sharedAct(), drafts + QStringLiteral("/draft.act")));

    Walk walk(mini());
    const struct
    {
        const char *file;
        const char *expected;
        bool exists;
    } cases[] = {{"/shared.act", "/Routes/Line1/Activities/shared.act", true},
                 {"/draft.act", "/Routes/Line1/Activities/draft.act", false}};
    for (const auto &c : cases) {
        TActWalker &w = walk.run(drafts + QLatin1String(c.file));
        ASSERT_FALSE(w.StructPlain().isEmpty()) << c.file;
        const TElementInfo *act = w.StructPlain().first();
        EXPECT_EQ(act->FileName, mini() + QLatin1String(c.expected));
        EXPECT_EQ(act->Exists, c.exists);
        EXPECT_EQ(w.ObjActivity()->FileName, act->FileName);
        EXPECT_EQ(w.ObjActivity()->Route, QStringLiteral("Line1"));
        // Both cases list 22 entries, so even for draft.act the references are read from the
        // opened copy and resolved in mini.
        EXPECT_EQ(w.StructPlain().size(), 22) << c.file; // the rest is found as usual
    }
}

// Folders given relative to the current one give the same walk, with full
// paths.
TEST(Walker, RelativeFoldersGiveFullPaths)
{
    Walk absolute(mini());
    absolute.run(sharedAct());
    // Relative forms are taken from the current working folder.
    Walk relative(QDir::current().relativeFilePath(mini()));
    relative.run(QDir::current().relativeFilePath(sharedAct()));
    ASSERT_EQ(relative.w.StructPlain().size(), absolute.w.StructPlain().size());
    for (qsizetype i = 0; i < absolute.w.StructPlain().size(); ++i) {
        const TElementInfo *a = absolute.w.StructPlain().at(i);
        const TElementInfo *r = relative.w.StructPlain().at(i);
        EXPECT_EQ(r->FileName, a->FileName);
        EXPECT_EQ(r->Exists, a->Exists);
        // Every existing file's name is absolute; missing entries are not held to this.
        EXPECT_TRUE(!r->Exists || QDir::isAbsolutePath(r->FileName)) << r->FileName.toStdString();
    }
    // The walker reports its folder in absolute form even when given a relative one.
    EXPECT_EQ(relative.w.mstsDir(), mini());
}

TEST(Walker, TrafficWithoutServicesAndCallbacks)
{
    // Each case counts the callbacks of one walk: GetStat fires once, Prepare once with a step
    // count, and Control the given number of times.
    const struct
    {
        const char *act;
        int steps;
        int controls;
    } cases[] = {{"/Routes/Line1/Activities/quiet.act", 2, 0},
                 {"/Routes/Line1/Activities/shared.act", 4, 3}};
    for (const auto &c : cases) {
        Walk walk(mini());
        int getStat = 0, controls = 0;
        QList<int> steps;
        walk.w.CallbackGetStat = [&] { ++getStat; };
        walk.w.CallbackPrepare = [&](int n) { steps.append(n); };
        walk.w.CallbackControl = [&] { ++controls; };
        walk.run(mini() + QLatin1String(c.act));
        EXPECT_EQ(getStat, 1);
        EXPECT_EQ(steps, QList<int>{c.steps}) << c.act;
        EXPECT_EQ(controls, c.controls) << c.act;
    }
    // quiet.act lists its traffic file, but the Traffic services heading stays empty and the tree
    // has no Player service heading.
    Walk walk(mini());
    walk.run(mini() + QStringLiteral("/Routes/Line1/Activities/quiet.act"));
    EXPECT_EQ(dumpTree(walk.w), QStringLiteral("Activity {act}\n"
                                               "  Traffic\n"
                                               "    quiet {trf}\n"
                                               "  Traffic services\n"));
    EXPECT_EQ(walk.w.Stat().Length, QStringLiteral("45 min"));
}

// Missing header entries, a route without .trk file and a missing player
// service leave values empty; the walk goes on.
TEST(Walker, MissingEntriesNeverFailTheWalk)
{
    // bare.act has no header entries: the start time falls back to 00:00:00, and Length, the
    // ratings, the display name and the speed unit stay empty.
    Walk walk(mini());
    TActWalker &w = walk.run(mini() + QStringLiteral("/Routes/Bare/Activities/bare.act"));
    const TActStat &s = w.Stat();
    EXPECT_EQ(s.StartTime, QStringLiteral("00:00:00"));
    EXPECT_TRUE(s.Length.isEmpty());
    EXPECT_EQ(s.Difficulty + s.Season + s.Weather, 0);
    EXPECT_TRUE(s.ActDispName.isEmpty());
    EXPECT_TRUE(s.SpeedEdi.isEmpty());
    // With no .trk file in the route, RouteID and RouteNameAPK stay empty, yet TitName is still
    // formed inside the route folder.
    EXPECT_TRUE(s.RouteID.isEmpty());
    EXPECT_TRUE(s.RouteNameAPK.isEmpty());
    EXPECT_EQ(s.TitName, mini() + QStringLiteral("/Routes/Bare/bare_id.tit"));
    EXPECT_FALSE(s.HasLoco);
    ASSERT_TRUE(s.PlayerService);
    EXPECT_FALSE(s.PlayerService->Exists);
    // The missing player service keeps its node, with an empty Path heading and no Consist
    // heading.
    EXPECT_EQ(dumpTree(w), QStringLiteral("Activity {act}\n"
                                          "  Player service\n"
                                          "    nosuch {srv missing}\n"
                                          "      Path\n"
                                          "  Traffic services\n"));
}

// A header number that is not one ends the walk with the conversion error,
// naming the file; a file that does not parse or is no activity adds nothing.
TEST(Walker, BadInput)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString acts = tmp.path() + QStringLiteral("/ROUTES/R/ACTIVITIES/");
    const char *const fields[] = {"Difficulty", "Season", "Weather"};
    Walk walk(tmp.path());
    // Each field gets its own file with the value "1x". ADD_FAILURE runs only when WalkFile
    // returns without throwing. The same Walk is reused after each exception; run clears it first.
    for (const char *field : fields) {
        const QString file = acts + QLatin1String(field) + QStringLiteral(".act");
        writeMsts(file, QStringLiteral("Tr_Activity (\n Tr_Activity_Header (\n  %1 ( 1x )\n )\n)\n")
                            .arg(QLatin1String(field)));
        try {
            walk.run(file);
            ADD_FAILURE() << field << ": no conversion error";
        } catch (const EConvertError &e) {
            EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
        }
    }

    const struct
    {
        const char *name;
        const char *body;
    } bad[] = {{"broken.act", "Tr_Activity (\n ( oops )\n)\n"},
               {"other.act", "Service_Definition (\n Train_Config ( x )\n)\n"}};
    // One body does not parse and the other's root is not Tr_Activity. Neither throws, and both
    // leave the list and the tree empty; so does a file that does not exist.
    for (const auto &b : bad) {
        writeMsts(acts + QLatin1String(b.name), QLatin1String(b.body));
        walk.run(acts + QLatin1String(b.name));
        EXPECT_TRUE(walk.w.StructPlain().isEmpty()) << b.name;
        EXPECT_EQ(walk.w.StructTree()->Items()->Count(), 0) << b.name;
    }
    walk.run(acts + QStringLiteral("none.act"));
    EXPECT_TRUE(walk.w.StructPlain().isEmpty());
}

TEST(Walker, AllActivitiesOfTheInstallation)
{
    // The scan lists routes and files in name order: Bare before Line1, and Line1's files
    // alphabetically.
    TActivityList list;
    list.scan(mini());
    const QString r = mini() + QStringLiteral("/Routes/");
    EXPECT_EQ(list.fullFileNames(),
              (QStringList{r + QStringLiteral("Bare/Activities/bare.act"),
                           r + QStringLiteral("Line1/Activities/badnum.act"),
                           r + QStringLiteral("Line1/Activities/quiet.act"),
                           r + QStringLiteral("Line1/Activities/shared.act")}));
}

// The bundled installation's activities give what its README describes.
TEST(Walker, SampleInstallation)
{
    const QString msts = QStringLiteral(VELNOR_SAMPLES_DIR);
    const struct
    {
        const char *act;
        int total;
        int missing;
        std::array<int, 3> consists;
    } cases[] = {
        {"LESNAYA/ACTIVITIES/les_complete.act", 43, 0, {1, 2, 0}},
        {"LESNAYA/ACTIVITIES/les_missing.act", 24, 9, {1, 4, 0}},
        {"LESNAYA/ACTIVITIES/les_shunting.act", 38, 0, {1, 1, 3}},
        {"Harbour Branch/ACTIVITIES/hb_coal_traffic.act", 27, 0, {1, 3, 0}},
        {"Harbour Branch/ACTIVITIES/hb_evening_stopper.act", 16, 0, {1, 0, 0}},
        {"TUTORIAL ROUTE/ACTIVITIES/tutorial.act", 11, 0, {1, 0, 0}},
    };
    // One Walk serves activities of several routes in turn; for each, the size of the flat list,
    // its missing entries and the player/traffic/static consist counts are compared.
    Walk walk(msts);
    for (const auto &c : cases) {
        TActWalker &w = walk.run(msts + QStringLiteral("/ROUTES/") + QString::fromUtf8(c.act));
        int missing = 0;
        for (const TElementInfo *el : w.StructPlain())
            missing += el->Exists ? 0 : 1;
        EXPECT_EQ(w.StructPlain().size(), c.total) << c.act;
        EXPECT_EQ(missing, c.missing) << c.act;
        EXPECT_EQ(w.Stat().aConsists, c.consists) << c.act;
    }

    // The steam whistle "../../common.sound/steam_whistle.sms" is found below
    // TRAINSET; the single EngineData value names file and folder.
    const auto find = [&](const char *act, const char *tail) -> const TElementInfo * {
        // Returns the first flat entry whose name ends with the tail, or null. Each result is
        // checked before the next find runs another walk, because run clears the walker.
        walk.run(msts + QStringLiteral("/ROUTES/") + QLatin1String(act));
        for (const TElementInfo *el : walk.w.StructPlain())
            if (el->FileName.endsWith(QLatin1String(tail)))
                return el;
        return nullptr;
    };
    const TElementInfo *whistle =
        find("LESNAYA/ACTIVITIES/les_shunting.act", "/TRAINSET/common.sound/steam_whistle.sms");
    ASSERT_TRUE(whistle);
    EXPECT_TRUE(whistle->Exists);
    const TElementInfo *class4 = find("Harbour Branch/ACTIVITIES/hb_evening_stopper.act",
                                      "/TRAINSET/HB_CLASS4/hb_class4.eng");
    ASSERT_TRUE(class4);
    EXPECT_TRUE(class4->Exists);
    // FileDir keeps the EngineData value as written, lower case, while the found path follows the
    // folder's case on disk.
    EXPECT_EQ(class4->FileDir, QStringLiteral("hb_class4"));

    // hb_coal_train, written three ways by three services: one file, three nodes.
    walk.run(msts + QStringLiteral("/ROUTES/Harbour Branch/ACTIVITIES/hb_coal_traffic.act"));
    // The same consist, written differently by three services, must give one flat entry but a tree
    // node for each reference.
    int entries = 0, nodes = 0;
    for (const TElementInfo *el : walk.w.StructPlain())
        entries += el->FileName.endsWith(QLatin1String("/hb_coal_train.con")) ? 1 : 0;
    for (const TrmTreeNonViewNode *n : walk.w.StructTree()->Items()->EnumSubtree())
        if (auto *el = static_cast<const TElementInfo *>(n->Data()))
            nodes += el->FileName.endsWith(QLatin1String("/hb_coal_train.con")) ? 1 : 0;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(nodes, 3);
}

// Files that do not parse are reported, unless errors are to be ignored; the
// walk goes on without their trees either way.
TEST(Walker, ParseFailuresOfReferencedFiles)
{
    const QString msts = QStringLiteral(VELNOR_SAMPLES_DIR);
    const QString act = msts + QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/les_missing.act");
    for (const bool quiet : {false, true}) {
        QStringList reports;
        // The reporter is installed before the walk and removed right after it. The lambda holds a
        // reference to reports, which lives only for this pass of the loop.
        SetParseErrorReporter([&](const QString &m) { reports.append(m); });
        Walk walk(msts);
        walk.w.setQuiet(quiet);
        walk.run(act);
        SetParseErrorReporter({});
        if (quiet) {
            EXPECT_TRUE(reports.isEmpty());
        } else {
            // The two reports can arrive in either order, so each file is looked for in both.
            ASSERT_EQ(reports.size(), 2);
            EXPECT_TRUE(reports.at(0).contains(QLatin1String("les_bad_syntax.srv")) ||
                        reports.at(1).contains(QLatin1String("les_bad_syntax.srv")));
            EXPECT_TRUE(reports.at(0).contains(QLatin1String("les_broken.con")) ||
                        reports.at(1).contains(QLatin1String("les_broken.con")));
        }
        for (const TElementInfo *el : walk.w.StructPlain()) {
            if (el->FileName.endsWith(QLatin1String("les_broken.con"))) {
                // A file that did not parse still exists but carries no parsed tree.
                EXPECT_TRUE(el->Exists && !el->FileData);
            }
        }
        // The count matches the one in SampleInstallation, whether or not errors are reported.
        EXPECT_EQ(walk.w.StructPlain().size(), 24);
    }
}
