// SPDX-License-Identifier: GPL-3.0-or-later
// The directory tree window: the category counts, marking commands that act
// on the shown category only, marking by keyboard and mouse, sorting by the
// header, finding by typing, and its place and tree width in the settings.
#include "support/english.h"
#include "support/uitestenv.h"

#include "core/config/inifile.h"
#include "core/i18n/messages.h"
#include "ui/managers/dirtree/frmdirtree.h"

#include <QtTest>
#include <QtWidgets>

namespace {

TDirTreeFile entry(const char *name, int group, bool checked = true)
{
    TDirTreeFile f;
    f.FileName = QLatin1String(name);
    f.FullPath = QStringLiteral("/msts") + QString(f.FileName).replace(u'\\', u'/');
    f.Group = group;
    f.Checked = checked;
    return f;
}

// "marked of total" of each node, root first.
QStringList counts(const TfrmDirTree &w)
{
    QStringList out;
    QTreeWidgetItem *root = w.VST->topLevelItem(0);
    out << root->text(1);
    for (int i = 0; i < root->childCount(); ++i)
        out << root->child(i)->text(1);
    return out;
}

QStringList shownNames(const TfrmDirTree &w)
{
    QStringList out;
    for (int r = 0; r < w.list->model()->rowCount(); ++r)
        out << w.list->model()->index(r, 0).data().toString();
    return out;
}

bool shownChecked(const TfrmDirTree &w, int row)
{
    return w.list->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void selectRows(TfrmDirTree &w, const QList<int> &rows)
{
    w.list->clearSelection();
    for (int r : rows)
        w.list->selectionModel()->select(w.list->model()->index(r, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Two activities, two paths, two consists.
std::vector<TDirTreeFile> sample()
{
    return {entry("\\ROUTES\\R\\ACTIVITIES\\b.act", 2), entry("\\ROUTES\\R\\PATHS\\p1.pat", 5),
            entry("\\ROUTES\\R\\ACTIVITIES\\a.act", 2), entry("\\TRAINS\\CONSISTS\\c1.con", 7),
            entry("\\ROUTES\\R\\PATHS\\p2.pat", 5, false), entry("\\TRAINS\\CONSISTS\\c2.con", 7)};
}

} // namespace

class TestDirTree : public QObject
{
    Q_OBJECT

private slots:
    void init() { useEnglish(); }
    void countsAndCategories();
    void markingActsOnTheShownCategoryOnly_data();
    void markingActsOnTheShownCategoryOnly();
    void keyboardAndMouseInvertMarks();
    void headerSortsAndTypingFinds();
    void placeAndTreeWidthAreKept();
};

void TestDirTree::countsAndCategories()
{
    UiTestEnv env({});
    AppConfig.IniFile = env.ini;
    TfrmDirTree w;
    w.Data = sample();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Directory tree"));
    // Shown: every node open, the root chosen with all files, the tree focused.
    QCOMPARE(w.curView, 0);
    QCOMPARE(w.list->model()->rowCount(), 6);
    QVERIFY(w.VST->topLevelItem(0)->isExpanded());
    QCOMPARE(w.VST->topLevelItem(0)->text(0), QStringLiteral("All files"));
    QCOMPARE(w.VST->topLevelItem(0)->child(6)->text(0), QStringLiteral("Consists"));
    // Only categories 2, 5 and 7 have files: the others show zero of zero.
    QCOMPARE(counts(w), (QStringList{QStringLiteral("6"), QStringLiteral("0 of 0"),
                                     QStringLiteral("2 of 2"), QStringLiteral("0 of 0"),
                                     QStringLiteral("0 of 0"), QStringLiteral("1 of 2"),
                                     QStringLiteral("0 of 0"), QStringLiteral("2 of 2")}));
    QCOMPARE(w.stats[0], 6);
    QCOMPARE(w.stats[8 + 5], 1);
    w.ShowCategory(3);
    QCOMPARE(w.list->model()->rowCount(), 0);
    QVERIFY(!w.marks.actChkAll->isEnabled());
    w.ShowCategory(5);
    QCOMPARE(shownNames(w), (QStringList{QStringLiteral("\\ROUTES\\R\\PATHS\\p1.pat"),
                                         QStringLiteral("\\ROUTES\\R\\PATHS\\p2.pat")}));
    QVERIFY(w.marks.actChkAll->isEnabled());
    // Marked rows are cream, unmarked ones light green.
    QCOMPARE(w.list->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 251, 240));
    QCOMPARE(w.list->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(210, 250, 210));
}

void TestDirTree::markingActsOnTheShownCategoryOnly_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("marks"); // of Data in its order, '+' marked
    QTest::addColumn<QStringList>("nodes");
    // Data: b.act+, p1.pat+, a.act+, c1.con+, p2.pat-, c2.con+
    const QString six = QStringLiteral("6");
    QTest::newRow("unmark all activities")
        << 2 << 2 << QList<int>{} << QStringLiteral("-+-+-+")
        << QStringList{six, QStringLiteral("0 of 2"), QStringLiteral("1 of 2"), QStringLiteral("2 of 2")};
    QTest::newRow("mark all paths")
        << 5 << 1 << QList<int>{} << QStringLiteral("++++++")
        << QStringList{six, QStringLiteral("2 of 2"), QStringLiteral("2 of 2"), QStringLiteral("2 of 2")};
    QTest::newRow("invert paths")
        << 5 << 3 << QList<int>{} << QStringLiteral("+-++++")
        << QStringList{six, QStringLiteral("2 of 2"), QStringLiteral("1 of 2"), QStringLiteral("2 of 2")};
    QTest::newRow("unmark the selected consist")
        << 7 << 5 << QList<int>{1} << QStringLiteral("++++--")
        << QStringList{six, QStringLiteral("2 of 2"), QStringLiteral("1 of 2"), QStringLiteral("1 of 2")};
    QTest::newRow("mark selected among all files")
        << 0 << 4 << QList<int>{4} << QStringLiteral("++++++")
        << QStringList{six, QStringLiteral("2 of 2"), QStringLiteral("2 of 2"), QStringLiteral("2 of 2")};
    QTest::newRow("unmark all files")
        << 0 << 2 << QList<int>{} << QStringLiteral("------")
        << QStringList{six, QStringLiteral("0 of 2"), QStringLiteral("0 of 2"), QStringLiteral("0 of 2")};
}

void TestDirTree::markingActsOnTheShownCategoryOnly()
{
    QFETCH(int, category);
    QFETCH(int, tag);
    QFETCH(QList<int>, selected);
    QFETCH(QString, marks);
    QFETCH(QStringList, nodes);
    UiTestEnv env({});
    AppConfig.IniFile = env.ini;
    TfrmDirTree w;
    w.Data = sample();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.ShowCategory(category);
    selectRows(w, selected);
    QAction *commands[] = {nullptr, w.marks.actChkAll, w.marks.actUnchkAll, w.marks.actInvert, w.marks.actChkSel, w.marks.actUnchkSel};
    commands[tag]->trigger();
    QString got;
    for (const TDirTreeFile &f : w.Data)
        got += f.Checked ? u'+' : u'-';
    QCOMPARE(got, marks);
    const QStringList all = counts(w);
    QCOMPARE((QStringList{all[0], all[2], all[5], all[7]}), nodes);
    for (int r = 0; r < w.list->model()->rowCount(); ++r)
        QCOMPARE(shownChecked(w, r), w.ShowData[r]->Checked);
}

void TestDirTree::keyboardAndMouseInvertMarks()
{
    UiTestEnv env({});
    AppConfig.IniFile = env.ini;
    TfrmDirTree w;
    w.Data = sample();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.ShowCategory(0);
    // Space inverts every selected row.
    selectRows(w, {0, 1});
    QTest::keyClick(w.list, Qt::Key_Space);
    QVERIFY(!w.Data[0].Checked && !w.Data[1].Checked && w.Data[2].Checked);
    QCOMPARE(counts(w)[2], QStringLiteral("1 of 2"));

    const auto clickMark = [&w](int row, int x) {
        const QRect r = w.list->visualRect(w.list->model()->index(row, 0));
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + x, r.center().y()));
    };
    // On the check mark of a selected row among several: all of them.
    clickMark(1, 8);
    QVERIFY(w.Data[0].Checked && w.Data[1].Checked);
    // On the mark of a row outside the selection: that row only.
    clickMark(3, 8);
    QVERIFY(!w.Data[3].Checked && w.Data[0].Checked);
    // Beside the mark (from 20 pixels on): no change.
    clickMark(5, 30);
    QVERIFY(w.Data[5].Checked);
    QCOMPARE(counts(w)[7], QStringLiteral("1 of 2"));
}

void TestDirTree::headerSortsAndTypingFinds()
{
    UiTestEnv env({});
    AppConfig.IniFile = env.ini;
    TfrmDirTree w;
    QHeaderView *header = w.list->horizontalHeader();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.SortBy(0); // nothing to sort: nothing changes
    QVERIFY(!header->isSortIndicatorShown());
    QCOMPARE(w.SortOrder.ascending(0), false);
    w.close();

    TfrmDirTree v;
    v.Data = sample();
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.ShowCategory(2);
    // The first click sorts ascending, the next descending; the chosen
    // category stays shown.
    QTest::mouseClick(v.list->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(20, v.list->horizontalHeader()->height() / 2));
    QCOMPARE(shownNames(v), (QStringList{QStringLiteral("\\ROUTES\\R\\ACTIVITIES\\a.act"),
                                         QStringLiteral("\\ROUTES\\R\\ACTIVITIES\\b.act")}));
    QCOMPARE(v.list->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(v.Data.front().FileName, QStringLiteral("\\ROUTES\\R\\ACTIVITIES\\a.act"));
    v.SortBy(0);
    QCOMPARE(v.Data.front().FileName, QStringLiteral("\\TRAINS\\CONSISTS\\c2.con"));
    QCOMPARE(v.list->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(shownNames(v).first(), QStringLiteral("\\ROUTES\\R\\ACTIVITIES\\b.act"));

    // Finding by typing among all files (descending: c2, c1, p2, p1, b, a):
    // from the current row on, wrapping to the first.
    v.ShowCategory(0);
    v.list->setCurrentIndex(v.list->model()->index(3, 0));
    v.list->keyboardSearch(QStringLiteral("\\T"));
    QCOMPARE(v.list->currentIndex().row(), 0);
    QCOMPARE(v.FindByPrefix(1, QStringLiteral("\\routes\\r\\a")), 4);
    // A prefix no row has ends the search without a match; the row stays.
    v.list->setCurrentIndex(v.list->model()->index(0, 0));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    v.list->keyboardSearch(QStringLiteral("zz"));
    QCOMPARE(v.list->currentIndex().row(), 0);
    QCOMPARE(v.FindByPrefix(0, QStringLiteral("zz")), -1);
}

void TestDirTree::placeAndTreeWidthAreKept()
{
    UiTestEnv env({});
    AppConfig.IniFile = env.ini;
    TIniFile ini(env.ini);
    {
        // Without settings: the designed place, size and tree width.
        TfrmDirTree w;
        QCOMPARE(w.pos(), QPoint(200, 150));
        w.Data = sample();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.splitter->sizes().value(0), 260);
        const QList<int> sizes = w.splitter->sizes();
        w.splitter->setSizes({150, sizes[0] + sizes[1] - 150});
        w.move(60, 70);
        // Cancel keeps the marks the user changed: the caller acts on nothing.
        w.marks.actUnchkAll->trigger();
        w.actClose->trigger();
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!w.Data[0].Checked);
    }
    QCOMPARE(ini.readInteger(QStringLiteral("treewindow"), QStringLiteral("treewidth"), -1), 150);
    QCOMPARE(ini.readInteger(QStringLiteral("treewindow"), QStringLiteral("x"), -1), 60);
    TfrmDirTree again;
    QCOMPARE(again.pos(), QPoint(60, 70));
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.splitter->sizes().value(0), 150);
}

QTEST_MAIN(TestDirTree)
#include "frmdirtree.moc"
