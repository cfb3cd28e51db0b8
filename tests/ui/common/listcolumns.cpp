// SPDX-License-Identifier: GPL-3.0-or-later
// The column rule of every list window (setUpGrid): at the designed size the
// columns fit their titles in both languages, and widths the user drags come
// back when that window opens again.
#include "support/uitestenv.h"

#include "core/i18n/tsimodule.h"
#include "ui/managers/chooser/frmact.h"
#include "ui/managers/consists/frmconsists.h"
#include "ui/managers/consists/frmusedts.h"
#include "ui/managers/dirtree/frmdirtree.h"
#include "ui/managers/installer/frminstall.h"
#include "ui/managers/report/frmrep.h"
#include "ui/managers/saves/frmsaves.h"
#include "ui/managers/trainsets/frmtrainset.h"
#include "ui/tables/frmtimetbl.h"
#include "ui/tables/frmworktbl.h"

#include <QtTest>
#include <QtWidgets>

#include <functional>
#include <memory>

// Each private slot is a test; columnsFitTheirTitles_data feeds rows to the slot of the same name.
class TestListColumns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void columnsFitTheirTitles_data();
    void columnsFitTheirTitles();
    void draggedWidthsAreKeptPerWindow();

private:
    // One localization module serves the whole run; each test sets its language.
    std::unique_ptr<TTsiModule> m_module;
};

namespace {

using Factory = std::function<QWidget *()>;

// Points the global AppConfig at the environment's msts and ini paths, so each test works on the
// environment's folders.
struct ListEnv : UiTestEnv
{
    ListEnv() : UiTestEnv(Options{})
    {
        AppConfig.MSTSDir = msts;
        AppConfig.IniFile = ini;
    }
};

// Shown and settled: the rule runs once the window's first events are done.
void settle(QWidget *w)
{
    w->show();
    // On failure QVERIFY returns from settle only; the calling test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The short wait lets the queued first events, where the column rule runs, be processed.
    QTest::qWait(20);
}

} // namespace

// Lets std::function serve as a QTest data column.
Q_DECLARE_METATYPE(Factory)

void TestListColumns::initTestCase()
{
    // The file path is fixed when the test is built.
    m_module = std::make_unique<TTsiModule>(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
}

void TestListColumns::columnsFitTheirTitles_data()
{
    QTest::addColumn<Factory>("open");
    QTest::addColumn<int>("language");
    const QList<std::pair<const char *, Factory>> windows = {
        {"report", [] { return new TfrmRep; }},
        {"chooser", [] { return new TfrmAct(nullptr); }},
        {"saves", [] { return new TfrmSaves; }},
        {"consists", [] { return new TfrmConsists(nullptr, {}); }},
        {"used stock", [] { return new TfrmUsedTS; }},
        {"trainsets", [] { return new TfrmTrainset; }},
        {"mass renaming", [] { return new TfrmDirTree; }},
        {"installer", [] { return new TfrmInstall; }},
        {"timetable", [] { return new TfrmTimeTbl; }},
        {"work table", [] { return new TfrmWorkTbl; }},
    };
    // Every window gets one row per language, named like "report en".
    for (const auto &[name, open] : windows)
        for (const int language : {int(TTsiModule::ENGLISH), int(TTsiModule::RUSSIAN)})
            QTest::addRow("%s %s", name, language == TTsiModule::RUSSIAN ? "ru" : "en")
                << open << language;
}

void TestListColumns::columnsFitTheirTitles()
{
    QFETCH(Factory, open);
    QFETCH(int, language);
    // The environment and the language are set before the window is built, so its titles are
    // translated.
    ListEnv env;
    m_module->setActiveLanguage(language);
    std::unique_ptr<QWidget> w(open());
    settle(w.get());
    // The lists: tables and trees.
    QList<QAbstractItemView *> lists;
    for (QTableView *grid : w->findChildren<QTableView *>())
        lists.append(grid);
    // Trees with a hidden header have no titles to fit, so they are left out.
    for (QTreeView *tree : w->findChildren<QTreeView *>())
        if (!tree->isHeaderHidden())
            lists.append(tree);
    QVERIFY(!lists.isEmpty());
    for (QAbstractItemView *list : lists) {
        // Lists not shown in the settled window are skipped.
        if (!list->isVisible())
            continue;
        auto *table = qobject_cast<QTableView *>(list);
        const QHeaderView *h = table ? table->horizontalHeader() : static_cast<QTreeView *>(list)->header();
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            const QString title = list->model()->headerData(c, Qt::Horizontal).toString();
            // The size hint comes from the title text; the message names the list, column, title
            // and both sizes.
            QVERIFY2(h->sectionSize(c) >= h->sectionSizeHint(c),
                     qPrintable(QStringLiteral("%1 column %2 \"%3\": %4 < %5")
                                    .arg(list->objectName())
                                    .arg(c)
                                    .arg(title)
                                    .arg(h->sectionSize(c))
                                    .arg(h->sectionSizeHint(c))));
        }
    }
}

void TestListColumns::draggedWidthsAreKeptPerWindow()
{
    ListEnv env;
    // Both windows use the same language, so width differences come only from the drag.
    m_module->setActiveLanguage(TTsiModule::ENGLISH);
    int dragged = 0;
    {
        TfrmTimeTbl w;
        settle(&w);
        auto *grid = w.findChild<QTableView *>();
        QHeaderView *h = grid->horizontalHeader();
        // 37 pixels wider than the settled width.
        dragged = h->sectionSize(1) + 37;
        // A drag on the header: press, the section follows, release.
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        h->resizeSection(1, dragged);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    }
    {
        // Built after the first window was destroyed, in the same environment, so it must bring
        // the dragged width back.
        TfrmTimeTbl again;
        settle(&again);
        QCOMPARE(again.findChild<QTableView *>()->horizontalHeader()->sectionSize(1), dragged);
    }
    // Another window with the same grid keeps its own widths.
    TfrmWorkTbl other;
    settle(&other);
    // A different window with a similar grid must not pick up the timetable's width.
    QVERIFY(other.findChild<QTableView *>()->horizontalHeader()->sectionSize(1) != dragged);
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class lives in this
// file.
QTEST_MAIN(TestListColumns)
#include "listcolumns.moc"
