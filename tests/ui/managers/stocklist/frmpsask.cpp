// SPDX-License-Identifier: GPL-3.0-or-later
// The options window of the required-rolling-stock list: moving rows (never
// the first up or the last down), OK only with a column included, the column
// order and choice written back to the database, the form and the
// only-missing flag kept in the settings.
#include "support/uitestenv.h"

#include "core/i18n/tsimodule.h"
#include "ui/common/sharedcolors.h"
#include "ui/managers/stocklist/frmpsask.h"

#include <QtTest>
#include <QtWidgets>

class TestPSAskWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void movesIncludesAndSavesColumns();

private:
    std::unique_ptr<TTsiModule> m_module;
};

void TestPSAskWindow::initTestCase()
{
    m_module = std::make_unique<TTsiModule>(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
    m_module->setActiveLanguage(TTsiModule::ENGLISH);
}

void TestPSAskWindow::movesIncludesAndSavesColumns()
{
    UiTestEnv env({});
    AppConfig.IniFile = env.ini;
    TVNDatabase db;
    db.ConnectDatabase(env.programDir + QStringLiteral("/VNDB.db"));
    {
        TfrmPSAsk w(db);
        w.show();
        QListWidget *list = w.columnList();
        QCOMPARE(list->count(), 7);
        // The interface's language (English here) is selected.
        QCOMPARE(w.options().language, int(TTsiModule::ENGLISH));

        list->setCurrentRow(0);
        QVERIFY(!w.upAction()->isEnabled());
        QVERIFY(w.downAction()->isEnabled());
        list->setCurrentRow(6);
        QVERIFY(w.upAction()->isEnabled());
        QVERIFY(!w.downAction()->isEnabled());

        // The first row down: it and its neighbour change places and orders.
        list->setCurrentRow(0);
        w.downAction()->trigger();
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(w.columns().at(0).FId, 2);
        QCOMPARE(w.columns().at(1).FId, 1);
        QCOMPARE(w.columns().at(0).FOrder, 1);
        QCOMPARE(w.columns().at(1).FOrder, 2);
        QCOMPARE(list->item(1)->text(), w.columns().at(1).FDescr);

        // Excluding every column disables OK; including one enables it.
        for (int r = 0; r < list->count(); ++r)
            list->item(r)->setCheckState(Qt::Unchecked);
        QVERIFY(!w.okAction()->isEnabled());
        QCOMPARE(list->item(3)->background().color(), QColor(255, 251, 240));
        list->item(3)->setCheckState(Qt::Checked);
        QVERIFY(w.okAction()->isEnabled());
        QCOMPARE(list->item(3)->background().color(), QColor::fromRgb(clMarkedRow));

        w.findChild<QComboBox *>(QStringLiteral("cboFormat"))->setCurrentIndex(2);
        w.findChild<QCheckBox *>(QStringLiteral("chkBad"))->setChecked(true);
        w.okAction()->trigger();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(int(w.options().form), 2);
        QVERIFY(w.options().onlyMissing);
    }
    TDBColumnList saved;
    db.GetColumnList(saved);
    QCOMPARE(saved.at(0).FId, 2);
    QCOMPARE(saved.at(1).FId, 1);
    for (const TDBTSStruct &c : std::as_const(saved))
        QCOMPARE(c.FIs_slct, c.FId == saved.at(3).FId);

    TIniFile settings(env.ini);
    QCOMPARE(settings.readInteger(QStringLiteral("tscopywindow"), QStringLiteral("format"), -1), 2);
    QVERIFY(settings.readBool(QStringLiteral("tscopywindow"), QStringLiteral("orphans"), false));
    // The next window starts from them.
    TfrmPSAsk again(db);
    QCOMPARE(int(again.options().form), 2);
    QVERIFY(again.options().onlyMissing);
}

QTEST_MAIN(TestPSAskWindow)
#include "frmpsask.moc"
