// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the open activity on their own: saving formatted text, the
// scheme window's scale and place, the copy commands; the window kit's place
// and retranslation; Qt's own texts in the interface's language.
#include "support/uitestenv.h"

#include "activity/consists/consistscheme.h"
#include "activity/consists/consiststat.h"
#include "core/i18n/tsimodule.h"
#include "ui/main/frmconinfo.h"
#include "text/textcodec.h"
#include "ui/main/frmformat.h"
#include "ui/main/frmgraph.h"
#include "ui/common/qttranslations.h"
#include "ui/common/retranslator.h"
#include "ui/common/windowplace.h"

#include <QClipboard>
#include <QtTest>
#include <QtWidgets>

class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formatSave_data();
    void formatSave();
    void formatSaveFailureKeepsTheOldFile();
    void schemeKeepsItsScaleAndPlace();
    void consistInfoCopiesItsRows();
    void windowPlaceIsTheOuterSize();
    void retranslationFollowsTheLanguage();
    void qtTextsFollowTheLanguage();

private:
    std::unique_ptr<TTsiModule> m_module;
};

void TestWindows::initTestCase()
{
    m_module = std::make_unique<TTsiModule>(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
}

void TestWindows::formatSave_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<QByteArray>("bytes");
    // UTF-16LE with its mark; lines end in CR LF whatever the memo holds.
    QTest::newRow("unicode") << QStringLiteral("A (\n\tБ )") << true
                             << QByteArray("\xFF\xFE" "A\0 \0(\0\r\0\n\0\t\0\x11\x04 \0)\0\r\0\n\0", 24);
    // The 8-bit code page (windows-1251 here).
    QTest::newRow("ansi") << QStringLiteral("A (\r\n\tБ )") << false << QByteArray("A (\r\n\t\xC1 )\r\n");
}

void TestWindows::formatSave()
{
    QFETCH(QString, text);
    QFETCH(bool, unicode);
    QFETCH(QByteArray, bytes);
    UiTestEnv env({});
    AppConfig.AnsiCodePage = QStringLiteral("windows-1251");
    const QString file = env.dir.filePath(QStringLiteral("out.txt"));
    QString error;
    QVERIFY(saveTextFile(file, text, unicode, &error));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
}

void TestWindows::formatSaveFailureKeepsTheOldFile()
{
    UiTestEnv env({});
    // The chosen name is a folder with content: the save fails with a reason
    // and touches nothing.
    const QString dir = env.dir.filePath(QStringLiteral("taken"));
    QDir().mkpath(dir);
    QFile keep(dir + QStringLiteral("/keep.txt"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("old");
    keep.close();
    QString error;
    QVERIFY(!saveTextFile(dir, QStringLiteral("new"), true, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(dir).isDir());
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("old"));
}

void TestWindows::schemeKeepsItsScaleAndPlace()
{
    UiTestEnv env({});
    AppConfig.IniFile = env.ini;
    TIniFile ini(env.ini);
    TWagonData cars(2);
    cars[0].Len = 20;
    cars[1].Len = 15;
    {
        // Without settings: scale 8.0 (track bar 80); out-of-range values are
        // limited.
        TfrmGraph g(cars);
        QCOMPARE(g.zoomPosition(), 80);
        g.setZoomPosition(125);
        g.move(33, 44);
    }
    QCOMPARE(ini.readFloat(QStringLiteral("graphwindow"), QStringLiteral("zoom"), 0), 12.5);
    QCOMPARE(ini.readInteger(QStringLiteral("graphwindow"), QStringLiteral("x"), -1), 33);
    {
        TfrmGraph g(cars);
        QCOMPARE(g.zoomPosition(), 125);
        QCOMPARE(g.pos(), QPoint(33, 44));
    }
    ini.writeString(QStringLiteral("graphwindow"), QStringLiteral("zoom"), QStringLiteral("40"));
    TfrmGraph g(cars);
    QCOMPARE(g.zoomPosition(), 150);

    // Saving draws the scheme at its full size on white.
    const QString png = env.dir.filePath(QStringLiteral("scheme.png"));
    env.prompter.choices.push_back(png);
    g.actSave->trigger();
    const QImage image(png);
    QCOMPARE(image.size(), scheme::schemeSize(cars, 150));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
}

void TestWindows::consistInfoCopiesItsRows()
{
    TConsistStat stat;
    stat.FCount[0] = 1;
    stat.FCount[1] = 2;
    stat.FSchema = QStringLiteral("8••");
    TfrmCONInfo d;
    d.SetStat(stat);
    // Four groups; the scheme row carries its mark and its colour.
    QCOMPARE(d.lvwCon->topLevelItemCount(), 4);
    QTreeWidgetItem *misc = d.lvwCon->topLevelItem(3);
    QCOMPARE(misc->child(0)->text(1), QStringLiteral("8••"));
    QCOMPARE(misc->child(0)->data(0, Qt::UserRole).toInt(), ConsistStatSchemeMark);
    d.actCopy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), consistStatCopyText(stat));
    QVERIFY(QGuiApplication::clipboard()->text().contains(d.edt[3]->text()));
}

void TestWindows::windowPlaceIsTheOuterSize()
{
    // With a decoration of 4 pixels at the sides and the bottom and 24 at the
    // top, a stored frame of 620 x 480 at (40, 30) gives a client of 612 x 452
    // inside it, and that client's frame is stored as it was read.
    const TWindowPlace stored{40, 30, 620, 480};
    const QMargins deco(4, 24, 4, 4);
    const QRect client = WindowPlace::clientFor(stored, deco, QSize(500, 400));
    QCOMPARE(client, QRect(44, 54, 612, 452));
    const TWindowPlace again = WindowPlace::placeOf(client.marginsAdded(deco));
    QCOMPARE(QRect(again.x, again.y, again.w, again.h), QRect(40, 30, 620, 480));
    // Never below the window's smallest size.
    QCOMPARE(WindowPlace::clientFor({0, 0, 100, 100}, deco, QSize(500, 400)).size(), QSize(500, 400));

    // A window of the kit: placed from its section, its frame written back.
    UiTestEnv env({});
    AppConfig.IniFile = env.ini;
    TIniFile(env.ini).writeInteger(QStringLiteral("testwindow"), QStringLiteral("w"), 333);
    {
        QWidget w;
        auto *place = new WindowPlace(&w, QStringLiteral("testwindow"), QSize(200, 150), QSize(100, 100),
                                      QPoint(7, 9));
        QCOMPARE(w.frameGeometry(), QRect(7, 9, 333, 150));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(250, 160);
        QVERIFY(place->save());
        const QRect frame = w.frameGeometry();
        TIniFile ini(env.ini);
        QCOMPARE(ini.readInteger(QStringLiteral("testwindow"), QStringLiteral("w"), -1), frame.width());
        QCOMPARE(ini.readInteger(QStringLiteral("testwindow"), QStringLiteral("h"), -1), frame.height());
        QCOMPARE(ini.readInteger(QStringLiteral("testwindow"), QStringLiteral("x"), -1), frame.x());
    }
}

void TestWindows::retranslationFollowsTheLanguage()
{
    QWidget a, b;
    int calls = 0;
    Retranslator::attach(&a, [&calls] { ++calls; });
    QCOMPARE(calls, 0);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&a, &change);
    QCOMPARE(calls, 1);
    // Other events and other windows' changes do not count.
    QEvent other(QEvent::FontChange);
    QCoreApplication::sendEvent(&a, &other);
    QCoreApplication::sendEvent(&b, &change);
    QCOMPARE(calls, 1);

    // A change of the active language reaches every top-level window.
    QObject context;
    Retranslator::followLanguage(&context);
    m_module->setActiveLanguage(m_module->activeLanguage() == 1 ? 2 : 1);
    QCOMPARE(calls, 2);
}

void TestWindows::qtTextsFollowTheLanguage()
{
    const QString file = QtTranslations::fileFor(TTsiModule::RUSSIAN);
    if (!QFileInfo::exists(file))
        QSKIP(qPrintable(QStringLiteral("Qt's Russian translation %1 is not installed "
                                        "(Debian: qt6-translations-l10n)").arg(file)));
    m_module->setActiveLanguage(TTsiModule::ENGLISH);
    QtTranslations qtTexts(m_module.get());
    QVERIFY(!qtTexts.loaded());

    // The buttons the shared-files question names are the ones the box shows.
    const auto buttonTexts = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return QStringList{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                           box.button(QMessageBox::Cancel)->text()};
    };
    QCOMPARE(buttonTexts(), (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No"),
                                         QStringLiteral("Cancel")}));
    m_module->setActiveLanguage(TTsiModule::RUSSIAN);
    QVERIFY(qtTexts.loaded());
    QCOMPARE(buttonTexts(), (QStringList{QString::fromUtf8("&Да"), QString::fromUtf8("&Нет"),
                                         QString::fromUtf8("Отмена")}));
    // A menu's shortcut column names the key in the same language.
    const auto returnKey = [] { return QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText); };
    QCOMPARE(returnKey(), QString::fromUtf8("Ввод"));
    m_module->setActiveLanguage(TTsiModule::ENGLISH);
    QCOMPARE(buttonTexts().first(), QStringLiteral("&Yes"));
    QCOMPARE(returnKey(), QStringLiteral("Return"));
}

QTEST_MAIN(TestWindows)
#include "windows.moc"
