// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up with and without the database and localization files, the window
// place, the debug log, and the language switch with live retranslation.
#include "support/uitestenv.h"

#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "text/textformat.h"
#include "core/i18n/texttables.h"
#include "core/i18n/tsimodule.h"
#include "ui/main/filelistmodel.h"
#include "ui/main/frmabout.h"
#include "ui/main/frmconinfo.h"
#include "ui/main/frmformat.h"
#include "ui/main/frmgraph.h"
#include "ui/main/frmstat.h"
#include "ui/main/frmmain.h"
#include "ui/main/consiststatcommands.h"
#include "ui/main/stockcommands.h"
#include "ui/common/statusarea.h"
#include "ui/main/velnorapp.h"
#include "ui/common/windowtexts.h"
#include "ui/managers/chooser/frmact.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QtTest>
#include <QtWidgets>

// Qt Test fixture. Each private slot runs as one test. A slot with a matching _data slot runs once
// per row that slot adds, and QFETCH reads that row's columns.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void startupChecks_data();
    void startupChecks();
    void fileFromTheCommandLine_data();
    void fileFromTheCommandLine();
    void windowPlaceIsKept();
    void debugLogOfARun();
    void languageSwitchRetranslatesEverything();
    void everyWindowTextExistsInBothLanguages();
    void cancelLinkStopsLongWork();
};

// Each row gives which of the two files the environment provides, the extra command-line
// arguments, and the file names the error prompts must contain. The names are matched by position,
// so the "neither" row expects exactly two errors, with the localization file reported before the
// database.
void TestStartup::startupChecks_data()
{
    QTest::addColumn<bool>("localization");
    QTest::addColumn<bool>("database");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("errorsMention");
    QTest::newRow("both files") << true << true << QStringList() << QStringList();
    QTest::newRow("no localization") << false << true << QStringList()
                                     << QStringList{QStringLiteral("Localization.sil")};
    QTest::newRow("no database") << true << false << QStringList()
                                 << QStringList{QStringLiteral("VNDB.db")};
    QTest::newRow("neither") << false << false << QStringList()
                             << QStringList{QStringLiteral("Localization.sil"), QStringLiteral("VNDB.db")};
    // "-i" with a file that does not exist starts the program as usual.
    QTest::newRow("-i with a missing package")
        << true << true << QStringList{QStringLiteral("-i"), QStringLiteral("/no/such.apk")}
        << QStringList();
}

void TestStartup::startupChecks()
{
    QFETCH(bool, localization);
    QFETCH(bool, database);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, errorsMention);
    // The environment is built per row, so each run starts from its own ini and file set.
    UiTestEnv env({.localization = localization, .database = database});
    // The ini path goes in with "--ini" ahead of the row's arguments. The next two checks show
    // that parseCommandLine keeps that path apart and leaves the remaining arguments, in their
    // order, in options.arguments.
    TCommandLine options = parseCommandLine(QStringList{QStringLiteral("--ini"), env.ini} + arguments);
    QCOMPARE(options.iniFile, env.ini);
    QCOMPARE(options.arguments, arguments);

    TVelnorSession s(options, env.localizationFile());
    TfrmMain &w = *s.mainWindow();
    const QStringList errors = env.prompter.messagesOf(PromptIcon::Error);
    // A count mismatch fails before the loop. The loop then only needs each message to contain its
    // expected name, and prints the full message when it does not.
    QCOMPARE(errors.size(), errorsMention.size());
    for (int i = 0; i < errors.size(); ++i)
        QVERIFY2(errors.at(i).contains(errorsMention.at(i)), qPrintable(errors.at(i)));
    // The main form is to be shown exactly when no error was expected, so any error prompt at
    // start-up suppresses the window.
    QCOMPARE(w.ShowMainForm(), errorsMention.isEmpty());
    // The database is connected only when the window is to be shown.
    QCOMPARE(w.database() != nullptr, errorsMention.isEmpty());
    // AppConfig is global state. The installation folder comes from the environment even when
    // files are missing.
    QCOMPARE(AppConfig.MSTSDir, env.msts);
    if (!w.ShowMainForm())
        return;

    // Showing builds the language menu with the saved language checked.
    w.show();
    // Only two entries exist. Index 0 is checked because the saved language at start-up is the
    // Russian one.
    const QList<QAction *> langs = w.languageActions();
    QCOMPARE(langs.size(), 2);
    // Each language named in itself.
    QCOMPARE(langs.at(0)->text(), QStringLiteral("Русский"));
    QCOMPARE(langs.at(1)->text(), QStringLiteral("English"));
    QVERIFY(langs.at(0)->isChecked());
    QVERIFY(!langs.at(1)->isChecked());
    // No activity: only the always-on commands.
    QVERIFY(w.actOpen->isEnabled());
    QVERIFY(w.actCAct->isEnabled());
    // These commands need an open activity or list content, so all stay disabled here. The object
    // name in the failure message identifies which one was enabled.
    for (QAction *a : {w.actActStat, w.consistStats()->actPlConStat, w.pgcMain->actRefr, w.pgcMain->actList, w.stock()->actKvist,
                       w.consistStats()->actConStat, w.pgcMain->actOpenDir, w.pgcMain->actExpand, w.pgcMain->actFormat, w.pgcMain->actCopyTree})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
}

// inConfigured chooses whether the file path starts in the environment's private copy or in the
// bundled samples. activity tells whether the file should end up open as an activity. errors is
// the expected number of error prompts.
void TestStartup::fileFromTheCommandLine_data()
{
    // The configured installation is a private copy; the bundled samples are
    // another installation.
    QTest::addColumn<bool>("inConfigured");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("activity");
    QTest::addColumn<int>("errors");
    QTest::newRow("an activity of another installation")
        << false << QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/les_complete.act") << true << 0;
    QTest::newRow("an activity of the configured one")
        << true << QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/les_complete.act") << true << 0;
    QTest::newRow("a consist of another installation")
        << false << QStringLiteral("/TRAINS/CONSISTS/les_pass_vl80.con") << false << 0;
    // Its header and its check both fail to read it; the user hears it once.
    QTest::newRow("an activity that does not parse")
        << false << QStringLiteral("/ROUTES/Harbour Branch/ACTIVITIES/hb_broken.act") << false << 1;
}

void TestStartup::fileFromTheCommandLine()
{
    QFETCH(bool, inConfigured);
    QFETCH(QString, file);
    QFETCH(bool, activity);
    QFETCH(int, errors);
    // A private copy makes the configured installation differ from the samples folder, so the two
    // kinds of rows can be told apart.
    UiTestEnv env({.copyInstallation = true});
    const QString samples = QStringLiteral(VELNOR_SAMPLES_DIR);
    const QString owner = inConfigured ? env.msts : samples;
    // The file is passed as a bare argument after the ini option.
    TVelnorSession s(parseCommandLine({QStringLiteral("--ini"), env.ini, owner + file}),
                     env.localizationFile());
    TfrmMain &w = *s.mainWindow();
    QVERIFY(w.ShowMainForm());
    // The file's installation, for this run only.
    QCOMPARE(AppConfig.MSTSDir, owner);
    // MSTSDir follows the file's owner, while MSTSPaths still lists the configured copy under the
    // "var=" prefix.
    QCOMPARE(AppConfig.MSTSPaths, QStringList{QStringLiteral("var=") + env.msts});
    w.show();
    w.OpenStartFile();
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Error).size(), errors);
    QCOMPARE(w.activityOpen(), activity);
    // File data exists exactly when no error was reported, so the unparsable activity leaves
    // nothing open.
    QCOMPARE(w.openedFileData() != nullptr, errors == 0);
    if (activity) {
        // As if chosen in the chooser.
        QCOMPARE(w.currentAct, QStringLiteral("les_complete.act"));
        QCOMPARE(w.currentRoute, QStringLiteral("LESNAYA"));
        QVERIFY(!w.currentActName.isEmpty());
        QVERIFY(!w.elementList().isEmpty());
        // The first element's path lies under the owner folder, so elements are resolved in the
        // file's own installation, not the configured one.
        QVERIFY(w.elementList().first()->FileName.startsWith(owner));
    }
    w.OpenStartFile(); // once only
    // After the first call the start file reads empty, so a repeated call has nothing left to
    // open.
    QCOMPARE(w.startFile(), QString());
}

void TestStartup::windowPlaceIsKept()
{
    UiTestEnv env({});
    {
        // Missing keys: the designed size, centred in the work area.
        TVelnorSession s(TCommandLine{{}, env.ini, true, {}, {}}, env.localizationFile());
        TfrmMain &w = *s.mainWindow();
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(w.size(), QSize(567, 494));
        // Only the work area's width and height enter the expected point, not its origin. A
        // 1920×1040 work area gives ((1920−567)/2, (1040−494)/2) = (676, 273) with integer
        // division.
        QCOMPARE(w.pos(), QPoint((work.width() - w.width()) / 2, (work.height() - w.height()) / 2));
        w.move(40, 30);
        w.resize(620, 480);
    }
    TIniFile ini(env.ini);
    // The default of -1 makes a missing key fail the comparison instead of matching by chance.
    QCOMPARE(ini.readInteger(QStringLiteral("mainwindow"), QStringLiteral("x"), -1), 40);
    QCOMPARE(ini.readInteger(QStringLiteral("mainwindow"), QStringLiteral("y"), -1), 30);
    QCOMPARE(ini.readInteger(QStringLiteral("mainwindow"), QStringLiteral("w"), -1), 620);
    QCOMPARE(ini.readInteger(QStringLiteral("mainwindow"), QStringLiteral("h"), -1), 480);
    // The chooser keeps its own section.
    QVERIFY(ini.readSections().contains(QStringLiteral("actwindow"), Qt::CaseInsensitive));

    // A second session on the same ini must restore exactly the place and size moved to above.
    TVelnorSession s(TCommandLine{{}, env.ini, true, {}, {}}, env.localizationFile());
    QCOMPARE(s.mainWindow()->pos(), QPoint(40, 30));
    QCOMPARE(s.mainWindow()->size(), QSize(620, 480));
}

void TestStartup::debugLogOfARun()
{
    UiTestEnv env({});
    // The flag is written before the session exists, so start-up reads it.
    TIniFile(env.ini).writeBool(QStringLiteral("general"), QStringLiteral("debugmode"), true);
    {
        // The log's closing text is checked only after this scope has destroyed the session.
        TVelnorSession s(TCommandLine{{}, env.ini, true, {}, {}}, env.localizationFile());
        QVERIFY(s.mainWindow()->ShowMainForm());
    }
    // The wildcard part of the file name varies per run. The two hasNext checks require exactly
    // one matching log in the Debug folder.
    QDirIterator it(env.programDir + QStringLiteral("/Debug"), {QStringLiteral("VN_ADO_Query_Log *.txt")},
                    QDir::Files);
    QVERIFY(it.hasNext());
    QFile log(it.next());
    QVERIFY(!it.hasNext());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log is written in the 8-bit code page.
    QStringDecoder decode("windows-1251");
    const QString text = decode(log.readAll());
    // The decoded text must start with two CRLF pairs followed by 37 em dashes.
    QVERIFY(text.startsWith(QStringLiteral("\r\n\r\n") + QString(37, QChar(0x2014))));
    QVERIFY(text.contains(QStringLiteral("Статистика ADO:")));
    QVERIFY(text.endsWith(QStringLiteral("Bye bye..\r\n")));
}

void TestStartup::languageSwitchRetranslatesEverything()
{
    UiTestEnv env({});
    // The window is reached through the session's window member, which the checks below operate on
    // directly.
    ShownSession s(env);
    TfrmMain &w = s.window;
    // Russian first: the window texts come from the localization file.
    QCOMPARE(w.actOpen->text(), QStringLiteral("&Открыть файл..."));
    QCOMPARE(w.listModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Есть"));

    // An activity is open so that the kind names have rows to change in.
    w.actCAct->trigger();
    // QTRY_VERIFY keeps processing events and retries until the chooser has finished loading and
    // lists at least one route, or the macro's timeout passes.
    QTRY_VERIFY(!s.chooser()->busy() && s.chooser()->cboRoute->count() > 0);
    const QString ruCaption = s.chooser()->windowTitle();
    TActData tutorial;
    tutorial.Route = QStringLiteral("TUTORIAL ROUTE");
    tutorial.FileName = QStringLiteral("tutorial.act");
    tutorial.FullFileName = env.activity(tutorial.Route, tutorial.FileName);
    // The activity is described by hand here rather than picked in the chooser. Column 3 of row 0
    // then holds its kind name, which must change with the language.
    w.ControlAct(tutorial);
    const QString ruKind = w.listModel()->index(0, 3).data().toString();
    QCOMPARE(ruKind, elementTypeName(etActivity));

    // (Start-up may have said that there is no archiver.)
    env.prompter.messages.clear();
    // Entry 1 is English, stored as language 2.
    w.languageActions().at(1)->trigger();
    QCOMPARE(AppConfig.ActiveLanguage, 2);
    QVERIFY(w.languageActions().at(1)->isChecked());
    QVERIFY(!w.languageActions().at(0)->isChecked());
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Information), QStringList{sNeedRestart});
    // The message variable itself now holds the language-2 text from the module, so message
    // strings are reloaded, not only widget texts.
    QCOMPARE(sNeedRestart, TTsiModule::instance()->text(QStringLiteral("sNeedRestart"), 2));
    // Every window, message and table follows at once.
    QCOMPARE(w.actOpen->text(), QStringLiteral("&Open file..."));
    QCOMPARE(w.listModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Found"));
    QCOMPARE(w.pgcMain->tabText(0), QStringLiteral("File list"));
    QCOMPARE(s.chooser()->windowTitle(), QStringLiteral("Available activities"));
    QVERIFY(s.chooser()->windowTitle() != ruCaption);
    // The same cell is compared twice: it must differ from the Russian text and equal the kind
    // name in the new language.
    QVERIFY(w.listModel()->index(0, 3).data().toString() != ruKind);
    QCOMPARE(w.listModel()->index(0, 3).data().toString(), elementTypeName(etActivity));
    QCOMPARE(w.statusText(0), fmt(sActCtrlOK, 11));

    // The entry that is already checked still stores and asks.
    AppConfig.ActiveLanguage = 1;
    w.languageActions().at(1)->trigger();
    QCOMPARE(AppConfig.ActiveLanguage, 2);
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Information).size(), 2);
}

void TestStartup::everyWindowTextExistsInBothLanguages()
{
    UiTestEnv env({});
    TVelnorSession s(TCommandLine{{}, env.ini, true, {}, {}}, env.localizationFile());
    TfrmMain &w = *s.mainWindow();
    // The extra forms are parented to the main window and checked together with it and the
    // chooser.
    TfrmStat stat(&w);
    TfrmCONInfo conInfo(&w);
    TfrmGraph graph(TWagonData{}, &w);
    TfrmGraphLegend legend(&w);
    TfrmFormat format(&w);
    TfrmAbout about(&w);
    const QList<QWidget *> windows = {&w, s.chooser(), &stat, &conInfo, &graph, &legend, &format, &about};

    // No real text equals this fallback, so getting it back means the key is absent from the
    // active language.
    const QString none = QStringLiteral("\x01");
    QStringList missing;
    // Every window is checked once per language, and the language number is appended to each
    // missing key.
    for (int lang : {1, 2}) {
        s.module()->setActiveLanguage(lang);
        for (QWidget *window : windows) {
            const QString form = window->objectName();
            auto need = [&](const QString &key) {
                if (windowtexts::text(key, none) == none)
                    missing << QStringLiteral("%1 (%2)").arg(key).arg(lang);
            };
            // Each window other than the main one needs a caption key built as its object name, a
            // dot, its object name again and ".caption".
            if (window != &w)
                need(form + u'.' + form + QStringLiteral(".caption"));
            for (QObject *o : window->findChildren<QObject *>()) {
                // Only the window's own objects, not those of windows it owns.
                QObject *holder = o;
                // The loop climbs to the nearest widget ancestor, so actions and other non-widget
                // objects count for the widget that holds them.
                while (holder && !holder->isWidgetType())
                    holder = holder->parent();
                // Objects whose widget sits in another top-level window are skipped, so a dialog's
                // texts are only required under the dialog's own name.
                if (!holder || static_cast<QWidget *>(holder)->window() != window)
                    continue;
                const QString name = o->objectName();
                auto *a = qobject_cast<QAction *>(o);
                auto *m = qobject_cast<QMenu *>(o);
                // A text is required for menus not named with "pm", buttons named with "cmd" or
                // "chk", and actions that show text and are not named with "mi". In a form named
                // F, a button "cmdGo" needs the key "F.cmdGo.text".
                const bool titled = (m && !name.startsWith(QLatin1String("pm")))
                    || (qobject_cast<QAbstractButton *>(o)
                        && (name.startsWith(QLatin1String("cmd")) || name.startsWith(QLatin1String("chk"))))
                    || (a && !a->text().isEmpty() && !name.startsWith(QLatin1String("mi")));
                if (titled && !name.isEmpty())
                    need(form + u'.' + name + QStringLiteral(".text"));
            }
        }
    }
    // All gaps from both languages are reported together, one per line.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

void TestStartup::cancelLinkStopsLongWork()
{
    UiTestEnv env({});
    // The cancel link starts hidden while no cancelable work is running.
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(!w.statusArea()->cancelLink()->isVisible());
    // Progress over three steps begins first, then the cancelable section that shows the link.
    w.statusArea()->progressBegin(3);
    w.statusArea()->cancelableBegin();
    QVERIFY(w.statusArea()->cancelLink()->isVisible());
    QVERIFY(w.statusArea()->progressBar()->isVisible());
    // Polling reports no cancel until the link has been used.
    QVERIFY(!w.statusArea()->cancelablePoll());
    w.statusArea()->progressStep();
    QCOMPARE(w.statusArea()->progressBar()->value(), 1);
    // The link only clears the flag; the running loop sees it at its next poll.
    emit w.statusArea()->cancelLink()->linkActivated(QStringLiteral("stop"));
    QVERIFY(w.statusArea()->cancelablePoll());
    // Ending both sections hides the link and the progress bar again and clears the running state.
    w.statusArea()->cancelableEnd();
    w.statusArea()->progressEnd();
    QVERIFY(!w.statusArea()->cancelLink()->isVisible());
    QVERIFY(!w.statusArea()->progressBar()->isVisible());
    QVERIFY(!w.statusArea()->cancellableRunning());
}

// QTEST_MAIN supplies main, which creates the application object and runs every slot. The moc
// include provides meta-object code for the Q_OBJECT class declared in this source file.
QTEST_MAIN(TestStartup)
#include "startup.moc"
