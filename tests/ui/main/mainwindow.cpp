// SPDX-License-Identifier: GPL-3.0-or-later
// The main window over the sample installation: checking activities through
// the chooser, the file list's colours, counts and sorting, the enable rules,
// the online lookup and opening single files.
#include "support/uisteps.h"
#include "support/uitestenv.h"

#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "ui/common/sharedcolors.h"
#include "text/textformat.h"
#include "core/i18n/texttables.h"
#include "text/trmtreenonview.h"
#include "ui/main/filelistmodel.h"
#include "ui/main/frmconinfo.h"
#include "ui/main/frmmain.h"
#include "ui/main/consiststatcommands.h"
#include "ui/main/stockcommands.h"
#include "ui/common/statusarea.h"
#include "ui/common/uiicons.h"
#include "ui/main/structuremodel.h"
#include "ui/main/velnorapp.h"
#include "ui/managers/chooser/frmact.h"
#include "ui/managers/stocklist/frmpsask.h"
#include "ui/common/windowglue.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>
#include <QtWidgets>

namespace {

QColor rowColor(const TfrmMain &w, int row)
{
    return w.listModel()->index(row, 1).data(Qt::BackgroundRole).value<QColor>();
}

int rowOfName(const TfrmMain &w, const QString &name)
{
    const auto list = w.elementList();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i)->Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Runs `action` and returns the record of the consist statistics window it
// opened (the window is closed again), or nothing when none opened.
std::optional<TConsistStat> consistWindowOf(const std::function<void()> &action)
{
    std::optional<TConsistStat> shown;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&shown] {
        if (auto *d = qobject_cast<TfrmCONInfo *>(QApplication::activeModalWidget())) {
            shown = d->stat();
            d->reject();
        }
    });
    timer.start();
    action();
    return shown;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void checkingThroughTheChooser_data();
    void checkingThroughTheChooser();
    void chooserRoutesAndFilter();
    void chooserClosesAfterChoosingWhenSet();
    void chooserGluesToTheMainWindow_data();
    void chooserGluesToTheMainWindow();
    void sortingReordersTheElementList();
    void focusedRowRuleFollowsTheDisk();
    void filesThatDoNotParseAreMarked();
    void structurePageRules();
    void staticConsistStatistics();
    void playerConsistStatisticsAreSilent();
    void onlineLookupOpensOneAddressPerRow();
    void stockListReachesTheClipboardAfterAFailingColumn();
    void openingAFileThatDoesNotParseKeepsTheActivity();
    void droppingTwoFilesOpensNone();
    void nothingReplacesTheActivityWhileItIsChecked();
    void anActivityThatCannotBeReadSaysSo_data();
    void anActivityThatCannotBeReadSaysSo();
};

void TestMainWindow::checkingThroughTheChooser_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("missing");
    QTest::newRow("complete") << "LESNAYA" << "les_complete.act" << 43 << 0;
    QTest::newRow("missing files") << "LESNAYA" << "les_missing.act" << 24 << 9;
    QTest::newRow("harbour") << "Harbour Branch" << "hb_evening_stopper.act" << 16 << 0;
}

void TestMainWindow::checkingThroughTheChooser()
{
    QFETCH(QString, route);
    QFETCH(QString, file);
    QFETCH(int, files);
    QFETCH(int, missing);
    UiTestEnv env({});
    TVelnorSession s(TCommandLine{{}, env.ini, true, {}, {}}, env.localizationFile());
    TfrmMain &w = *s.mainWindow();
    QVERIFY(w.ShowMainForm());
    w.show();
    QVERIFY(checkThroughChooser(s, route, file));

    QCOMPARE(w.currentAct, file);
    QCOMPARE(w.currentRoute, route);
    QVERIFY(!w.currentActName.isEmpty());
    QCOMPARE(w.listModel()->rowCount(), files);
    const QString expected = missing ? fmt(sActCtrlMissing, files, missing) : fmt(sActCtrlOK, files);
    QCOMPARE(w.statusText(0), expected);
    QVERIFY(!w.statusArea()->progressBar()->isVisible());

    // Colours: missing before service before consist; present kinds keep the
    // window colour. The presence column shows the mark, the kind column the
    // localized kind name.
    int missingRows = 0;
    const auto list = w.elementList();
    for (int row = 0; row < list.size(); ++row) {
        const TElementInfo *el = list.at(row);
        QColor want;
        if (!el->Exists && !el->Static)
            want = QColor::fromRgb(clMissingRow), ++missingRows;
        else if (el->ElType == etService)
            want = QColor::fromRgb(clServiceRow);
        else if (el->ElType == etConsist)
            want = QColor::fromRgb(clConsistRow);
        QCOMPARE(rowColor(w, row), want);
        QCOMPARE(w.listModel()->index(row, 3).data().toString(), elementTypeName(el->ElType));
        QVERIFY(!w.listModel()->index(row, 0).data(Qt::DecorationRole).isNull());
    }
    QCOMPARE(missingRows, missing);
    QCOMPARE(list.first()->ElType, etActivity);

    // The structure view shows the walker's tree, its presence column only
    // for elements with files.
    QVERIFY(w.openedFileData() != nullptr);
    const QModelIndex root = w.structModel()->index(0, 1);
    QCOMPARE(root.data().toString(), sMainTreeCapOK);

    // Every activity command is on now; a refresh after the check keeps the
    // counts.
    w.updateActions();
    for (QAction *a : {w.actActStat, w.consistStats()->actPlConStat, w.pgcMain->actRefr, w.pgcMain->actList, w.pgcMain->actExpand,
                       w.pgcMain->actCollapse, w.pgcMain->actCopyTree, w.pgcMain->actFormat})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    w.pgcMain->actRefr->trigger();
    QCOMPARE(w.statusText(0), expected);
}

void TestMainWindow::chooserRoutesAndFilter()
{
    UiTestEnv env({.copyInstallation = true});
    // A route without activities and one that differs from another only in
    // letter case.
    QDir().mkpath(env.msts + QStringLiteral("/ROUTES/EMPTY"));
    TVelnorSession s(TCommandLine{{}, env.ini, true, {}, {}}, env.localizationFile());
    TfrmMain &w = *s.mainWindow();
    TfrmAct &c = *s.chooser();
    w.show();
    w.actCAct->trigger();
    QVERIFY(w.actCAct->isChecked());
    QTRY_VERIFY(!c.busy() && c.cboRoute->count() == 4);

    const QStringList routes = {QStringLiteral("EMPTY"), QStringLiteral("Harbour Branch"),
                                QStringLiteral("LESNAYA"), QStringLiteral("TUTORIAL ROUTE")};
    const int counts[] = {0, 3, 3, 1};
    for (int i = 0; i < routes.size(); ++i) {
        QCOMPARE(c.cboRoute->itemText(i), routes.at(i));
        QCOMPARE(c.routeActivityCount(i), counts[i]);
    }
    // The broken activity is listed all the same; the window, not a box,
    // says what was being done, which file was passed over and why.
    QVERIFY(env.prompter.log.filter(QStringLiteral("hb_broken")).isEmpty());
    QVERIFY(c.lblSkipped->isVisible());
    QCOMPARE(c.lblSkipped->text(), fmt(sActListSkippedCount, 1));
    QVERIFY(c.lblSkipped->toolTip().startsWith(fmt(sActListSkipped, QString())));
    QVERIFY(c.lblSkipped->toolTip().contains(QStringLiteral("hb_broken.act")));

    c.chkAll->setChecked(false);
    c.cboRoute->setCurrentIndex(0);
    QCOMPARE(c.shownActivities().size(), 0);
    QCOMPARE(c.lblCnt->text(), sActivitiesNoAct);
    QVERIFY(!c.actUpd->isEnabled());
    c.cboRoute->setCurrentIndex(2);
    QCOMPARE(c.shownActivities().size(), 3);
    QCOMPARE(c.lblCnt->text(), fmt(sActivitiesHaveAct, 3));
    QVERIFY(c.grdAct->isColumnHidden(1));
    // The filter compares route names with case.
    c.cboRoute->setEditable(true);
    c.cboRoute->setEditText(QStringLiteral("lesnaya"));
    c.Refilter();
    QCOMPARE(c.shownActivities().size(), 0);
    c.cboRoute->setEditable(false);
    c.cboRoute->setCurrentIndex(2);

    c.chkAll->setChecked(true);
    QCOMPARE(c.shownActivities().size(), 7);
    QVERIFY(!c.grdAct->isColumnHidden(1));
    // Even rows are cream, odd rows have the window colour.
    QVERIFY(c.grdAct->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!c.grdAct->model()->index(1, 0).data(Qt::BackgroundRole).isValid());

    // Sorting by name: first click descending, second ascending.
    c.SortBy(2);
    QStringList names;
    for (const TActData *a : c.shownActivities())
        names << a->Activity;
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.localeAwareCompare(b) > 0; });
    QCOMPARE(names.first(), sorted.first());
    c.SortBy(2);
    QCOMPARE(c.shownActivities().first()->Activity, sorted.last());

    // An activity added on disk shows on the next opening; closing empties
    // the lists and releases the main window's toggle.
    QFile::copy(env.activity(QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")),
                env.activity(QStringLiteral("LESNAYA"), QStringLiteral("les_copy.act")));
    c.cmdOK->click();
    QVERIFY(!c.isVisible());
    QVERIFY(!w.actCAct->isChecked());
    QCOMPARE(c.shownActivities().size(), 0);
    w.actCAct->trigger();
    QTRY_VERIFY(!c.busy() && c.shownActivities().size() == 8);
    c.close();
    QCOMPARE(TIniFile(env.ini).readBool(QStringLiteral("actwindow"), QStringLiteral("showall"), false),
             true);
}

void TestMainWindow::chooserClosesAfterChoosingWhenSet()
{
    UiTestEnv env({});
    TIniFile(env.ini).writeBool(QStringLiteral("general"), QStringLiteral("closeact"), true);
    TVelnorSession s(TCommandLine{{}, env.ini, true, {}, {}}, env.localizationFile());
    s.mainWindow()->show();
    QVERIFY(checkThroughChooser(s, QStringLiteral("TUTORIAL ROUTE"), QStringLiteral("tutorial.act")));
    QVERIFY(!s.chooser()->isVisible());
    QVERIFY(!s.mainWindow()->actCAct->isChecked());
    QVERIFY(s.mainWindow()->actCAct->isEnabled());
    QCOMPARE(s.mainWindow()->listModel()->rowCount(), 11);
}

void TestMainWindow::chooserGluesToTheMainWindow_data()
{
    QTest::addColumn<QRect>("tool");
    QTest::addColumn<QRect>("expected");
    // The main window is at (300, 200), 500 by 400.
    // Right edge 8 px left of the main window's left edge: flush against it.
    QTest::newRow("left side") << QRect(0, 100, 292, 300) << QRect(8, 100, 292, 300);
    QTest::newRow("right side, top and height follow")
        << QRect(808, 205, 200, 390) << QRect(800, 200, 200, 400);
    QTest::newRow("far away") << QRect(0, 0, 200, 100) << QRect(0, 0, 200, 100);
}

void TestMainWindow::chooserGluesToTheMainWindow()
{
    QFETCH(QRect, tool);
    QFETCH(QRect, expected);
    QCOMPARE(windowglue::glue(tool, QRect(300, 200, 500, 400)), expected);
}

void TestMainWindow::sortingReordersTheElementList()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;

    // Without an activity a header click changes nothing.
    w.headerClicked(1);
    QVERIFY(!w.pgcMain->VSTList->horizontalHeader()->isSortIndicatorShown());

    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_missing.act")));
    const auto before = w.elementList();

    // Another mouse button changes nothing either.
    w.headerClicked(1, Qt::RightButton);
    QCOMPARE(w.elementList(), before);

    auto names = [&w] {
        QStringList n;
        for (const TElementInfo *el : w.elementList())
            n << el->Name;
        return n;
    };
    auto isSorted = [](const QStringList &n, bool descending) {
        for (int i = 1; i < n.size(); ++i) {
            const int c = n.at(i - 1).localeAwareCompare(n.at(i));
            if (n.at(i - 1).compare(n.at(i), Qt::CaseInsensitive) == 0)
                continue;
            if (descending ? c < 0 : c > 0)
                return false;
        }
        return true;
    };
    // The first click sorts descending, the next ascending.
    w.headerClicked(1);
    QVERIFY(isSorted(names(), true));
    QCOMPARE(w.pgcMain->VSTList->horizontalHeader()->sortIndicatorSection(), 1);
    QCOMPARE(w.pgcMain->VSTList->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    w.headerClicked(1);
    QVERIFY(isSorted(names(), false));
    QCOMPARE(w.pgcMain->VSTList->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    // Row i shows element i, and copying the list follows the new order.
    const auto list = w.elementList();
    for (int row = 0; row < list.size(); ++row)
        QCOMPARE(w.listModel()->index(row, 2).data().toString(), list.at(row)->FileName);
    w.pgcMain->actList->trigger();
    QString expected;
    for (const TElementInfo *el : list)
        expected += el->FileName + QStringLiteral("\r\n");
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);

    // Typing the start of a name goes to that row, without regard to case.
    auto typeName = [&w](const QString &typed) {
        w.pgcMain->VSTList->setCurrentIndex(w.listModel()->index(0, 1));
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(w.pgcMain->VSTList, typed);
        return w.elementList().at(w.pgcMain->VSTList->currentIndex().row())->Name;
    };
    QCOMPARE(typeName(QStringLiteral("VL1")), QStringLiteral("vl10"));
    QCOMPARE(typeName(QStringLiteral("plat")), QStringLiteral("platforma"));

    // The presence column puts missing files first on an ascending sort.
    w.headerClicked(0);
    w.headerClicked(0);
    QVERIFY(!w.elementList().first()->Exists);
    QVERIFY(w.elementList().last()->Exists);
}

void TestMainWindow::filesThatDoNotParseAreMarked()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_missing.act")));
    const qint64 present = uiicons::icon(uiicons::Present).cacheKey();
    const qint64 absent = uiicons::icon(uiicons::Absent).cacheKey();
    const qint64 unparsed = uiicons::icon(uiicons::Unparsed).cacheKey();
    QStringList marked;
    for (int row = 0; row < w.listModel()->rowCount(); ++row) {
        const TElementInfo *el = w.elementList().at(row);
        const QModelIndex found = w.listModel()->index(row, TMainListModel::colExists);
        const qint64 icon = found.data(Qt::DecorationRole).value<QIcon>().cacheKey();
        if (!el->Exists) {
            QCOMPARE(icon, absent);
        } else if (el->ParseError.isEmpty()) {
            QCOMPARE(icon, present);
        } else {
            QCOMPARE(icon, unparsed);
            QCOMPARE(found.data(Qt::ToolTipRole).toString(), el->ParseError);
            QVERIFY(w.listModel()->index(row, TMainListModel::colPath).data(Qt::ToolTipRole)
                        .toString().endsWith(el->ParseError));
            marked << QFileInfo(el->FileName).fileName();
        }
    }
    marked.sort();
    QCOMPARE(marked, (QStringList{QStringLiteral("les_bad_syntax.srv"), QStringLiteral("les_broken.con")}));

    // The check's result stays in the bar when the chooser reads the
    // activities again.
    const QString checkResult = w.statusText(0);
    QVERIFY(!checkResult.isEmpty());
    s.chooser()->close();
    w.actCAct->trigger();
    QTRY_VERIFY(!s.chooser()->busy() && s.chooser()->cboRoute->count() > 0);
    QCOMPARE(w.statusText(0), checkResult);
}

void TestMainWindow::focusedRowRuleFollowsTheDisk()
{
    UiTestEnv env({.copyInstallation = true});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));
    w.pgcMain->setCurrentWidget(w.pgcMain->tabList);

    // No focused row: the consist command is off.
    w.pgcMain->VSTList->setCurrentIndex({});
    w.updateActions();
    QVERIFY(!w.consistStats()->actConStat->isEnabled());
    QVERIFY(!w.pgcMain->actOpenDir->isEnabled());

    const int consistRow = rowOfName(w, QStringLiteral("les_pass_vl80"));
    QVERIFY(consistRow >= 0);
    focusRow(w, consistRow);
    QVERIFY(w.consistStats()->actConStat->isEnabled());
    QVERIFY(w.pgcMain->actOpenDir->isEnabled());
    QVERIFY(w.pgcMain->actOpenFile->isEnabled());
    // A consist row is no rolling stock: no online lookup.
    QVERIFY(!w.stock()->actKvist->isEnabled());

    // The file vanishes: the next idle update disables the command even
    // before a refresh.
    const QString consistFile = w.elementList().at(consistRow)->FileName;
    QVERIFY(QFile::remove(consistFile));
    invalidatePathCache();
    QTRY_VERIFY(!w.consistStats()->actConStat->isEnabled());
    // The refresh then counts it as missing.
    w.pgcMain->actRefr->trigger();
    QCOMPARE(w.statusText(0), fmt(sActCtrlMissing, 43, 1));
    QCOMPARE(rowColor(w, consistRow), QColor::fromRgb(clMissingRow));
    QVERIFY(!w.pgcMain->actOpenDir->isEnabled());
}

void TestMainWindow::structurePageRules()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_shunting.act")));
    w.pgcMain->setCurrentWidget(w.pgcMain->tabTree);

    // Find a static consist (no file) among the nodes.
    TStructModel *m = w.structModel();
    QModelIndex staticNode;
    std::function<void(const QModelIndex &)> find = [&](const QModelIndex &parent) {
        for (int r = 0; r < m->rowCount(parent) && !staticNode.isValid(); ++r) {
            const QModelIndex i = m->index(r, 0, parent);
            if (const TElementInfo *el = m->elementOf(i); el && el->Static)
                staticNode = i;
            find(i);
        }
    };
    find({});
    QVERIFY(staticNode.isValid());
    w.pgcMain->VST->setCurrentIndex(staticNode);
    w.updateActions();
    // A static consist keeps the consist command but has no file to open, and
    // its presence cell is empty although it draws as present.
    QVERIFY(w.consistStats()->actConStat->isEnabled());
    QVERIFY(!w.pgcMain->actOpenTreeDir->isEnabled());
    QVERIFY(!w.pgcMain->actOpenTreeFile->isEnabled());
    QVERIFY(m->index(staticNode.row(), 1, staticNode.parent()).data().toString().isEmpty());
    QCOMPARE(staticNode.data(Qt::BackgroundRole).value<QColor>(), QColor::fromRgb(clConsistRow));

    // The file-list page does not look at the structure page's node.
    w.pgcMain->setCurrentWidget(w.pgcMain->tabList);
    w.pgcMain->VSTList->setCurrentIndex({});
    w.updateActions();
    QVERIFY(!w.consistStats()->actConStat->isEnabled());

    // With the rolling-stock check off, the static consist's statistics
    // only warn.
    w.pgcMain->setCurrentWidget(w.pgcMain->tabTree);
    w.pgcMain->VST->setCurrentIndex(staticNode);
    AppConfig.checkTrainset = false;
    w.consistStats()->actConStatExecute();
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Warning), QStringList{sConStatNeedTrainset});
}

void TestMainWindow::staticConsistStatistics()
{
    UiTestEnv env({.copyInstallation = true});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_shunting.act")));
    w.pgcMain->setCurrentWidget(w.pgcMain->tabTree);
    TStructModel *m = w.structModel();
    auto staticNode = [m](int number) {
        return findNode(m, [m, number](const QModelIndex &i) {
            const TElementInfo *el = m->elementOf(i);
            return el && el->Static && i.data().toString() == fmt(sActCtrlTreeCapStaticNum, number);
        });
    };

    // Two tank wagons: two freight cars, none reversed (the second is written
    // in another case and with its folder), the consist's own speed and
    // durability.
    w.pgcMain->VST->setCurrentIndex(staticNode(1));
    std::optional<TConsistStat> stat = consistWindowOf([&w] { w.consistStats()->actConStat->trigger(); });
    QVERIFY(stat.has_value());
    QCOMPARE(stat->WagonData.size(), 2);
    QCOMPARE(stat->FCount[1], 2);
    QCOMPARE(stat->FSchema.size(), 2);
    for (const TWagonInfo &car : stat->WagonData)
        QVERIFY(!car.Flip);
    QVERIFY(stat->FMaxVelocity > 0);
    QVERIFY(stat->FDurability > 0);

    // A missing wagon file: one warning, no window, although two cars use it.
    QVERIFY(QFile::remove(env.msts + QStringLiteral("/TRAINS/TRAINSET/FREIGHT_RU/cistern_15.wag")));
    invalidatePathCache();
    env.prompter.messages.clear();
    w.pgcMain->VST->setCurrentIndex(staticNode(1));
    stat = consistWindowOf([&w] { w.consistStats()->actConStatExecute(); });
    QVERIFY(!stat.has_value());
    const QStringList warnings = env.prompter.messagesOf(PromptIcon::Warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().contains(QStringLiteral("cistern_15")));
}

void TestMainWindow::playerConsistStatisticsAreSilent()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));
    std::optional<TConsistStat> stat = consistWindowOf([&w] { w.consistStats()->actPlConStat->trigger(); });
    QVERIFY(stat.has_value());
    QCOMPARE(stat->WagonData.size(), 5);

    // Missing rolling stock in the player's consist: nothing shown, nothing said.
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_missing.act")));
    env.prompter.messages.clear();
    stat = consistWindowOf([&w] { w.consistStats()->actPlConStat->trigger(); });
    QVERIFY(!stat.has_value());
    QVERIFY(env.prompter.messages.empty());
}

void TestMainWindow::onlineLookupOpensOneAddressPerRow()
{
    UiTestEnv env({});
    TIniFile(env.ini).writeString(QStringLiteral("online"), QStringLiteral("link"),
                                  QStringLiteral("https://db.example/"));
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));

    // A service row alone: off. With an engine row added: on, and one address
    // for each selected row whatever its kind.
    const auto list = w.elementList();
    int service = -1, engine = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i)->ElType == etService && service < 0)
            service = i;
        if (list.at(i)->ElType == etEng && engine < 0)
            engine = i;
    }
    QVERIFY(service >= 0 && engine >= 0);
    focusRow(w, service);
    QVERIFY(!w.stock()->actKvist->isEnabled());
    focusRow(w, engine, true);
    QVERIFY(w.stock()->actKvist->isEnabled());
    w.stock()->actKvist->trigger();
    QCOMPARE(env.shell.log, (QStringList{QStringLiteral("url: https://db.example/"),
                                         QStringLiteral("url: https://db.example/")}));
}

void TestMainWindow::stockListReachesTheClipboardAfterAFailingColumn()
{
    UiTestEnv env({});
    {
        // The locomotives' first column asks a table that does not exist.
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
        sql.setDatabaseName(env.programDir + QStringLiteral("/VNDB.db"));
        QVERIFY(sql.open());
        QSqlQuery q(sql);
        QVERIFY(q.exec(QStringLiteral("UPDATE SYS_TSLIST SET FFROM = 'NO_SUCH' WHERE FID = 1")));
        sql.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("edit"));
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));
    QVERIFY(w.stock()->actCopyTrain->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    env.prompter.messages.clear();

    bool asked = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&asked] {
        if (auto *d = qobject_cast<TfrmPSAsk *>(QApplication::activeModalWidget())) {
            asked = true;
            d->okAction()->trigger();
        }
    });
    timer.start();
    w.stock()->actCopyTrain->trigger();
    timer.stop();

    QVERIFY(asked);
    // What was built before the failing column is on the clipboard, and the
    // failure is said.
    const QString text = QGuiApplication::clipboard()->text();
    // (the locomotives' heading alone: the failure comes at the first engine)
    QVERIFY2(text != QStringLiteral("before") && text.endsWith(QStringLiteral(":\r\n\r\n"))
                 && text.count(u':') == 1,
             qPrintable(text));
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Error).size(), 1);
}

void TestMainWindow::openingAFileThatDoesNotParseKeepsTheActivity()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));
    const int rows = w.listModel()->rowCount();
    const QString result = w.statusText(0);
    env.prompter.messages.clear();

    w.OpenFile(env.activity(QStringLiteral("Harbour Branch"), QStringLiteral("hb_broken.act")));
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Error).size(), 1);
    QVERIFY(env.prompter.messagesOf(PromptIcon::Error).first().contains(QStringLiteral("hb_broken.act")));
    QCOMPARE(w.listModel()->rowCount(), rows);
    QVERIFY(w.activityOpen());
    QVERIFY(w.openedFileData() == w.walker()->StructTree());
    QVERIFY(w.statusText(0).isEmpty() || w.statusText(0) == result);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    // A file that parses closes the activity and disables its commands.
    const QString consist = env.msts + QStringLiteral("/TRAINS/CONSISTS/les_pass_vl80.con");
    w.OpenFile(consist);
    QCOMPARE(w.listModel()->rowCount(), 0);
    QVERIFY(!w.activityOpen());
    QCOMPARE(w.pgcMain->currentWidget(), w.pgcMain->tabTree);
    QCOMPARE(w.statusText(0), fmt(sNodeCount, w.openedFileData()->Items()->Count()));
    w.updateActions();
    QVERIFY(!w.actActStat->isEnabled());
    QVERIFY(!w.pgcMain->actRefr->isEnabled());
    QVERIFY(w.pgcMain->actFormat->isEnabled());
    QVERIFY(w.pgcMain->actCopyTree->isEnabled());

    // A broken file after a single opened file empties the structure view.
    w.OpenFile(env.activity(QStringLiteral("Harbour Branch"), QStringLiteral("hb_broken.act")));
    QVERIFY(w.openedFileData() == nullptr);
    QCOMPARE(w.structModel()->rowCount(), 0);
    w.updateActions();
    QVERIFY(!w.pgcMain->actFormat->isEnabled());
}

void TestMainWindow::droppingTwoFilesOpensNone()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    const QString a = env.msts + QStringLiteral("/TRAINS/CONSISTS/les_pass_vl80.con");
    const QString b = env.msts + QStringLiteral("/TRAINS/CONSISTS/hb_mixed.con");

    w.dropFiles({a, b});
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Warning), QStringList{sOnlyOneFile});
    QVERIFY(w.openedFileData() == nullptr);
    w.dropFiles({a});
    QVERIFY(w.openedFileData() != nullptr);
}

void TestMainWindow::nothingReplacesTheActivityWhileItIsChecked()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    const QString consist = env.msts + QStringLiteral("/TRAINS/CONSISTS/les_pass_vl80.con");
    TActData other;
    other.Route = QStringLiteral("LESNAYA");
    other.FileName = QStringLiteral("les_missing.act");
    other.FullFileName = env.activity(other.Route, other.FileName);

    // Once the walk's steps let events run, every way of replacing the
    // activity is tried: the open command, opening a file, dropping one and
    // choosing another activity.
    bool tried = false, openEnabled = true, walking = false;
    QTimer during;
    during.setInterval(0);
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (tried || w.statusText(0) != sActCtrlControl)
            return;
        tried = true;
        walking = w.walking();
        w.updateActions();
        openEnabled = w.actOpen->isEnabled();
        w.OpenFile(consist);
        w.dropFiles({consist});
        w.ControlAct(other);
    });
    during.start();
    TActData act;
    act.Route = QStringLiteral("LESNAYA");
    act.FileName = QStringLiteral("les_complete.act");
    act.FullFileName = env.activity(act.Route, act.FileName);
    w.ControlAct(act);
    during.stop();

    QVERIFY(tried);
    QVERIFY(walking);
    QVERIFY(!openEnabled);
    QCOMPARE(w.currentAct, act.FileName);
    QCOMPARE(w.listModel()->rowCount(), 43);
    QCOMPARE(w.statusText(0), fmt(sActCtrlOK, 43));
    QVERIFY(w.openedFileData() == w.walker()->StructTree());
    // Afterwards the commands are back.
    QVERIFY(!w.walking());
    QVERIFY(w.actOpen->isEnabled());
    w.OpenFile(consist);
    QVERIFY(!w.activityOpen());
}

void TestMainWindow::anActivityThatCannotBeReadSaysSo_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("file");
    QTest::newRow("does not parse") << "Harbour Branch" << "hb_broken.act";
    QTest::newRow("vanished") << "LESNAYA" << "gone.act";
}

void TestMainWindow::anActivityThatCannotBeReadSaysSo()
{
    QFETCH(QString, route);
    QFETCH(QString, file);
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));

    TActData act;
    act.Route = route;
    act.FileName = file;
    act.FullFileName = env.activity(route, file);
    w.ControlAct(act);
    QVERIFY(!w.activityOpen());
    QVERIFY(w.currentAct.isEmpty());
    QCOMPARE(w.statusText(0), fmt(sActCtrlUnreadable, file));
    QVERIFY(!w.statusArea()->progressBar()->isVisible());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    // Said again in the other language.
    w.SetAppLang(2);
    QCOMPARE(w.statusText(0), fmt(sActCtrlUnreadable, file));
    QVERIFY(w.statusText(0) != fmt(sActCtrlOK, 0));
}

QTEST_MAIN(TestMainWindow)
#include "mainwindow.moc"
