// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences without the window: every row finds its setting, the four
// sub-rows follow the rolling-stock check, the history count stays within 1
// to 20, the backup-name masks lose their surrounding blanks, and the
// installations list is rebuilt from the window's list (equal lines folded,
// a typed folder added but not selected).

#include "core/config/appconfigurator.h"
#include "core/config/settingstable.h"
#include "operations/preferences/preferences.h"

#include <gtest/gtest.h>

namespace {

// Looks a row up by its setting name and fails the test on an unknown name, while still returning
// the negative index to the caller.
int row(const char16_t *name)
{
    const int r = findPrefRow(name);
    EXPECT_GE(r, 0) << QString::fromUtf16(name).toStdString();
    return r;
}

class Preferences : public ::testing::Test
{
protected:
    // Each test starts from the default settings plus a single installation at index 0, stored
    // with the "var=" prefix, and a matching current folder.
    void SetUp() override
    {
        AppConfig.Reset();
        AppConfig.MSTSPaths = {QStringLiteral("var=/games/msts")};
        AppConfig.CurrentMSTSPath = 0;
        AppConfig.MSTSDir = QStringLiteral("/games/msts");
    }
    // The settings are a shared global, so they are reset again to keep one test's changes out of
    // the next.
    void TearDown() override { AppConfig.Reset(); }
};

// The four checks that depend on the rolling-stock check `checkTrainset`.
const char16_t *const SubRows[] = {u"checkCab", u"checkSounds", u"checkShape", u"checkShapeDef"};

} // namespace

TEST_F(Preferences, EveryRowEditsOneSettingOfTheTable)
{
    // Only the Folder and Installations rows have no setting of their own; every other row must
    // point to one. Every group index must fall inside the list of groups.
    for (const TPrefRow &r : prefRows()) {
        const bool shownOnly = r.kind == TPrefKind::Folder || r.kind == TPrefKind::Installations;
        EXPECT_EQ(r.setting() == nullptr, shownOnly) << r.name.toString().toStdString();
        EXPECT_LT(r.group, int(prefGroups().size()));
    }
    // The history count is limited to the range 1 to 20 by the setting itself, not by the window.
    const TSetting *history = prefRows()[row(u"instHistCount")].setting();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->minimum, 1);
    EXPECT_EQ(history->maximum, 20);
}

TEST_F(Preferences, SubRowsFollowTheRollingStockCheck)
{
    AppConfig.checkTrainset = true;
    AppConfig.checkCab = AppConfig.checkSounds = AppConfig.checkShape = AppConfig.checkShapeDef = true;
    TPreferences p;
    p.load(AppConfig);
    for (auto *name : SubRows) {
        EXPECT_TRUE(p.value(row(name)).toBool());
        EXPECT_TRUE(p.enabled(row(name)));
    }

    // Off: all four off and disabled; a sub-row cannot be switched on.
    p.setValue(row(u"checkTrainset"), false);
    for (auto *name : SubRows) {
        EXPECT_FALSE(p.value(row(name)).toBool());
        EXPECT_FALSE(p.enabled(row(name)));
    }
    // A disabled sub-row ignores a new value, so `checkCab` stays off.
    p.setValue(row(u"checkCab"), true);
    EXPECT_FALSE(p.value(row(u"checkCab")).toBool());

    // On again: enabled, still off.
    p.setValue(row(u"checkTrainset"), true);
    for (auto *name : SubRows) {
        EXPECT_TRUE(p.enabled(row(name)));
        EXPECT_FALSE(p.value(row(name)).toBool());
    }
    // Storing writes the cleared sub-checks back into the settings, so the configuration ends with
    // the main check on and all four sub-checks off.
    p.store(AppConfig);
    EXPECT_TRUE(AppConfig.checkTrainset);
    EXPECT_FALSE(AppConfig.checkCab || AppConfig.checkSounds || AppConfig.checkShape
                 || AppConfig.checkShapeDef);

    // A file that had the sub-checks on without the check shows them off.
    AppConfig.checkTrainset = false;
    AppConfig.checkSounds = true;
    p.load(AppConfig);
    EXPECT_FALSE(p.value(row(u"checkSounds")).toBool());
}

TEST_F(Preferences, HistoryCountStaysWithinOneToTwenty)
{
    const struct
    {
        int given;
        int kept;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {7, 7}, {20, 20}, {21, 20}, {1000, 20}};
    TPreferences p;
    p.load(AppConfig);
    for (const auto &c : cases) {
        // The same loaded preferences are changed and stored once for each case, so each case is
        // checked on its own value.
        p.setValue(row(u"instHistCount"), c.given);
        p.store(AppConfig);
        EXPECT_EQ(AppConfig.instHistCount, c.kept) << c.given;
    }
    // A value out of range in the file shows (and is stored) within range.
    AppConfig.instHistCount = 50;
    p.load(AppConfig);
    EXPECT_EQ(p.value(row(u"instHistCount")).toInt(), 20);
}

TEST_F(Preferences, MasksAreTrimmedTheLinkIsNot)
{
    // Blanks and tabs at both ends of the masks are removed on load, and again on store, while
    // blanks inside stay: "   %route%  %dd% " is stored as "%route%  %dd%". The link keeps its
    // trailing blank.
    AppConfig.BackupFormat = QStringLiteral("  %actdn% %yyyy%  ");
    AppConfig.BackupFormatPS = QStringLiteral("\t%tsdir% ");
    TPreferences p;
    p.load(AppConfig);
    EXPECT_EQ(p.value(row(u"BackupFormat")).toString(), QStringLiteral("%actdn% %yyyy%"));
    EXPECT_EQ(p.value(row(u"BackupFormatPS")).toString(), QStringLiteral("%tsdir%"));

    p.setValue(row(u"BackupFormat"), QStringLiteral("   %route%  %dd% "));
    p.setValue(row(u"BackupFormatPS"), QStringLiteral(" %tsname%"));
    p.setValue(row(u"onlineDBLink"), QStringLiteral("https://example.org/?f=%tsdir% "));
    p.store(AppConfig);
    EXPECT_EQ(AppConfig.BackupFormat, QStringLiteral("%route%  %dd%"));
    EXPECT_EQ(AppConfig.BackupFormatPS, QStringLiteral("%tsname%"));
    EXPECT_EQ(AppConfig.onlineDBLink, QStringLiteral("https://example.org/?f=%tsdir% "));
}

TEST_F(Preferences, ExtensionsAndFoldersAsShown)
{
    // The extension list shows sorted and joined by commas ({wag, eng} shows as "eng,wag"). The
    // folders lose their trailing slash, and a stored depth of 9 shows as 3.
    AppConfig.SetExtList({QStringLiteral("wag"), QStringLiteral("eng")});
    AppConfig.RarDir = QStringLiteral("/opt/rar/");
    AppConfig.ProgramDir = QStringLiteral("/opt/velnor/");
    AppConfig.BackupDirDeep = 9;
    TPreferences p;
    p.load(AppConfig);
    EXPECT_EQ(p.value(row(u"ExtList")).toString(), QStringLiteral("eng,wag"));
    EXPECT_EQ(p.value(row(u"RarDir")).toString(), QStringLiteral("/opt/rar"));
    EXPECT_EQ(p.value(row(u"ProgramDir")).toString(), QStringLiteral("/opt/velnor"));
    EXPECT_EQ(p.value(row(u"BackupDirDeep")).toInt(), 3);

    // Commas, blanks and line breaks all separate the extensions. The repeated "sd" is folded and
    // the rest are sorted, giving act, sd, w.
    p.setValue(row(u"ExtList"), QStringLiteral("sd,  w sd,\nact"));
    p.setValue(row(u"RarDir"), QStringLiteral("/elsewhere"));
    p.store(AppConfig);
    EXPECT_EQ(AppConfig.ExtList, (QStringList{QStringLiteral("act"), QStringLiteral("sd"),
                                              QStringLiteral("w")}));
    EXPECT_EQ(AppConfig.RarDir, QStringLiteral("/opt/rar/")); // shown, never stored
}

// Each row gives the lines of the window's list, the selected index and the typed folder. It then
// gives the expected stored paths, current index and current folder.
TEST(Installations, RebuiltFromTheWindowsList)
{
    const QString a = QStringLiteral("/msts/a"), b = QStringLiteral("/msts/b"),
                  c = QStringLiteral("/msts/c");
    // Stored installation entries are each folder with "var=" in front.
    const auto var = [](const QString &f) -> QString { return QStringLiteral("var=") + f; };
    const struct
    {
        const char *what;
        QStringList lines;
        int selected;
        QString typed;
        QStringList paths;
        int current;
        QString dir;
    } cases[] = {
        {"as it was", {a, b}, 1, b, {var(a), var(b)}, 1, b},
        {"two equal lines folded", {a, a, b}, 0, a, {var(a), var(b)}, 0, a},
        {"selection after a folded line", {a, a, b, c}, 2, b, {var(a), var(b), var(c)}, 1, b},
        {"typed folder added, not selected", {a, b}, 0, c, {var(a), var(b), var(c)}, 0, a},
        {"typed folder already listed", {a, b}, 0, b, {var(a), var(b)}, 0, a},
        {"empty lines dropped", {QString(), a}, 1, a, {var(a)}, 0, a},
        {"nothing selected", {a}, -1, QString(), {var(a)}, -1, QString()},
        {"an empty line selected", {QString(), a}, 0, QString(), {var(a)}, -1, QString()},
    };
    for (const auto &t : cases) {
        // For example, "selection after a folded line": lines a, a, b, c with index 2 (b) selected
        // give a, b, c after the second a is folded, so b now sits at index 1. A typed folder not
        // yet listed is appended, but the current index keeps the selected line.
        const TInstallations r = rebuildInstallations(t.lines, t.selected, t.typed);
        EXPECT_EQ(r.paths, t.paths) << t.what;
        EXPECT_EQ(r.current, t.current) << t.what;
        EXPECT_EQ(r.dir, t.dir) << t.what;
    }
}
