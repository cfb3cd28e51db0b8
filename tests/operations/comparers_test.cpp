// SPDX-License-Identifier: GPL-3.0-or-later
// The sort comparers: every key of every list, on the lists' own records.

#include "activity/consists/usedts.h"
#include "activity/walk/activitylist.h"
#include "activity/walk/actwalker.h"
#include "core/i18n/tsimodule.h"
#include "core/platform/comparers.h"
#include "operations/checks/syntaxcheckdata.h"
#include "operations/consists/consistlist.h"
#include "operations/debugrename/dirtreefile.h"
#include "operations/saves/saveddata.h"
#include "operations/trainsets/trainsetlist.h"
#include "packages/packageinstaller.h"

#include <gtest/gtest.h>

#include <QDateTime>

// The records are built from the fields their comparer reads; the others
// keep their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

// Comparers may return any magnitude, so results are reduced to -1, 0 or 1 before comparing; for
// example sign(-7) is -1 and sign(0) is 0.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

// Checks cmp(a, b) for every key in `want` (the expected sign), and that
// cmp(b, a) is its mirror.
template <typename T, typename Cmp>
void checkKeys(const T &a, const T &b, Cmp cmp, std::initializer_list<std::pair<int, int>> want)
{
    // Each key is checked both ways round, so a comparer that returns the same sign whatever the
    // order fails the reversed expectation.
    for (const auto &[key, expected] : want) {
        EXPECT_EQ(sign(cmp(a, b, key)), expected) << "key " << key;
        EXPECT_EQ(sign(cmp(b, a, key)), -expected) << "key " << key << " reversed";
    }
}

} // namespace

TEST(Comparers, TextsIgnoreCase)
{
    EXPECT_EQ(compareText(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    EXPECT_LT(compareText(QStringLiteral("apple"), QStringLiteral("Banana")), 0);
    // compareNumbers has no text to fold, so this checks only its direction: 2 against 1 is
    // positive.
    EXPECT_GT(compareNumbers(2, 1), 0);
}

TEST(Comparers, ActivitiesFilesAndReports)
{
    // The two records differ only in letter case where a key expects 0. The other signs come from
    // case-blind order: "a.act" comes before "B.act", and "route_a" before "ROUTE_B".
    const TActData a{QStringLiteral("ROUTE_B"), QStringLiteral("a.act"), {}, QStringLiteral("Zeta"), QStringLiteral("same")};
    const TActData b{QStringLiteral("route_a"), QStringLiteral("B.act"), {}, QStringLiteral("alpha"), QStringLiteral("SAME")};
    checkKeys(a, b, TQuickSort::SortComparerAct, {{0, -1}, {1, 1}, {2, 1}, {3, 0}, {4, 0}});

    // Case-blind, "x.con" comes before "Y.con" and "error" before "OK", so a against b gives -1 on
    // one key and 1 on the other.
    const TSyntaxCheckData r1{QStringLiteral("x.con"), QStringLiteral("OK")};
    const TSyntaxCheckData r2{QStringLiteral("Y.con"), QStringLiteral("error")};
    checkKeys(r1, r2, TQuickSort::SortComparerRep, {{0, -1}, {1, 1}, {2, 0}});

    // Both paths fold to "\routes\…", so "b" against "A" decides key 0 as 1 despite the capital
    // letters; key 1 finds them equal.
    const TDirTreeFile f1{QStringLiteral("\\ROUTES\\b")}, f2{QStringLiteral("\\routes\\A")};
    checkKeys(f1, f2, TQuickSort::SortComparerTree, {{0, 1}, {1, 0}});
}

TEST(Comparers, SortByAColumnEitherWay)
{
    QList<TSyntaxCheckData> rows{{QStringLiteral("b"), QStringLiteral("1")},
                                {QStringLiteral("A"), QStringLiteral("2")},
                                {QStringLiteral("c"), QStringLiteral("1")}};
    auto names = [](const auto &list) {
        QString s;
        for (const auto &r : list)
            s += comparers_detail::deref(r).FileName;
        return s;
    };
    // Ascending by column 0 gives "A", "b", "c" only because the comparison ignores case; an
    // ordinal sort would put "A" first for another reason and would not show this.
    TQuickSort::Sort(rows, TQuickSort::SortComparerRep, 0, true);
    EXPECT_EQ(names(rows), QStringLiteral("Abc"));
    TQuickSort::Sort(rows, TQuickSort::SortComparerRep, 0, false);
    EXPECT_EQ(names(rows), QStringLiteral("cbA"));
    // Pointers too. The quicksort is not stable: the middle row is the first
    // pivot, so c and b (equal by the column) change places.
    QList<TSyntaxCheckData *> shown{&rows[0], &rows[1], &rows[2]};
    TQuickSort::Sort(shown, TQuickSort::SortComparerRep, 1, true);
    EXPECT_EQ(names(shown), QStringLiteral("bcA"));
    // Owning pointers sort the records they own.
    std::vector<std::unique_ptr<TSyntaxCheckData>> owned;
    // The copies are taken in rows' current order c, b, A, and the descending sort has to keep
    // that order.
    for (const TSyntaxCheckData &r : rows)
        owned.push_back(std::make_unique<TSyntaxCheckData>(r));
    TQuickSort::Sort(owned, TQuickSort::SortComparerRep, 0, false);
    EXPECT_EQ(names(owned), QStringLiteral("cbA"));
}

TEST(Comparers, ConsistsSumTheVehicleKinds)
{
    TConsistData a;
    a.FileName = QStringLiteral("b.con");
    a.Size = 300;
    // The per-kind figures are summed before comparing. Here a has 1+2 = 3 cars against b's 4, and
    // equal axle totals of 4+8 = 12 and 6+6 = 12 compare as equal even though they sit in
    // different kinds.
    a.Stat.FCount = {1, 2, 0, 0};        // 3 cars
    a.Stat.FLength = {10.0, 20.2, 0, 0}; // 30.2 m
    a.Stat.FWeight = {50, 50, 0, 0};     // 100 t
    a.Stat.FAxes = {4, 8, 0, 0};         // 12
    a.Stat.FSchema = QStringLiteral("8••");
    TConsistData b;
    b.FileName = QStringLiteral("A.con");
    b.Size = 200;
    b.Stat.FCount = {0, 0, 4, 0};        // 4 cars
    b.Stat.FLength = {0, 0, 30.0, 0};    // 30.0 m: within half a metre
    b.Stat.FWeight = {0, 0, 0, 98.9};    // 98.9 t
    b.Stat.FAxes = {0, 0, 6, 6};         // 12
    b.Stat.FSchema = QStringLiteral("8•••");
    // Sizes 300 and 200 give 1, and masses of 100 t against 98.9 t give 1. The lengths of 30.2 m
    // and 30.0 m give 0, because they lie within half a metre. The schemes "8••" and "8•••" give
    // -1.
    checkKeys(a, b, TQuickSort::SortComparerCon,
              {{0, 0}, {1, 1}, {2, 1}, {3, -1}, {4, 0}, {5, 1}, {6, 0}, {7, -1}, {8, 0}});
}

TEST(Comparers, InstallerTrainsetsAndSaves)
{
    const TAPKElem p1{.FileSize = 100, .FileRelName = QStringLiteral("ROUTES\\R\\ACTIVITIES\\z.act"),
                      .FileExists = true, .FileDiff = true}; // differs
    const TAPKElem p2{.FileSize = 200, .FileRelName = QStringLiteral("TRAINS\\CONSISTS\\A.con"),
                      .FileExists = true, .FileDiff = false}; // same
    checkKeys(p1, p2, TQuickSort::SortComparerInstaller, {{0, 1}, {1, -1}, {2, -1}, {3, 1}, {4, 0}});
    // new: FileDiff means nothing, still counted
    const TAPKElem p3{.FileSize = 0, .FileRelName = QStringLiteral("a.con"), .FileExists = false, .FileDiff = true};
    // The file p3 names does not exist, so under key 3 its FileDiff flag is not read, and it ties
    // with p2, whose file exists and is the same.
    EXPECT_EQ(TQuickSort::SortComparerInstaller(p2, p3, 3), 0);

    // From key 1 on, the expected signs follow the fields in order: "gp38" after "DASH9", names
    // equal apart from case, 5000 over 4000, 10 under 12, 1 equal to 1, and 0 under 2.
    const TTrainsetData t1{QStringLiteral("gp38"), QStringLiteral("EMD GP38"), 5000, 10, 1, 0};
    const TTrainsetData t2{QStringLiteral("DASH9"), QStringLiteral("emd gp38"), 4000, 12, 1, 2};
    checkKeys(t1, t2, TQuickSort::SortComparerPS,
              {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, -1}, {5, 0}, {6, -1}, {7, 0}});

    const TSavedData s1{.SaveDate = QDateTime(QDate(2020, 5, 1), QTime(10, 0)), .FileSize = 10,
                        .FileExt = QStringLiteral("sav"), .ActivityOrPath = QStringLiteral("Morning"),
                        .RouteDir = QStringLiteral("LESNAYA"), .ActivityExists = true};
    const TSavedData s2{.SaveDate = QDateTime(QDate(2021, 1, 1), QTime(9, 0)), .FileSize = 20,
                        .FileExt = QStringLiteral("SAV"), .ActivityOrPath = QStringLiteral("evening"),
                        .RouteDir = QStringLiteral("harbour"), .ActivityExists = false};
    // s1 has the earlier date and the smaller size. Its extension differs only in case, and its
    // route and activity fold differently from s2's, so every key except the tie on the extension
    // decides.
    checkKeys(s1, s2, TQuickSort::SortComparerSaves,
              {{0, 1}, {1, 1}, {2, -1}, {3, -1}, {4, 0}, {5, 1}, {6, 0}});
}

TEST(Comparers, UsedRollingStockAndMainListUseKindNames)
{
    // The kind keys compare the translated kind names, so a language has to be active first; in
    // English "Engine" sorts before "Wagon", which gives the expected signs.
    TTsiModule tsi(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
    tsi.setActiveLanguage(TTsiModule::ENGLISH); // "Engine" < "Wagon"
    const TUsedTSData u1{QStringLiteral("b.wag"), QStringLiteral("X"), QStringLiteral("f1"), etWag};
    const TUsedTSData u2{QStringLiteral("A.eng"), QStringLiteral("x"), QStringLiteral("f2"), etEng};
    const TUsedTSData u3{QStringLiteral("a.wag"), QStringLiteral("Y"), QStringLiteral("f3"), etWag};
    checkKeys(u1, u2, TQuickSort::SortComparerUsedTS, {{0, 1}, {1, 0}, {2, 1}, {3, 0}});
    checkKeys(u1, u3, TQuickSort::SortComparerUsedTS, {{2, 1}}); // same kind: then by name

    TElementInfo e1;
    e1.Exists = true;
    e1.Name = QStringLiteral("b");
    e1.FileName = QStringLiteral("/x/A.con");
    e1.ElType = etWag;
    TElementInfo e2;
    e2.Exists = false;
    e2.Name = QStringLiteral("A");
    e2.FileName = QStringLiteral("/x/b.con");
    e2.ElType = etEng;
    // e1 exists and e2 does not. Their names and file names are swapped in case ("b"/"A",
    // "A.con"/"b.con"), so each key has a definite case-blind sign.
    checkKeys(e1, e2, TQuickSort::SortComparerMain, {{0, 1}, {1, 1}, {2, -1}, {3, 1}, {4, 0}});
}
