// SPDX-License-Identifier: GPL-3.0-or-later
// The rolling-stock manager's window: rows, colours, "show all" and sorting,
// the copied list; a backup through the archive-parameters dialog with "apply
// to all", going over the folders selected when it began; deleting and
// opening folders.
#include "support/uitestenv.h"

#include "operations/backup/standinarchiver.h"

#include "core/i18n/messages.h"
#include "core/i18n/tsimodule.h"
#include "ui/common/sharedcolors.h"
#include "ui/managers/backup/frmarchask.h"
#include "ui/managers/trainsets/frmtrainset.h"

#include <QtTest>
#include <QtWidgets>

#include <algorithm>

// The rolling-stock window tests; each slot builds its own UiTestEnv and window.
class TestTrainsetWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsColoursShowAllAndCopy();
    void backupGoesOverTheFoldersSelectedWhenItBegan();
    void deleteAndOpenFolders();

private:
    std::unique_ptr<TTsiModule> m_module;
};

namespace {

// Folder names in the order the grid shows them, top to bottom, taken from the tcName column.
QStringList names(const TfrmTrainset &w)
{
    QStringList out;
    for (int r = 0; r < w.grid()->model()->rowCount(); ++r)
        out << w.grid()->model()->index(r, tcName).data().toString();
    return out;
}

// Replaces the selection with the rows whose folder names are given, found by their current
// position in the grid.
void select(TfrmTrainset &w, const QStringList &folders)
{
    w.grid()->clearSelection();
    const QStringList shown = names(w);
    for (const QString &f : folders)
        w.grid()->selectionModel()->select(w.grid()->model()->index(int(shown.indexOf(f)), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

void TestTrainsetWindow::initTestCase()
{
    m_module = std::make_unique<TTsiModule>(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
    m_module->setActiveLanguage(TTsiModule::ENGLISH);
}

void TestTrainsetWindow::rowsColoursShowAllAndCopy()
{
    UiTestEnv env({});
    AppConfig.MSTSDir = env.msts;
    TfrmTrainset w;
    w.actRefrExecute();
    QAbstractItemModel *m = w.grid()->model();
    QCOMPARE(m->headerData(tcMapText, Qt::Horizontal).toString(), QStringLiteral("Rolling stock unit"));
    const QStringList withStock = names(w);
    QVERIFY(withStock.contains(QStringLiteral("TEP70")));
    // DEPOT_ARCHIVE holds stock only in a subfolder, so it is hidden until show-all.
    QVERIFY(!withStock.contains(QStringLiteral("DEPOT_ARCHIVE"))); // stock only in a subfolder
    // The status text is sDirCount filled with the number of shown folders and 0.
    QCOMPARE(w.statusText(), fmt(sDirCount, int(withStock.size()), 0));
    // list().all() holds all 12 folders, hidden ones included, while the grid shows only folders
    // with stock.
    QCOMPARE(int(w.list().all().size()), 12);
    // Display names come from the database.
    bool named = false;
    for (int r = 0; r < m->rowCount(); ++r)
        named = named || !m->index(r, tcMapText).data().toString().isEmpty();
    QVERIFY(named);
    // Nothing is selected yet, so backup is disabled.
    QVERIFY(!w.actBackup->isEnabled());
    QCOMPARE(m->index(0, tcSize).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));

    // Sorted descending by folder, then every folder: the order stays.
    w.headerClicked(tcName);
    w.headerClicked(tcName);
    w.actShowAll->trigger();
    const QStringList all = names(w);
    QCOMPARE(all.size(), 12);
    QVERIFY(std::is_sorted(all.rbegin(), all.rend(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }));
    const int depot = int(all.indexOf(QStringLiteral("DEPOT_ARCHIVE")));
    QCOMPARE(m->index(depot, tcEngFiles).data().toString(), QStringLiteral("1"));
    // The engine count is shown as "1", while an absent wagon count stays empty rather than "0".
    QCOMPARE(m->index(depot, tcWagFiles).data().toString(), QString());
    QCOMPARE(m->index(depot, 0).data(Qt::BackgroundRole).value<QColor>(), QColor::fromRgb(clTrainsetRow));
    // Column 0 numbers rows from 1, so the row at index depot shows depot + 1.
    QCOMPARE(m->index(depot, 0).data().toString(), QString::number(depot + 1));

    // The copied list: every folder in the current order, hidden ones marked "0".
    w.actShowAll->trigger();
    QCOMPARE(names(w).size(), withStock.size());
    w.actCopy->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // Twelve folder lines ending in "\r\n" give 13 pieces, the last one empty.
    QCOMPARE(lines.size(), 13); // the last line end leaves an empty piece
    QVERIFY(lines.contains(QStringLiteral("0\tDEPOT_ARCHIVE")));
    // The second field of the first line, up to the em dash, is the first folder of the descending
    // order.
    QCOMPARE(lines.first().section(u'\t', 1).section(QStringLiteral(" \u2014 "), 0, 0), all.first());
}

void TestTrainsetWindow::backupGoesOverTheFoldersSelectedWhenItBegan()
{
    UiTestEnv env({});
    AppConfig.MSTSDir = env.msts;
    AppConfig.IniFile = env.ini;
    StandInArchiver rar(QStringLiteral("rar"));
    AppConfig.RarDir = rar.dir();
    AppConfig.BackupFormatPS = QStringLiteral("%tsdir%");
    AppConfig.BackupDirDeepPS = 2;
    QTemporaryDir target;
    TfrmTrainset w;
    w.show();
    w.actRefrExecute();
    select(w, {QStringLiteral("TEP70"), QStringLiteral("SU")});
    QVERIFY(w.actBackup->isEnabled());
    // The first of the two selected folders in grid order; its display name is the text the dialog
    // is expected to start with.
    const int first = int(std::min(names(w).indexOf(QStringLiteral("SU")),
                                   names(w).indexOf(QStringLiteral("TEP70"))));
    const QString firstName = w.list().shown().at(first)->MapText;

    // The dialog: prefilled with the first folder's display name, "apply to
    // all" offered; ticked, it is asked once.
    int dialogs = 0;
    QString prefilled;
    bool applyOffered = false;
    bool gridDisabled = false;
    // Triggering backup blocks inside the modal dialog, so a 20 ms timer polls for it, records
    // what it shows, fills in the target, ticks "apply to all" and presses OK.
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<TfrmArchAsk *>(QApplication::activeModalWidget())) {
            ++dialogs;
            prefilled = d->txtCom->toPlainText();
            applyOffered = !d->chkAll->isHidden();
            // While the dialog is open, the grid and the backup action must both be disabled.
            gridDisabled = !w.grid()->isEnabled() && !w.actBackup->isEnabled();
            d->cboDirs->setEditText(target.path());
            // With "apply to all" ticked, the second folder reuses the answer, so only one dialog
            // appears.
            d->chkAll->setChecked(true);
            d->cmdOK->click();
        }
    });
    timer.start();
    w.actBackup->trigger();
    timer.stop();
    QCOMPARE(dialogs, 1);
    QCOMPARE(prefilled, firstName);
    QVERIFY(applyOffered);
    QVERIFY(gridDisabled);
    QVERIFY(w.chkToAll);
    QCOMPARE(w.BackupDir, target.path());
    QVERIFY(QFile::exists(target.path() + QStringLiteral("/TEP70/TEP70.rar")));
    QVERIFY(QFile::exists(target.path() + QStringLiteral("/SU/SU.rar")));
    QCOMPARE(rar.calls().size(), 2);
    // Each finished row is deselected, so nothing stays selected after both folders are packed.
    QVERIFY(!w.grid()->selectionModel()->hasSelection()); // each row deselected when done
    QVERIFY(w.grid()->isEnabled());
    QCOMPARE(AppConfig.ArchiveDirs(), QStringList{target.path()});
    QVERIFY(env.prompter.messages.empty());

    // The list is rebuilt, sorted and selected anew while the dialog is open:
    // the backup still packs the two folders it began with.
    select(w, {QStringLiteral("TEP70"), QStringLiteral("SU")});
    // The hook replaces the dialog. It refreshes, re-sorts and selects every row before answering,
    // so the backup must work from the folders captured when it began.
    w.askBackup = [&](const TTrainsetData &, bool) {
        w.actRefrExecute();
        w.headerClicked(tcName);
        w.grid()->selectAll();
        return std::optional<TTrainsetBackupChoice>(
            TTrainsetBackupChoice{target.path() + QStringLiteral("/again"), QString(), true});
    };
    w.actBackup->trigger();
    // Only SU and TEP70 appear under "again", although every row was selected by the time the
    // answer came.
    QStringList packed = QDir(target.path() + QStringLiteral("/again")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    packed.sort();
    QCOMPARE(packed, (QStringList{QStringLiteral("SU"), QStringLiteral("TEP70")}));

    // The archiver fails: said once per folder.
    rar.failWith(1);
    select(w, {QStringLiteral("SU")});
    w.actBackup->trigger();
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Error).size(), 1);
}

void TestTrainsetWindow::deleteAndOpenFolders()
{
    // A copied installation is needed, because this test really deletes and removes folders.
    UiTestEnv env({.copyInstallation = true});
    env.shell.performFileOperations = true;
    AppConfig.MSTSDir = env.msts;
    AppConfig.delToRec = false;
    TfrmTrainset w;
    w.actRefrExecute();
    const int before = int(names(w).size());

    select(w, {QStringLiteral("SU")});
    env.prompter.answers = {PromptAnswer::Yes};
    // Confirmed with Yes, SU leaves the grid, the row count drops by one, and one success message
    // follows.
    w.actDel->trigger();
    QVERIFY(!names(w).contains(QStringLiteral("SU")));
    QCOMPARE(int(names(w).size()), before - 1);
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Information), QStringList{sTrainsetDeleted});

    // Opening: the folder, or a warning once it has vanished.
    select(w, {QStringLiteral("TEP70")});
    // With no current index but TEP70 selected, open-folder must take its folder from the
    // selection.
    w.grid()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    w.actOpenDir->trigger();
    QVERIFY(env.shell.log.last().startsWith(QStringLiteral("open: ")));
    QVERIFY(env.shell.log.last().endsWith(QStringLiteral("/TRAINS/TRAINSET/TEP70")));
    // The folder is removed from disk, so the second open finds it gone and warns with
    // sDirNotExists.
    QVERIFY(QDir(env.msts + QStringLiteral("/TRAINS/TRAINSET/TEP70")).removeRecursively());
    w.actOpenDir->trigger();
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Warning), QStringList{sDirNotExists});
}

QTEST_MAIN(TestTrainsetWindow)
#include "frmtrainset.moc"
