// SPDX-License-Identifier: GPL-3.0-or-later
// The installer window over the sample installation: opening, the history
// and its menu, a corrupt package, drops, sorting by a header, finding by
// typing, and "velnor -i FILE".
#include "support/uitestenv.h"

#include "core/i18n/messages.h"
#include "packages/apkwriter.h"
#include "support/packagefixtures.h"
#include "ui/managers/installer/frminstall.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// A package of the sample route LESNAYA, made where its folder was "OLD".
QString makePackage(const QString &dir, const QString &name)
{
    // The installer is expected to replace the package's route folder "OLD" with the
    // installation's own folder for the route whose ID is "lesnaya", which is LESNAYA in the
    // sample installation.
    TActivityPackage p;
    p.RouteName = QStringLiteral("Lesnaya");
    p.RouteDir = QStringLiteral("OLD");
    p.RouteID = QStringLiteral("lesnaya");
    // Serial 17 agrees with the sample route, so opening this package raises no message. The first
    // test checks that.
    p.RouteTrackSerial = 17;
    // The three files hold one, two and three bytes. The second path spells the route folder
    // "old", so the rewrite of the folder must match it regardless of case.
    p.Files = {apkEntry(QStringLiteral("ROUTES\\OLD\\ACTIVITIES\\b_new.act"), "b"),
               apkEntry(QStringLiteral("ROUTES\\old\\PATHS\\a_new.pat"), "aa"),
               apkEntry(QStringLiteral("TRAINS\\CONSISTS\\c_new.con"), "ccc")};
    const QString file = dir + u'/' + name;
    SaveActivityPackage(p, file);
    return file;
}

// The menu is rebuilt first, so the result reflects AppConfig's history as it is now. Separators
// and the clear command are skipped, so only file entries are counted.
QStringList historyItems(TfrmInstall &w)
{
    w.BuildHistoryMenu();
    QStringList items;
    for (QAction *a : w.mnuHistory->actions()) {
        if (!a->isSeparator() && a != w.actClearHistory)
            items << a->text();
    }
    return items;
}

} // namespace

// Each slot builds its own UiTestEnv and session, so settings such as the history length don't
// carry over between slots.
class TestInstaller : public QObject
{
    Q_OBJECT

private slots:
    void openRewritesRouteFolderAndKeepsHistory();
    void corruptPackageKeepsListsEmpty();
    void dropsOpenOneFileOnly();
    void headerSortsAndTypingFinds();
    void startArgumentRunsOnlyTheInstaller();
};

void TestInstaller::openRewritesRouteFolderAndKeepsHistory()
{
    // Starting the session posts messages about the missing archiver. Clearing them lets the later
    // checks of prompter.messages see only what the installer reports.
    UiTestEnv env({});
    TVelnorSession s(TCommandLine{{}, env.ini, false, {}, {}}, env.localizationFile());
    env.prompter.messages.clear(); // the start's own (no archiver)
    // The history keeps two entries, so a third distinct package pushes out the oldest.
    AppConfig.instHistCount = 2;
    const QString a = makePackage(env.dir.path(), QStringLiteral("a.apk"));
    const QString b = makePackage(env.dir.path(), QStringLiteral("b.apk"));
    const QString c = makePackage(env.dir.path(), QStringLiteral("c.apk"));

    TfrmInstall w;
    QCOMPARE(w.workingFolder(), env.msts);
    // Empty: nothing to refresh.
    QVERIFY(!w.actRescan->isEnabled());
    // Both stored spellings, OLD and old, come out as LESNAYA in the shown paths.
    w.OpenPackage(a);
    QCOMPARE(w.installer().routeDirShort, QStringLiteral("LESNAYA"));
    // There is one row per packaged file, in package order until a sort. Column 1 holds the target
    // path, and column 0 holds a check box that starts ticked.
    QCOMPARE(w.lvwElem->model()->rowCount(), 3);
    // Paths are shown as the system writes them.
    QCOMPARE(w.lvwElem->model()->index(0, 1).data().toString(),
             QStringLiteral("Routes/LESNAYA/ACTIVITIES/b_new.act"));
    QCOMPARE(w.lvwElem->model()->index(1, 1).data().toString(), QStringLiteral("Routes/LESNAYA/PATHS/a_new.pat"));
    QCOMPARE(w.lvwElem->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // There are two top-level info groups with seven child rows each.
    QCOMPARE(w.lvwInfo->topLevelItemCount(), 2);
    QCOMPARE(w.lvwInfo->topLevelItem(0)->childCount(), 7);
    QCOMPARE(w.lvwInfo->topLevelItem(1)->childCount(), 7);
    QVERIFY(w.actInstall->isEnabled());
    QVERIFY(env.prompter.messages.empty()); // serial 17 matches the sample route

    // The same package twice: one entry, at the top; a full history drops its oldest.
    w.OpenPackage(b);
    // Trace of the history: a gives {a}, b gives {b, a}, and a again moves to the top without a
    // second entry, giving {a, b}. Then c gives {c, a}, and b drops out because the limit is 2.
    w.OpenPackage(a);
    QCOMPARE(AppConfig.InstallerHistory(), (QStringList{a, b}));
    w.OpenPackage(c);
    QCOMPARE(AppConfig.InstallerHistory(), (QStringList{c, a}));
    QCOMPARE(historyItems(w).size(), 2);
    QVERIFY(historyItems(w).first().endsWith(QStringLiteral("c.apk")));
    QVERIFY(w.actClearHistory->isEnabled());
    // Clearing empties the stored history and the menu. It also disables the command itself, since
    // nothing is left to clear.
    w.actClearHistory->trigger();
    QVERIFY(AppConfig.InstallerHistory().isEmpty());
    QVERIFY(historyItems(w).isEmpty());
    QVERIFY(!w.actClearHistory->isEnabled());
}

void TestInstaller::corruptPackageKeepsListsEmpty()
{
    UiTestEnv env({});
    TVelnorSession s(TCommandLine{{}, env.ini, false, {}, {}}, env.localizationFile());
    env.prompter.messages.clear(); // the start's own (no archiver)
    // The file holds plain text instead of package content.
    const QString bad = env.dir.filePath(QStringLiteral("bad.apk"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a package");
    f.close();
    TfrmInstall w;
    w.OpenPackage(bad);
    // Exactly one error message is expected: the file's native path, a colon and a line break,
    // then sAPKCorrupted.
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Error),
             QStringList{QDir::toNativeSeparators(bad) + QStringLiteral(":\n") + sAPKCorrupted});
    QCOMPARE(w.lvwElem->model()->rowCount(), 0);
    QCOMPARE(w.lvwInfo->topLevelItemCount(), 0);
    // A failed open adds nothing to the history and leaves both commands disabled.
    QVERIFY(AppConfig.InstallerHistory().isEmpty());
    QVERIFY(!w.actRescan->isEnabled());
    QVERIFY(!w.actInstall->isEnabled());

    // A damaged package after a good one leaves the good one shown.
    const QString good = makePackage(env.dir.path(), QStringLiteral("good.apk"));
    w.OpenPackage(good);
    // The row count of the good package is kept so it can be compared after the failed open.
    const int rows = w.lvwElem->model()->rowCount();
    QVERIFY(rows > 0);
    w.OpenPackage(bad);
    QCOMPARE(w.lvwElem->model()->rowCount(), rows);
    QVERIFY(w.lvwInfo->topLevelItemCount() > 0);
    QVERIFY(w.actInstall->isEnabled());
}

void TestInstaller::dropsOpenOneFileOnly()
{
    UiTestEnv env({});
    TVelnorSession s(TCommandLine{{}, env.ini, false, {}, {}}, env.localizationFile());
    env.prompter.messages.clear(); // the start's own (no archiver)
    const QString a = makePackage(env.dir.path(), QStringLiteral("a.apk"));
    TfrmInstall w;
    // Two paths are refused with a single warning even when both name the same file, and nothing
    // is opened. One path opens the package like OpenPackage, giving three rows.
    w.dropFiles({a, a});
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Warning), QStringList{sOnlyOneFile});
    QCOMPARE(w.lvwElem->model()->rowCount(), 0);
    w.dropFiles({a});
    QCOMPARE(w.lvwElem->model()->rowCount(), 3);
}

void TestInstaller::headerSortsAndTypingFinds()
{
    UiTestEnv env({});
    TVelnorSession s(TCommandLine{{}, env.ini, false, {}, {}}, env.localizationFile());
    env.prompter.messages.clear(); // the start's own (no archiver)
    TfrmInstall w;
    QHeaderView *header = w.lvwElem->horizontalHeader();
    // On an empty list SortBy neither reorders anything nor shows a sort indicator.
    w.SortBy(0); // empty: nothing changes
    QVERIFY(!header->isSortIndicatorShown());

    w.OpenPackage(makePackage(env.dir.path(), QStringLiteral("a.apk")));
    // The first SortBy on column 0 sorts by file name ascending: a_new.pat, b_new.act, c_new.con.
    // A second call on the same column reverses the order.
    w.SortBy(0);
    QCOMPARE(w.lvwElem->model()->index(0, 0).data().toString(), QStringLiteral("a_new.pat"));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    w.SortBy(0);
    QCOMPARE(w.lvwElem->model()->index(0, 0).data().toString(), QStringLiteral("c_new.con"));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // Rows now c, b, a: typing finds by file name, wrapping from the current row.
    w.lvwElem->setCurrentIndex(w.lvwElem->model()->index(1, 0));
    w.lvwElem->keyboardSearch(QStringLiteral("c"));
    QCOMPARE(w.lvwElem->currentIndex().row(), 0);
    // Waiting longer than keyboardInputInterval starts a new search instead of extending "c" to
    // "czz". "zz" matches no name, so the current row stays at 0.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    w.lvwElem->keyboardSearch(QStringLiteral("zz"));
    QCOMPARE(w.lvwElem->currentIndex().row(), 0);

    // Marking the selection through the list menu's commands.
    w.lvwElem->selectRow(2);
    w.marks.actUnchkSel->trigger();
    QCOMPARE(w.lvwElem->model()->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // With every box unchecked there is nothing to install, so Install turns off.
    w.marks.actUnchkAll->trigger();
    QVERIFY(!w.actInstall->isEnabled());
}

void TestInstaller::startArgumentRunsOnlyTheInstaller()
{
    // The environment saves language 2, and the expected caption is the English one.
    UiTestEnv env({.language = 2});
    const QString a = makePackage(env.dir.path(), QStringLiteral("a.apk"));
    QString caption;
    // The value stays -1 if the timer never finds the installer, so the comparison with 3 fails.
    int rows = -1;
    // The session shows the installer as a modal window while it is being constructed. The timer
    // therefore reads the title and row count from the active modal widget and closes it, and the
    // values are compared once the constructor has returned.
    QTimer::singleShot(200, [&] {
        if (auto *w = qobject_cast<TfrmInstall *>(QApplication::activeModalWidget())) {
            caption = w->windowTitle();
            rows = w->lvwElem->model()->rowCount();
            w->close();
        }
    });
    TCommandLine commandLine = parseCommandLine({QStringLiteral("--ini"), env.ini, QStringLiteral("-i"), a});
    // The command line comes from parsing "--ini" and "-i FILE". The database connection is turned
    // off before the session uses it.
    commandLine.connectDatabase = false;
    TVelnorSession s(commandLine, env.localizationFile());
    QCOMPARE(rows, 3);
    QCOMPARE(caption, QStringLiteral("Install activities")); // the saved language
    // With -i the session builds no main window and reports that it runs only the installer.
    QVERIFY(!s.mainWindow());
    QVERIFY(s.installerOnly());
}

QTEST_MAIN(TestInstaller)
#include "frminstall.moc"
