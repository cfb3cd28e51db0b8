// SPDX-License-Identifier: GPL-3.0-or-later
// The report window: filtering, copying, sorting, the commands each mode
// offers; and the main window's checks ending in it.
#include "support/uitestenv.h"

#include "core/i18n/tsimodule.h"
#include "ui/common/statusarea.h"
#include "ui/main/filecheckcommands.h"
#include "ui/managers/report/frmrep.h"
#include "ui/managers/report/repmodel.h"

#include <QClipboard>
#include <QtTest>
#include <QtWidgets>

namespace {

// Builds one report row from a path, a result text and an OK flag.
TSyntaxCheckData row(const char *file, const char *result, bool ok)
{
    TSyntaxCheckData r;
    r.FileName = QString::fromUtf8(file);
    r.Result = QString::fromUtf8(result);
    r.IsOK = ok;
    return r;
}

TSyntaxCheckList sampleRows()
{
    // There are four rows, two that loaded and two that failed, in no order by name.
    return {row("/m/b.con", "Файл загружен", true), row("/m/a.con", "Ошибка", false),
            row("/m/c.trk", "Файл загружен", true), row("/m/d.wag", "Ошибка", false)};
}

// Lists the file names, without folders, of the rows the model shows, in display order, so
// filtering and sorting can be compared.
QStringList shownFiles(const TRepModel &m)
{
    QStringList files;
    for (int i = 0; i < m.shownCount(); ++i)
        files.append(QFileInfo(m.shown(i).FileName).fileName());
    return files;
}

// Runs `inspect` on the report window once the main window shows it, then
// closes it.
void whenReportShows(const std::function<void(TfrmRep &)> &inspect, bool *seen)
{
    // A zero-delay timer reschedules itself until the report is the active modal window. It then
    // runs the checks, sets *seen so the caller knows they ran, and rejects the report, letting
    // the action that opened it return.
    QTimer::singleShot(0, [inspect, seen] {
        auto *rep = qobject_cast<TfrmRep *>(QApplication::activeModalWidget());
        if (!rep) {
            whenReportShows(inspect, seen);
            return;
        }
        *seen = true;
        inspect(*rep);
        rep->reject();
    });
}

} // namespace

class TestFrmRep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyReportDisablesCopyAndResave();
    void resaveOnlyInTheEncodingMode();
    void onlyInvalidFiltersTheCopiedList();
    void sortingGroupsResultsFirstDescendingThenAscending();
    void folderCheckOfTheMainWindowListsTheRows();
    void encodingCheckOfTheMainWindowAndItsResave();

private:
    std::unique_ptr<TTsiModule> m_module;
};

void TestFrmRep::initTestCase()
{
    // The module lives for the whole test case. These tests set no language.
    m_module = std::make_unique<TTsiModule>(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
}

void TestFrmRep::emptyReportDisablesCopyAndResave()
{
    // With no rows, copy, resave and open-file are off even in the encoding mode. The
    // only-failures toggle stays available.
    TfrmRep rep;
    rep.setRows({});
    rep.setMode(TfrmRep::rmEncoding);
    QVERIFY(!rep.actCopy->isEnabled());
    QVERIFY(!rep.actResave->isEnabled());
    QVERIFY(!rep.actOpenFile->isEnabled());
    QVERIFY(rep.actInvalid->isEnabled());
}

void TestFrmRep::resaveOnlyInTheEncodingMode()
{
    TfrmRep rep;
    rep.setRows(sampleRows());
    // Resave appears only in rmEncoding. The text memo is hidden in rmSyntax, while rmText hides
    // the list and shows the appended lines.
    rep.setMode(TfrmRep::rmSyntax);
    QVERIFY(!rep.actResave->isVisible());
    QVERIFY(rep.mmRep->isHidden());
    rep.setMode(TfrmRep::rmEncoding);
    QVERIFY(rep.actResave->isVisible());
    QVERIFY(rep.actResave->isEnabled());
    rep.setMode(TfrmRep::rmText);
    rep.appendLine(QStringLiteral("renamed: a -> b"));
    QVERIFY(rep.lvRep->isHidden());
    QCOMPARE(rep.mmRep->toPlainText(), QStringLiteral("renamed: a -> b"));
}

void TestFrmRep::onlyInvalidFiltersTheCopiedList()
{
    TfrmRep rep;
    rep.setRows(sampleRows());
    rep.setMode(TfrmRep::rmSyntax);
    // With only failures shown, the copy puts out each shown row as path, an em dash, then the
    // result, each line ending in CRLF. Toggling again shows all four rows.
    rep.actInvalid->trigger();
    QVERIFY(rep.actInvalid->isChecked());
    rep.actCopyExecute();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("/m/a.con \u2014 Ошибка\r\n/m/d.wag \u2014 Ошибка\r\n"));
    rep.actInvalid->trigger();
    QCOMPARE(rep.model()->shownCount(), 4);
}

void TestFrmRep::sortingGroupsResultsFirstDescendingThenAscending()
{
    TfrmRep rep;
    rep.setRows(sampleRows());
    rep.setMode(TfrmRep::rmSyntax);
    // The first click sorts results descending. "Файл загружен" sorts after "Ошибка", so the OK
    // rows come first. Their order within the group isn't fixed, hence the sets.
    rep.headerClicked(TRepModel::colResult);
    // "Файл загружен" after "Ошибка" in descending order: the OK rows first.
    QStringList files = shownFiles(*rep.model());
    QCOMPARE(QSet<QString>(files.begin(), files.begin() + 2),
             (QSet<QString>{QStringLiteral("b.con"), QStringLiteral("c.trk")}));
    rep.headerClicked(TRepModel::colResult);
    files = shownFiles(*rep.model());
    QCOMPARE(QSet<QString>(files.begin(), files.begin() + 2),
             (QSet<QString>{QStringLiteral("a.con"), QStringLiteral("d.wag")}));
    QCOMPARE(rep.lvRep->horizontalHeader()->sortIndicatorSection(), int(TRepModel::colResult));
    // A click on another column starts descending again, giving d, c, b, a.
    rep.headerClicked(TRepModel::colFile);
    QCOMPARE(shownFiles(*rep.model()),
             (QStringList{QStringLiteral("d.wag"), QStringLiteral("c.trk"), QStringLiteral("b.con"),
                          QStringLiteral("a.con")}));
    // With only the failures shown the sort keeps to them.
    rep.actInvalid->trigger();
    // With the filter on, clicking the same column flips it to ascending over the two failures
    // only: a, d.
    rep.headerClicked(TRepModel::colFile);
    QCOMPARE(shownFiles(*rep.model()), (QStringList{QStringLiteral("a.con"), QStringLiteral("d.wag")}));
}

void TestFrmRep::folderCheckOfTheMainWindowListsTheRows()
{
    UiTestEnv env({});
    ShownSession session(env);
    const QString folder = env.dir.filePath(QStringLiteral("check"));
    QDir().mkpath(folder);
    auto write = [&](const char *name, const QByteArray &bytes) {
        QFile f(folder + u'/' + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The .TRK file parses and the .con file lacks its closing bracket. The .txt file is expected
    // to be left out, while the upper-case extension is still checked.
    write("good.TRK", "SIMISA@@@@@@@@@@JINX0a0t______\r\nTr ( x )\r\n");
    write("bad.con", "SIMISA@@@@@@@@@@JINX0a0t______\r\nTr ( x\r\n");
    write("notes.txt", "whatever");
    // The queued folder answers the folder choice that actSynDir asks for.
    env.prompter.choices.push_back(folder);
    bool seen = false;
    whenReportShows(
        [](TfrmRep &rep) {
            QCOMPARE(rep.mode(), TfrmRep::rmSyntax);
            QCOMPARE(shownFiles(*rep.model()),
                     (QStringList{QStringLiteral("bad.con"), QStringLiteral("good.TRK")}));
            QVERIFY(!rep.model()->shown(0).IsOK);
            QVERIFY(rep.model()->shown(1).IsOK);
            QVERIFY(!rep.actResave->isVisible());
        },
        &seen);
    session.window.fileChecks()->actSynDir->trigger();
    QVERIFY(seen);
    // The cancel link is gone and the commands are back.
    QVERIFY(!session.window.statusArea()->cancelLink()->isVisible());
    QVERIFY(!session.window.statusArea()->cancellableRunning());
    session.window.updateActions();
    QVERIFY(session.window.fileChecks()->actSynDir->isEnabled());
}

void TestFrmRep::encodingCheckOfTheMainWindowAndItsResave()
{
    UiTestEnv env({});
    ShownSession session(env);
    const QString folder = env.dir.filePath(QStringLiteral("enc"));
    QDir().mkpath(folder);
    // This builds UTF-16BE bytes: the mark FE FF, then each ASCII byte preceded by a zero byte.
    QByteArray be("\xFE\xFF");
    for (const char c : QByteArray("SIMISA@@@@@@@@@@JINX0a0t______\r\nTr ( x )\r\n"))
        be.append('\0').append(c);
    QFile f(folder + QStringLiteral("/big.con"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(be);
    f.close();
    env.prompter.choices.push_back(folder);
    bool seen = false;
    whenReportShows(
        [](TfrmRep &rep) {
            QCOMPARE(rep.mode(), TfrmRep::rmEncoding);
            QCOMPARE(rep.model()->shownCount(), 1);
            QCOMPARE(rep.model()->shown(0).Result, QStringLiteral("UTF-16BE"));
            QVERIFY(rep.actResave->isVisible() && rep.actResave->isEnabled());
            // Resaving from within the report rewrites the file. Afterwards it starts with FF FE,
            // the little-endian mark.
            rep.actResave->trigger();
        },
        &seen);
    session.window.fileChecks()->actUnicodeTest->trigger();
    QVERIFY(seen);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.read(2), QByteArray("\xFF\xFE"));
}

QTEST_MAIN(TestFrmRep)
#include "frmrep.moc"
