// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-games window over a private copy of the sample installation:
// both views, one level of selection, deleting a month node, sorting the
// list, show-broken, and the view mode kept in the settings.
#include "support/uitestenv.h"

#include "core/i18n/messages.h"
#include "core/i18n/tsimodule.h"
#include "ui/common/sharedcolors.h"
#include "ui/managers/saves/frmsaves.h"
#include "ui/managers/saves/saveslistmodel.h"
#include "ui/managers/saves/savestreemodel.h"

#include <QtTest>
#include <QtWidgets>

// Each slot builds its own SavesEnv and window, so the saves one test deletes do not carry over
// into the counts another test expects.
class TestSavesWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void treeShowsFoldersActivitiesMonthsAndFiles();
    void selectionKeepsOneLevelAndAMonthDeletesItsSaves();
    void failedDeletionIsNotReportedAsDone();
    void listSortsByDateBothWaysAndTheModeIsKept();

private:
    // Depth-first search over column 0: a node's own text is checked before its children, and the
    // first exact match wins. For example, "03.2011 (2)" is found under its activity, which sits
    // under a folder. Returns an invalid index when nothing matches.
    static QModelIndex find(QAbstractItemModel *model, const QString &text, const QModelIndex &parent = {});
    std::unique_ptr<TTsiModule> m_module;
};

namespace {

// Points the settings at this environment's installation and ini file. With delToRec off and shell
// file operations performed, a deletion in the window really removes files, which the tests check
// with QFile::exists.
struct SavesEnv : UiTestEnv
{
    SavesEnv() : UiTestEnv(Options{.copyInstallation = true, .language = 2})
    {
        AppConfig.MSTSDir = msts;
        AppConfig.IniFile = ini;
        AppConfig.delToRec = false;
        shell.performFileOperations = true;
    }
};

// A window in `mode` (as the settings say), shown and scanned.
std::unique_ptr<TfrmSaves> openWindow(TSaveViewMode mode)
{
    // Both the in-memory value and the settings file hold the mode before the window is built, so
    // the window starts in `mode` whichever of the two it reads.
    AppConfig.savesViewMode = mode;
    AppConfig.WriteSavesViewMode();
    auto w = std::make_unique<TfrmSaves>();
    w->show();
    // Refresh runs the scan, so the models are filled when this returns and the tests can read
    // them at once.
    w->Refresh();
    return w;
}

} // namespace

void TestSavesWindow::initTestCase()
{
    // The English strings compared below, such as the "Activity state" header, come from this
    // module's active language.
    m_module = std::make_unique<TTsiModule>(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
    m_module->setActiveLanguage(TTsiModule::ENGLISH);
}

QModelIndex TestSavesWindow::find(QAbstractItemModel *model, const QString &text, const QModelIndex &parent)
{
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex i = model->index(r, 0, parent);
        if (i.data().toString() == text)
            return i;
        const QModelIndex below = find(model, text, i);
        if (below.isValid())
            return below;
    }
    return {};
}

void TestSavesWindow::treeShowsFoldersActivitiesMonthsAndFiles()
{
    SavesEnv env;
    auto w = openWindow(svmTree);
    QAbstractItemModel *m = w->VST->model();
    // Four top-level folder rows; the count label's 15 is the same total as the 15 rows of the
    // list view in the other tests.
    QCOMPARE(m->rowCount(), 4);
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("lblCount"))->text().contains(QStringLiteral("15")));
    const QModelIndex complete = find(m, QStringLiteral("les_complete (2)"));
    QVERIFY(complete.isValid());
    QCOMPARE(complete.siblingAtColumn(4).data().toString(), QStringLiteral("Present"));
    // An activity that is present gets the marked-row colour; a missing one (les_deleted) gets the
    // missing-row colour.
    QCOMPARE(complete.data(Qt::BackgroundRole).value<QColor>(), QColor::fromRgb(clMarkedRow));
    const QModelIndex deleted = find(m, QStringLiteral("les_deleted (1)"));
    QCOMPARE(deleted.data(Qt::BackgroundRole).value<QColor>(), QColor::fromRgb(clMissingRow));
    const QModelIndex file = find(m, QStringLiteral("les_complete_12032011_073015.sav"));
    // The date column is read from the file name: 12032011_073015 becomes "12.03.2011  07:30:15",
    // with two spaces between date and time.
    QCOMPARE(file.siblingAtColumn(1).data().toString(), QStringLiteral("12.03.2011  07:30:15"));
    QCOMPARE(file.siblingAtColumn(2).data().toString(), QStringLiteral("2.0"));
    // A save hangs under a month node, which hangs under its activity.
    QCOMPARE(file.parent().data().toString(), QStringLiteral("03.2011 (2)"));

    // Show-broken: only missing activities, folders stay.
    w->actShowBroken->trigger();
    // Show-broken keeps all four folders, even those left with no activities, whose counts drop,
    // for example to "TUTORIAL ROUTE (0)".
    QCOMPARE(m->rowCount(), 4);
    QVERIFY(find(m, QStringLiteral("TUTORIAL ROUTE (0)")).isValid());
    QVERIFY(find(m, QStringLiteral("LESNAYA (1)")).isValid());
    QVERIFY(!find(m, QStringLiteral("les_complete (2)")).isValid());
    // The header follows the language.
    QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Activity state"));
}

void TestSavesWindow::selectionKeepsOneLevelAndAMonthDeletesItsSaves()
{
    SavesEnv env;
    auto w = openWindow(svmTree);
    QAbstractItemModel *m = w->VST->model();
    const QModelIndex march = find(m, QStringLiteral("03.2011 (2)"));
    // April is searched only under March's parent, so both months belong to the same activity.
    const QModelIndex april = find(m, QStringLiteral("04.2011 (1)"), march.parent());
    QVERIFY(march.isValid() && april.isValid());
    QItemSelectionModel *sel = w->VST->selectionModel();
    // ClearAndSelect makes March both the current node and the only selected row.
    sel->setCurrentIndex(march, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A node of another level joins the selection: it is dropped again.
    const QModelIndex file = m->index(0, 0, april);
    // A save file is one level below a month, so the window drops it from the selection again,
    // leaving one selected row.
    sel->select(file, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(sel->selectedRows().size(), 1);
    QVERIFY(!w->actOpenFile->isEnabled()); // the focused node is a month
    QVERIFY(w->actDel->isEnabled());

    // Selecting a month expands to its two saves; the paths are captured now so their absence can
    // be checked after the deletion.
    QStringList files = w->SelectedFiles();
    QCOMPARE(files.size(), 2);
    env.prompter.answers = {PromptAnswer::Yes};
    w->actDelExecute();
    for (const QString &f : std::as_const(files))
        QVERIFY(!QFile::exists(f));
    // Exactly one information message, the success one.
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Information), QStringList{sConsistsDeleted});
    // Scanned again: the month is gone, April is left.
    QVERIFY(!find(m, QStringLiteral("03.2011 (2)")).isValid());
    // The activity count falls from 2 to 1, because only April's save is left.
    QVERIFY(find(m, QStringLiteral("les_complete (1)")).isValid());
    // 15 saves before, minus the two March files, gives 13.
    QCOMPARE(w->saves().StatTotalFiles, 13);
}

void TestSavesWindow::failedDeletionIsNotReportedAsDone()
{
    SavesEnv env;
    auto w = openWindow(svmList);
    QCOMPARE(w->VSTList->model()->rowCount(), 15);
    w->VSTList->selectRow(0);
    const QStringList files = w->SelectedFiles();
    QCOMPARE(files.size(), 1);
    // The file is removed outside the window, so the window's own deletion has nothing to remove.
    QVERIFY(QFile::remove(files.first())); // gone behind the window's back
    env.prompter.answers = {PromptAnswer::Yes};
    w->actDelExecute();
    // No success message is shown; the single warning names the file that could not be deleted.
    QVERIFY(env.prompter.messagesOf(PromptIcon::Information).isEmpty());
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Warning).size(), 1);
    QVERIFY(env.prompter.messagesOf(PromptIcon::Warning).first().contains(files.first()));
}

void TestSavesWindow::listSortsByDateBothWaysAndTheModeIsKept()
{
    SavesEnv env;
    {
        auto w = openWindow(svmTree);
        // Switching to the plain list updates AppConfig.savesViewMode at once, before the window
        // closes.
        w->actViewPlain->trigger();
        QCOMPARE(AppConfig.savesViewMode, svmList);
        QAbstractItemModel *m = w->VSTList->model();
        QCOMPARE(m->rowCount(), 15);
        // The first SortBy on column 2, the date column in the list, sorts oldest first; a second
        // call on the same column reverses the order.
        w->SortBy(2);
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("14.02.2010  08:15:00")); // old_run first
        w->SortBy(2);
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("01.07.2012  23:00:00"));
        // The newest save belongs to a missing activity, so its row gets the missing-row colour.
        QCOMPARE(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor::fromRgb(clMissingRow));
        w->actShowBroken->trigger();
        QCOMPARE(m->rowCount(), 3);
        w->VSTList->selectRow(0);
        QVERIFY(w->actOpenFile->isEnabled());
        w->actOpenDir->trigger();
        QCOMPARE(env.shell.log.size(), 1);
        QVERIFY(env.shell.log.first().startsWith(QStringLiteral("reveal: ")));
    }
    // The mode is written when the window goes.
    AppConfig.savesViewMode = svmTree;
    AppConfig.ReadSavesViewMode();
    QCOMPARE(AppConfig.savesViewMode, svmList);
}

QTEST_MAIN(TestSavesWindow)
#include "frmsaves.moc"
