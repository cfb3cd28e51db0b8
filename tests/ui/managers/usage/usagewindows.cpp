// SPDX-License-Identifier: GPL-3.0-or-later
// The windows over the usage index on the sample installation: the health
// window's rows, filter, sort, search, check and copy; the consist and
// rolling-stock managers' activity counts, their "Activities using it..."
// and the question before deleting what activities use.
#include "support/uitestenv.h"

#include "core/i18n/messages.h"
#include "core/i18n/tsimodule.h"
#include "ui/common/statusarea.h"
#include "ui/common/prefixsearchview.h"
#include "ui/common/usagebuild.h"
#include "ui/managers/consists/frmconsists.h"
#include "ui/managers/trainsets/frmtrainset.h"
#include "ui/managers/usage/frmhealth.h"
#include "ui/managers/usage/frmusers.h"

#include <QtTest>
#include <QtWidgets>

Q_DECLARE_METATYPE(PromptAnswer)

class TestUsageWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void healthWindowFiltersSortsFindsChecksAndCopies();
    void consistCountsAndUsersList();
    void deletingAUsedConsistAsksFirst_data();
    void deletingAUsedConsistAsksFirst();
    void rollingStockFolderCounts();

private:
    std::unique_ptr<TTsiModule> m_module;
};

namespace {

int rowOf(const QAbstractItemModel *model, int column, const QString &text)
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, column).data().toString() == text)
            return r;
    return -1;
}

void selectRow(QTableView *grid, int row)
{
    const QModelIndex i = grid->model()->index(row, 1);
    grid->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
}

// Runs the next modal dialog's `step` once it shows, then closes it.
void onNextDialog(std::function<void(QDialog *)> step)
{
    QTimer::singleShot(0, [step] {
        QDialog *d = nullptr;
        QTest::qWaitFor([&d] {
            d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            return d != nullptr;
        });
        if (d) {
            step(d);
            d->reject();
        }
    });
}

// Clicks the title of `column`, then says whether the counts run in order.
bool headerClickSortsCounts(QTableView *grid, int column, bool ascending)
{
    QHeaderView *h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(column) + 4, h->height() / 2));
    const QAbstractItemModel *model = grid->model();
    for (int row = 1; row < model->rowCount(); ++row) {
        const int before = model->index(row - 1, column).data().toInt();
        const int after = model->index(row, column).data().toInt();
        if (ascending ? before > after : before < after)
            return false;
    }
    return model->rowCount() > 1;
}

} // namespace

void TestUsageWindows::initTestCase()
{
    m_module = std::make_unique<TTsiModule>(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
    m_module->setActiveLanguage(TTsiModule::ENGLISH);
}

void TestUsageWindows::healthWindowFiltersSortsFindsChecksAndCopies()
{
    UiTestEnv env({});
    AppConfig.MSTSDir = env.msts;
    QStringList checked;
    TfrmHealth w([&checked](const QString &activity) { checked << activity; });
    w.show();
    QVERIFY(QTest::qWaitFor([&w] { return !w.filling() && !w.shownActivities().isEmpty(); }, 20000));
    const QList<const TActivityCheckResult *> all = w.shownActivities();
    QCOMPARE(all.size(), 7);
    QCOMPARE(w.statusArea()->text(0), fmt(sHealthCount, 7, 2));
    // The count shows once the fill's stop link has gone.
    QVERIFY(w.statusArea()->findChild<QLabel *>(QStringLiteral("panel0"))->isVisible());
    QAbstractItemModel *model = w.grid()->model();

    // Only the activities with problems, the unreadable one with its reason.
    w.actProblems->trigger();
    const QList<const TActivityCheckResult *> problems = w.shownActivities();
    QVERIFY(!problems.isEmpty() && problems.size() < all.size());
    for (const TActivityCheckResult *r : problems)
        QVERIFY(r->failed());
    const int broken = rowOf(model, TfrmHealth::hcActivity, QStringLiteral("hb_broken.act"));
    QVERIFY(broken >= 0);
    QVERIFY(!model->index(broken, TfrmHealth::hcError).data().toString().isEmpty());
    QCOMPARE(model->index(broken, TfrmHealth::hcFiles).data().toString(), QString());
    w.actProblems->trigger();
    QCOMPARE(w.shownActivities().size(), all.size());

    // A click sorts by the missing files, a second click the other way.
    for (const bool ascending : {true, false}) {
        w.sortBy(TfrmHealth::hcMissing);
        const QList<const TActivityCheckResult *> rows = w.shownActivities();
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY(ascending ? rows[i - 1]->missing.size() <= rows[i]->missing.size()
                              : rows[i - 1]->missing.size() >= rows[i]->missing.size());
    }

    // Typing finds by the activity's name; Enter checks the found one.
    w.grid()->setFocus();
    w.grid()->keyboardSearch(QStringLiteral("les_sh"));
    const int found = w.grid()->currentIndex().row();
    QCOMPARE(model->index(found, TfrmHealth::hcActivity).data().toString(), QStringLiteral("les_shunting.act"));
    selectRow(w.grid(), found);
    w.actCheck->trigger();
    QCOMPARE(checked.size(), 1);
    QVERIFY(checked.first().endsWith(QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/les_shunting.act")));

    // The copy: a title line and one line per shown row, cells by tabs.
    const QStringList lines = w.copyText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), all.size() + 1);
    QCOMPARE(lines.first().split(u'\t').size(), int(TfrmHealth::ColumnCount));
    QVERIFY(lines.first().contains(QStringLiteral("Read error")));
}

void TestUsageWindows::consistCountsAndUsersList()
{
    UiTestEnv env({});
    AppConfig.MSTSDir = env.msts;
    AppConfig.statInConMan = false;
    QStringList checked;
    TfrmConsists w(nullptr, {});
    w.setCheckActivity([&checked](const QString &activity) { checked << activity; });
    w.actRefrExecute();
    QAbstractItemModel *model = w.grid()->model();
    const auto count = [&](const char *name) {
        return model->index(rowOf(model, ccFileName, QLatin1String(name)), TfrmConsists::ccActivities)
            .data()
            .toString();
    };
    QVERIFY(QTest::qWaitFor([&] { return !count("hb_unused_fish.con").isEmpty(); }, 20000));
    // Used only through traffic services that spell it three ways; by
    // services of two activities; by none.
    QCOMPARE(count("hb_coal_train.con"), QStringLiteral("1"));
    QCOMPARE(count("les_pass_vl80.con"), QStringLiteral("1"));
    QCOMPARE(count("les_freight_2te10.con").toInt() >= 2, true);
    QCOMPARE(count("hb_unused_fish.con"), QStringLiteral("0"));
    // The column sorts by its counts, as the others by their values.
    QVERIFY(headerClickSortsCounts(w.grid(), TfrmConsists::ccActivities, true));
    QVERIFY(headerClickSortsCounts(w.grid(), TfrmConsists::ccActivities, false));

    selectRow(w.grid(), rowOf(model, ccFileName, QStringLiteral("hb_coal_train.con")));
    QStringList listed;
    onNextDialog([&listed](QDialog *d) {
        auto *users = qobject_cast<TfrmUsers *>(d);
        QVERIFY(users);
        listed = users->activities();
        users->grid()->setCurrentIndex(users->grid()->model()->index(0, 0));
        users->actCheck->trigger();
    });
    w.actUsers->trigger();
    QCOMPARE(listed.size(), 1);
    QVERIFY(listed.first().endsWith(QStringLiteral("hb_coal_traffic.act")));
    QCOMPARE(checked, listed);
}

void TestUsageWindows::deletingAUsedConsistAsksFirst_data()
{
    QTest::addColumn<QString>("consist");
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("used, No") << "hb_coal_train.con" << PromptAnswer::No << false;
    QTest::newRow("used, Yes") << "hb_coal_train.con" << PromptAnswer::Yes << true;
    QTest::newRow("unused") << "hb_unused_fish.con" << PromptAnswer::Yes << true;
}

void TestUsageWindows::deletingAUsedConsistAsksFirst()
{
    QFETCH(QString, consist);
    QFETCH(PromptAnswer, answer);
    QFETCH(bool, deleted);
    UiTestEnv env({.copyInstallation = true});
    AppConfig.MSTSDir = env.msts;
    AppConfig.delToRec = false;
    env.shell.performFileOperations = true;
    env.prompter.answers = {answer};
    TfrmConsists w(nullptr, {});
    w.actRefrExecute();
    selectRow(w.grid(), rowOf(w.grid()->model(), ccFileName, consist));
    w.actDelExecute();
    const QStringList asked = env.prompter.messagesOf(PromptIcon::Question);
    QCOMPARE(asked.size(), 1); // one question, naming the users when there are
    QCOMPARE(asked.first().contains(QStringLiteral("hb_coal_traffic")),
             consist == QLatin1String("hb_coal_train.con"));
    QCOMPARE(!QFileInfo::exists(env.msts + QStringLiteral("/TRAINS/CONSISTS/") + consist), deleted);
    // What is left is counted again, not shown from the index before.
    if (deleted)
        QVERIFY(!TUsageIndexCache::instance().current(env.msts) || UsageBuild::instance().running());
}

void TestUsageWindows::rollingStockFolderCounts()
{
    UiTestEnv env({});
    AppConfig.MSTSDir = env.msts;
    TfrmTrainset w;
    w.show();
    QAbstractItemModel *model = w.grid()->model();
    QVERIFY(QTest::qWaitFor(
        [&] {
            return model->rowCount() > 0 &&
                   !model->index(0, TfrmTrainset::tcActivities).data().toString().isEmpty();
        },
        20000));
    // Every unit of the folder counts once per activity: the locomotive of
    // two activities' traffic, a coach of one; a folder only of a subfolder
    // no consist names, none.
    w.actShowAll->trigger();
    const auto count = [model](const char *folder) {
        return model->index(rowOf(model, tcName, QLatin1String(folder)), TfrmTrainset::tcActivities)
            .data()
            .toString();
    };
    QVERIFY(QTest::qWaitFor([&] { return !count("DEPOT_ARCHIVE").isEmpty(); }, 20000));
    QCOMPARE(count("2TE10L"), QStringLiteral("2"));
    QCOMPARE(count("HB_COACH"), QStringLiteral("1"));
    QCOMPARE(count("DEPOT_ARCHIVE"), QStringLiteral("0"));
    QVERIFY(headerClickSortsCounts(w.grid(), TfrmTrainset::tcActivities, true));
    QVERIFY(headerClickSortsCounts(w.grid(), TfrmTrainset::tcActivities, false));
}

QTEST_MAIN(TestUsageWindows)
#include "usagewindows.moc"
