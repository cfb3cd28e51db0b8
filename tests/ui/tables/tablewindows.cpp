// SPDX-License-Identifier: GPL-3.0-or-later
// The timetable and work-table windows: the main window's commands and their
// enable rules, what the windows show (stripes, multi-line rows, titles in the
// active language), the export, and printing to PDF on one and on several
// pages.
#include "ui/main/timetablecommands.h"
#include "support/uisteps.h"
#include "support/uitestenv.h"

#include "activity/timetables/tablecells.h"
#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "core/i18n/tsimodule.h"
#include "text/textcodec.h"
#include "ui/common/retranslator.h"
#include "ui/main/filelistmodel.h"
#include "ui/main/structuremodel.h"
#include "ui/managers/chooser/frmact.h"
#include "ui/tables/frmtimetbl.h"
#include "ui/tables/frmworktbl.h"

#include <QPrinter>
#include <QtTest>
#include <QtWidgets>

namespace {

// Returns the index in the main window's element list of the first element of the given type whose
// name matches case-insensitively, so "LES_FREIGHT_1" finds "les_freight_1"; -1 when nothing
// matches.
int rowOfName(TfrmMain &w, const QString &name, TElementType type)
{
    const auto list = w.elementList();
    for (int i = 0; i < list.size(); ++i) {
        // The type is tested as well as the name, so a service and a consist of the same name are
        // told apart.
        if (list.at(i)->ElType == type && list.at(i)->Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Runs `action`; `look` sees the table window it opens, which is closed after.
template <typename Window>
bool windowOf(const std::function<void()> &action, const std::function<void(Window &)> &look)
{
    // The table windows run modally, so action() returns only after the window closes. The timer
    // is started first and fires inside that modal loop every 20 ms. It hands the first window of
    // type Window to look once, and rejects a window on every tick it finds one. seen stays false
    // when the action opens no such window, and the tests use this to assert that a command was
    // refused.
    bool seen = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<Window *>(QApplication::activeModalWidget())) {
            if (!seen) {
                seen = true;
                look(*d);
            }
            d->reject();
        }
    });
    timer.start();
    // The lambdas capture these locals by reference, which holds only because they are used while
    // action() is still running.
    action();
    return seen;
}

// Where a test keeps what it printed, to be looked at: VELNOR_TEST_OUTPUT, else
// the test's temporary folder.
QString outputFile(const UiTestEnv &env, const QString &name)
{
    const QString dir = qEnvironmentVariable("VELNOR_TEST_OUTPUT");
    return (dir.isEmpty() ? env.dir.path() : dir) + u'/' + name;
}

int printToPdf(TableWindow &window, const QString &file)
{
    // The page count that print() returns is passed through, so tests can assert one page or
    // several.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return window.print(printer);
}

} // namespace

// QTest runs each private slot as one test case, and each builds its own UiTestEnv.
class TestTableWindows : public QObject
{
    Q_OBJECT

private slots:
    void commandsFollowTheFocusedRow();
    void workTableWindowShowsThePlayersTasks();
    void timetableOfAnAiServiceAndOfThePlayer();
    void exportWritesTheCodePageAndReportsOnlyWhatWasWritten();
    void printsOnOneAndOnSeveralPages();
    void titlesFollowTheLanguage();
};

void TestTableWindows::commandsFollowTheFocusedRow()
{
    // With no activity checked yet, the player's timetable and work-table commands start disabled.
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    w.updateActions();
    QVERIFY(!w.timeTables()->actPlTimeTbl->isEnabled());
    QVERIFY(!w.timeTables()->actPlWorkTbl->isEnabled());
    // Once an activity has been checked through the chooser and the list page is current, both
    // player commands are enabled.
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));
    w.pgcMain->setCurrentWidget(w.pgcMain->tabList);
    QVERIFY(w.timeTables()->actPlTimeTbl->isEnabled());
    QVERIFY(w.timeTables()->actPlWorkTbl->isEnabled());

    // Clearing the current index leaves no row focused, so the per-row commands must be disabled;
    // updateActions() is called after each focus change so the checks see the recomputed state.
    w.pgcMain->VSTList->setCurrentIndex({});
    w.updateActions();
    QVERIFY(!w.timeTables()->actTimeTbl->isEnabled());
    QVERIFY(!w.timeTables()->actWorkTbl->isEnabled());
    // A service row enables both per-row commands, and the consist row that follows disables them
    // again.
    focusRow(w, rowOfName(w, QStringLiteral("les_freight_1"), etService));
    w.updateActions();
    QVERIFY(w.timeTables()->actTimeTbl->isEnabled());
    QVERIFY(w.timeTables()->actWorkTbl->isEnabled());
    focusRow(w, rowOfName(w, QStringLiteral("les_pass_vl80"), etConsist));
    w.updateActions();
    QVERIFY(!w.timeTables()->actTimeTbl->isEnabled());
    QVERIFY(!w.timeTables()->actWorkTbl->isEnabled());

    // The structure page: a service node.
    w.pgcMain->setCurrentWidget(w.pgcMain->tabTree);
    // On the structure page, the first node whose element is a service is used.
    TStructModel *m = w.structModel();
    const QModelIndex service = findNode(m, [m](const QModelIndex &i) {
        const TElementInfo *el = m->elementOf(i);
        return el && el->ElType == etService;
    });
    QVERIFY(service.isValid());
    w.pgcMain->VST->setCurrentIndex(service);
    w.updateActions();
    QVERIFY(w.timeTables()->actTimeTbl->isEnabled());
    // Together with the check above, this requires the work-table command to be enabled on a
    // service node too.
    QCOMPARE(w.timeTables()->actWorkTbl->isEnabled(), w.timeTables()->actTimeTbl->isEnabled());
}

void TestTableWindows::workTableWindowShowsThePlayersTasks()
{
    UiTestEnv env({.language = 2});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_shunting.act")));
    env.prompter.messages.clear(); // what the start and the chooser said
    env.prompter.log.clear();
    // Triggering the player's work-table command opens the modal window that windowOf inspects.
    const bool seen = windowOf<TfrmWorkTbl>([&] { w.timeTables()->actPlWorkTbl->trigger(); }, [&](TfrmWorkTbl &t) {
        QCOMPARE(t.windowTitle(), fmt(sWorkTableCap, QStringLiteral("les_shunt")));
        QAbstractItemModel *model = t.grid()->model();
        QCOMPARE(model->rowCount(), 11);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), sWorkTblColTask);
        // Row 0 carries the stripe colour and row 1 has no background, so rows alternate starting
        // with a coloured one; only column 0 shows an icon.
        QCOMPARE(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 251, 240));
        QVERIFY(!model->index(1, 0).data(Qt::BackgroundRole).isValid());
        QVERIFY(!model->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(model->index(0, 1).data(Qt::DecorationRole).isNull());
        // The message of event 2 holds a line break: its row is taller.
        QVERIFY(model->index(1, 2).data().toString().contains(u'\n'));
        // The default section size is the height of a single-line row: the row with a line break
        // must exceed it, and row 0 must not fall below it.
        const int normal = t.grid()->verticalHeader()->defaultSectionSize();
        QVERIFY(t.grid()->rowHeight(1) > normal);
        QVERIFY(t.grid()->rowHeight(0) >= normal);
        // The screenshot is written only when VELNOR_TEST_OUTPUT is set, so ordinary runs leave no
        // image behind.
        if (!qEnvironmentVariableIsEmpty("VELNOR_TEST_OUTPUT"))
            t.grab().save(outputFile(env, QStringLiteral("worktable.png")));
    });
    QVERIFY(seen);
    // Any message raised while the window was open fails the test, and the prompter's log is shown
    // as the failure text.
    QVERIFY2(env.prompter.messages.empty(), qPrintable(env.prompter.log.join(u'|')));
}

void TestTableWindows::timetableOfAnAiServiceAndOfThePlayer()
{
    UiTestEnv env({.language = 2});
    ShownSession s(env);
    TfrmMain &w = s.window;
    // The track items of the route checked before are not used again.
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));
    // The player's timetable from les_complete.act opens with four rows, under a title that names
    // the player's service.
    QVERIFY(windowOf<TfrmTimeTbl>([&] { w.timeTables()->actPlTimeTbl->trigger(); }, [&](TfrmTimeTbl &t) {
        QCOMPARE(t.windowTitle(), fmt(sTimeTableCap, QStringLiteral("les_pass_morning")));
        QCOMPARE(t.grid()->model()->rowCount(), 4);
    }));
    QVERIFY(checkThroughChooser(s, QStringLiteral("Harbour Branch"), QStringLiteral("hb_coal_traffic.act")));
    // Clearing here leaves only the two messages from the refused commands for the final
    // comparison.
    env.prompter.messages.clear();
    w.pgcMain->setCurrentWidget(w.pgcMain->tabList);
    // The service quoted in the traffic file is found through the second lookup.
    focusRow(w, rowOfName(w, QStringLiteral("hb_coal_2"), etService));
    w.updateActions();
    QVERIFY(w.timeTables()->actTimeTbl->isEnabled());
    QVERIFY(windowOf<TfrmTimeTbl>([&] { w.timeTables()->actTimeTbl->trigger(); }, [&](TfrmTimeTbl &t) {
        QCOMPARE(t.grid()->model()->rowCount(), 2);
        QCOMPARE(t.grid()->model()->index(0, 0).data().toString(), QStringLiteral("Saltmarsh Halt"));
        if (!qEnvironmentVariableIsEmpty("VELNOR_TEST_OUTPUT"))
            t.grab().save(outputFile(env, QStringLiteral("timetable.png")));
    }));
    // Work is asked of a service that is not the player's.
    QVERIFY(!windowOf<TfrmWorkTbl>([&] { w.timeTables()->actWorkTbl->trigger(); }, [](TfrmWorkTbl &) {}));
    // The player has a start time only.
    QVERIFY(!windowOf<TfrmTimeTbl>([&] { w.timeTables()->actPlTimeTbl->trigger(); }, [](TfrmTimeTbl &) {}));
    // Both refusals arrive as information messages, in the order the commands were triggered, and
    // neither opens a window.
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Information),
             (QStringList{sOnlyPlayerCanHaveWork, sTimeTableAbsent}));
}

void TestTableWindows::exportWritesTheCodePageAndReportsOnlyWhatWasWritten()
{
    UiTestEnv env({});
    TTsiModule tsi(env.localizationFile());
    // The export encodes its text in AppConfig.AnsiCodePage, so the Cyrillic station name is
    // written in a single-byte code page rather than as UTF-8.
    AppConfig.AnsiCodePage = QStringLiteral("windows-1251");
    TTimeTable stop;
    stop.Station = QStringLiteral("Сосновка; южная");
    const TTimeTableList table{stop};
    TfrmTimeTbl t;
    t.SetTblData(&table);
    const QString file = env.dir.filePath(QStringLiteral("t.csv"));
    // The prompter answers the save dialog with a path that has no extension, and the file read
    // back is t.csv, so the export adds the .csv suffix itself.
    env.prompter.choices.push_back(env.dir.filePath(QStringLiteral("t")));
    t.actExportExecute();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file must match, byte for byte, the CSV text that timeTableCsv builds with CRLF line
    // ends, once EncodeAnsi has encoded it.
    QCOMPARE(bytes, EncodeAnsi(timeTableCsv(table, QStringLiteral("\r\n"))));
    QVERIFY(bytes.contains("\xD1\xEE\xF1\xED\xEE\xE2\xEA\xE0; "));
    // A successful export reports exactly one information message, the completion notice.
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Information), QStringList{sMapEdExportComplete});

    env.prompter.messages.clear();
    // Writing into a folder that does not exist fails: writeCsv returns false and raises one
    // error, with no completion message.
    QVERIFY(!t.writeCsv(env.dir.filePath(QStringLiteral("no/such/folder/t.csv"))));
    QVERIFY(env.prompter.messagesOf(PromptIcon::Information).isEmpty());
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Error).size(), 1);
}

void TestTableWindows::printsOnOneAndOnSeveralPages()
{
    UiTestEnv env({});
    TTsiModule tsi(env.localizationFile());
    // English is made active, so titles and headers are printed in English.
    tsi.setActiveLanguage(TTsiModule::ENGLISH);
    TActStat stat;
    stat.ActDispName = QStringLiteral("\"Shunting at Sosnovka\"");
    stat.RouteName = QStringLiteral("LESNAYA");

    TWorkTableList tasks;
    // There are 120 tasks. Every seventh one (i = 0, 7, ..., 119, which is 18 tasks) gets a result
    // long enough to wrap, and Reversable alternates; together they must spill past two pages.
    for (int i = 0; i < 120; ++i) {
        TWorkTable task;
        task.TaskText = QStringLiteral("Pick up cars — cars: 32786-[0, 1] (siding \"Oil depot\") %1").arg(i);
        task.TaskResult = i % 7 == 0 ? QStringLiteral("Show a message (a long message that wraps "
                                                      "over several lines of its column, line %1)")
                                               .arg(i)
                                     : QStringLiteral("Raise the activation level");
        task.Reversable = i % 2;
        tasks.append(task);
    }
    TfrmWorkTbl work;
    work.setWindowTitle(QStringLiteral("Tasks: les_shunt"));
    work.SetStatSource(&stat);
    work.SetTblData(&tasks);
    work.show();
    const QString many = outputFile(env, QStringLiteral("worktable.pdf"));
    const int pages = printToPdf(work, many);
    // On failure, the actual page count is shown as the message.
    QVERIFY2(pages > 2, qPrintable(QString::number(pages)));
    QVERIFY(QFileInfo(many).size() > 0);

    // The single stop is built by a lambda that is invoked at once, so the list can be initialised
    // as const.
    const TTimeTableList stops{[] {
        TTimeTable a;
        a.Station = QStringLiteral("Berezovo");
        a.ArrivalTime = 25200;
        a.DepartTime = 25260;
        return a;
    }()};
    TfrmTimeTbl time;
    time.setWindowTitle(QStringLiteral("Timetable: les_shunt"));
    time.SetTblData(&stops);
    time.actname = stat.ActDispName;
    time.routename = stat.RouteName;
    time.show();
    // Designed widths; the first columns are held at 50 at least.
    QCOMPARE(time.grid()->columnWidth(0), 125);
    QCOMPARE(time.grid()->columnWidth(9), 10);
    time.grid()->horizontalHeader()->resizeSection(1, 20);
    // A width of 20 requested for column 1 is raised to 50, the least the first columns keep.
    QCOMPARE(time.grid()->columnWidth(1), 50);
    // The timetable with one stop must fit on exactly one page.
    QCOMPARE(printToPdf(time, outputFile(env, QStringLiteral("timetable.pdf"))), 1);
    QVERIFY(QFileInfo(outputFile(env, QStringLiteral("timetable.pdf"))).size() > 0);
}

void TestTableWindows::titlesFollowTheLanguage()
{
    UiTestEnv env({});
    TTsiModule tsi(env.localizationFile());
    Retranslator::followLanguage(this);
    tsi.setActiveLanguage(TTsiModule::RUSSIAN);
    const TWorkTableList none;
    TfrmWorkTbl t;
    t.SetTblData(&none);
    t.show();
    // The Russian header and export text are kept, so the test can show that the language switch
    // changes them.
    const QString russian = t.grid()->model()->headerData(1, Qt::Horizontal).toString();
    const QString russianMenu = t.actExport->text();
    tsi.setActiveLanguage(TTsiModule::ENGLISH);
    // QTRY_COMPARE keeps polling until its timeout, so a header that is updated later through the
    // event loop still passes.
    QTRY_COMPARE(t.grid()->model()->headerData(1, Qt::Horizontal).toString(), sWorkTblColTask);
    // Comparing with the Russian texts shows that the switch changed them, rather than both having
    // been English from the start.
    QVERIFY(sWorkTblColTask != russian);
    QVERIFY(t.actExport->text() != russianMenu);
}

// QTEST_MAIN supplies main(), creating the QApplication the widgets need, and runs every private
// slot.
QTEST_MAIN(TestTableWindows)
#include "tablewindows.moc"
