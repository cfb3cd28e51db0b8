// SPDX-License-Identifier: GPL-3.0-or-later
// The consist manager's window: the figure columns hidden with statistics off
// while broken consists stay painted, sorting kept across "only broken", and
// the used-rolling-stock window fed with the focused consist and released on
// closing.
#include "support/uitestenv.h"

#include "core/i18n/messages.h"
#include "core/i18n/tsimodule.h"
#include "ui/common/sharedcolors.h"
#include "ui/managers/consists/frmconsists.h"
#include "ui/managers/consists/frmusedts.h"

#include <QtTest>
#include <QtWidgets>

class TestConsistsWindow : public QObject
{
    Q_OBJECT

private slots:
    // The English language is made active once, so window texts and the fmt message match in every
    // test.
    void initTestCase();
    void statisticsOffHidesFiguresButMarksBroken();
    void sortingSurvivesShowBrokenAndFeedsUsedStock();

private:
    std::unique_ptr<TTsiModule> m_module;
};

namespace {

// Reads the file name column top to bottom in the order the view shows, after any sorting or
// filtering.
QStringList fileColumn(const QTableView *grid)
{
    QStringList names;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        names << grid->model()->index(r, ccFileName).data().toString();
    return names;
}

} // namespace

void TestConsistsWindow::initTestCase()
{
    m_module = std::make_unique<TTsiModule>(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
    m_module->setActiveLanguage(TTsiModule::ENGLISH);
}

void TestConsistsWindow::statisticsOffHidesFiguresButMarksBroken()
{
    UiTestEnv env({});
    AppConfig.MSTSDir = env.msts;
    AppConfig.statInConMan = false;
    TfrmConsists w(nullptr, {});
    // Fills the grid from env.msts, which holds 11 consist files.
    w.actRefrExecute();
    QTableView *grid = w.grid();
    QCOMPARE(grid->model()->rowCount(), 11);
    // With statistics off, every column from ccCount on is hidden and every column before it
    // shown.
    for (int c = 0; c < ConsistColumnCount; ++c)
        QCOMPARE(grid->isColumnHidden(c), c >= ccCount);
    QCOMPARE(grid->columnWidth(ccFileName), 190); // the designed width, not the default
    const QStringList names = fileColumn(grid);
    const int broken = int(names.indexOf(QStringLiteral("les_broken.con")));
    QVERIFY(broken >= 0);
    // The broken consist keeps its missing-row colour even with the figure columns hidden.
    QCOMPARE(grid->model()->index(broken, 0).data(Qt::BackgroundRole).value<QColor>(),
             QColor::fromRgb(clMissingRow));
    // Rows alternate: row 0 has no background value and takes the window colour, row 1 has one.
    QCOMPARE(grid->model()->index(0, 0).data(Qt::BackgroundRole), QVariant()); // window colour
    QVERIFY(grid->model()->index(1, 0).data(Qt::BackgroundRole).isValid());     // cream
    QCOMPARE(w.statusText(), fmt(sFilesCount, 11, 0));
    // With statistics off the count cell stays empty.
    QCOMPARE(grid->model()->index(0, ccCount).data().toString(), QString());
}

void TestConsistsWindow::sortingSurvivesShowBrokenAndFeedsUsedStock()
{
    UiTestEnv env({});
    AppConfig.MSTSDir = env.msts;
    AppConfig.statInConMan = true;
    TfrmUsedTS used;
    // The used-rolling-stock window is handed in here so the consist window can feed it later.
    TfrmConsists w(&used, {});
    w.actRefrExecute();
    QTableView *grid = w.grid();
    w.headerClicked(ccFileName);
    // The first click on a header sorts ascending, the second turns it descending.
    w.headerClicked(ccFileName); // descending
    const QStringList descending = fileColumn(grid);
    QCOMPARE(descending.first(), QStringLiteral("tutorial_freight.con"));
    // Only the two broken consists remain, still in descending order.
    w.actShowBroken->trigger();
    QCOMPARE(fileColumn(grid), (QStringList{QStringLiteral("les_missing_stock.con"),
                                            QStringLiteral("les_broken.con")}));
    // Switching back restores the full list in the same descending order.
    w.actShowBroken->trigger();
    QCOMPARE(fileColumn(grid), descending);
    w.headerClicked(ccNumber); // "No." does not sort
    QCOMPARE(fileColumn(grid), descending);

    // The used-rolling-stock window follows the focused consist.
    w.show();
    w.actUsedTS->trigger();
    QVERIFY(used.isVisible());
    QVERIFY(w.actUsedTS->isChecked());
    // The row is looked up in the descending list because the grid still shows that order.
    const int row = int(descending.indexOf(QStringLiteral("les_missing_stock.con")));
    grid->selectRow(row);
    // The focused consist fills the window with 4 items; the second, vl10.eng, is painted as
    // missing.
    QCOMPARE(used.items().size(), 4);
    QCOMPARE(used.grid()->model()->index(1, 0).data().toString(), QStringLiteral("vl10.eng"));
    QCOMPARE(used.grid()->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
             QColor::fromRgb(clMissingRow));
    // Closing the window unchecks its command and empties its items.
    used.close();
    QVERIFY(!w.actUsedTS->isChecked());
    QVERIFY(used.items().isEmpty());
}

QTEST_MAIN(TestConsistsWindow)
#include "frmconsists.moc"
