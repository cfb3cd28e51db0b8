// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences window: the sub-rows of the rolling-stock check, the
// history count's bounds, trimmed masks and OK writing the settings; Cancel
// keeping a typed installation folder (stored at the end of the run), equal
// lines folded; window state in "prefswindow"; the row buttons; and the main
// window following a new installation.
#include "support/uisteps.h"
#include "support/uitestenv.h"

#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "core/i18n/tsimodule.h"
#include "ui/managers/preferences/frmmask.h"
#include "ui/managers/preferences/frmprefs.h"

#include <QtTest>
#include <QtWidgets>

class TestPrefsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void subRowsFollowTheRollingStockCheck();
    void okStoresBoundedCountAndTrimmedMasks();
    void cancelKeepsTypedFolderAndFoldsEqualLines();
    void windowStateKeptInItsSection();
    void rowButtons();
    void mainWindowFollowsNewInstallation();

private:
    // The module lives for the whole test case, so texts such as sDirArch and the group captions
    // stay in English.
    std::unique_ptr<TTsiModule> m_module;
};

namespace {

// This is the inspector row that findPrefRow gives for a setting's name.
int row(const char16_t *name)
{
    return findPrefRow(name);
}

// A row's editor can be the wanted widget itself or a container holding it. The result is null
// when the row has no editor.
template<typename T> T *editorOf(TfrmPrefs &w, const char16_t *name)
{
    QWidget *e = w.editor(row(name));
    if (auto *t = qobject_cast<T *>(e))
        return t;
    return e ? e->findChild<T *>() : nullptr;
}

// These are the four checks that depend on the rolling-stock check, checkTrainset.
const char16_t *const SubRows[] = {u"checkCab", u"checkSounds", u"checkShape", u"checkShapeDef"};

// Settings as a user's start leaves them, with two installations.
void startWith(UiTestEnv &env, const QStringList &folders, int current)
{
    // Each installation is stored as "var=" followed by its folder. MSTSDir is taken from the
    // entry at index current, as a start would leave it.
    AppConfig.IniFile = env.ini;
    AppConfig.MSTSPaths.clear();
    for (const QString &f : folders)
        AppConfig.MSTSPaths.append(QStringLiteral("var=") + f);
    AppConfig.CurrentMSTSPath = current;
    AppConfig.MSTSDir = AppConfig.MSTSPathAt(current);
}

} // namespace

void TestPrefsWindow::initTestCase()
{
    m_module = std::make_unique<TTsiModule>(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
    m_module->setActiveLanguage(TTsiModule::ENGLISH);
}

void TestPrefsWindow::subRowsFollowTheRollingStockCheck()
{
    UiTestEnv env({});
    startWith(env, {env.msts}, 0);
    AppConfig.checkTrainset = true;
    // The check starts on, with cab and sounds ticked and shape left off.
    AppConfig.checkCab = AppConfig.checkSounds = true;
    TfrmPrefs w;
    auto *trainset = editorOf<QCheckBox>(w, u"checkTrainset");
    QVERIFY(editorOf<QCheckBox>(w, u"checkCab")->isChecked());
    QVERIFY(!editorOf<QCheckBox>(w, u"checkShape")->isChecked());

    // Turning the check off clears and disables all four sub-rows, including their inspector rows.
    // Turning it back on enables them again but doesn't bring back the earlier ticks.
    trainset->click();
    for (auto *name : SubRows) {
        auto *sub = editorOf<QCheckBox>(w, name);
        QVERIFY(!sub->isChecked());
        QVERIFY(!sub->isEnabled());
        QVERIFY(w.rowItem(row(name))->isDisabled());
    }
    trainset->click();
    for (auto *name : SubRows) {
        auto *sub = editorOf<QCheckBox>(w, name);
        QVERIFY(!sub->isChecked());
        QVERIFY(sub->isEnabled());
    }
    editorOf<QCheckBox>(w, u"checkShape")->click();
    // Only shape is ticked when OK is pressed. The check set therefore holds ceTrainset and
    // ceShape next to ceServices, ceConsists and cePath.
    w.cmdOKClick();
    QVERIFY(AppConfig.checkTrainset && AppConfig.checkShape);
    QVERIFY(!AppConfig.checkCab && !AppConfig.checkSounds && !AppConfig.checkShapeDef);
    QVERIFY(AppConfig.AsCheckSet() == TCheckElementSet({ceServices, ceConsists, cePath, ceTrainset, ceShape}));

    // Created with the check off: the sub-rows start disabled.
    AppConfig.checkTrainset = false;
    TfrmPrefs again;
    QVERIFY(!editorOf<QCheckBox>(again, u"checkShape")->isEnabled());
    QVERIFY(!editorOf<QCheckBox>(again, u"checkShape")->isChecked());
}

void TestPrefsWindow::okStoresBoundedCountAndTrimmedMasks()
{
    UiTestEnv env({});
    startWith(env, {env.msts}, 0);
    // Spaces around a mask are trimmed both when shown and when stored: "  %route% %yyyy% "
    // becomes "%route% %yyyy%", and the inner space stays.
    AppConfig.BackupFormat = QStringLiteral("  %actdn%  ");
    TfrmPrefs w;
    auto *mask = editorOf<QLineEdit>(w, u"BackupFormat");
    QCOMPARE(mask->text(), QStringLiteral("%actdn%"));
    mask->setText(QStringLiteral("  %route% %yyyy% "));
    editorOf<QLineEdit>(w, u"BackupFormatPS")->setText(QStringLiteral(" %tsdir%"));

    auto *count = editorOf<QSpinBox>(w, u"instHistCount");
    // The history count is bounded to 1..20, so 0 becomes 1 and 99 becomes 20.
    count->setValue(0);
    QCOMPARE(count->value(), 1);
    count->setValue(99);
    QCOMPARE(count->value(), 20);
    editorOf<QComboBox>(w, u"BackupDirDeepPS")->setCurrentIndex(4);
    // The list is split on commas and spaces, duplicates are dropped and the rest is sorted. "wag,
    // eng  eng" becomes {eng, wag} and is written as "eng,wag".
    editorOf<QPlainTextEdit>(w, u"ExtList")->setPlainText(QStringLiteral("wag, eng  eng"));
    editorOf<QCheckBox>(w, u"statInConMan")->setChecked(false);

    w.cmdOKClick();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(AppConfig.BackupFormat, QStringLiteral("%route% %yyyy%"));
    QCOMPARE(AppConfig.BackupFormatPS, QStringLiteral("%tsdir%"));
    QCOMPARE(AppConfig.instHistCount, 20);
    QCOMPARE(AppConfig.BackupDirDeepPS, 4);
    QCOMPARE(AppConfig.ExtList, (QStringList{QStringLiteral("eng"), QStringLiteral("wag")}));
    QVERIFY(!AppConfig.statInConMan);
    // OK wrote the settings file.
    TIniFile ini(env.ini);
    QCOMPARE(ini.readString(QStringLiteral("general"), QStringLiteral("backupnameformat")),
             QStringLiteral("%route% %yyyy%"));
    QCOMPARE(ini.readInteger(QStringLiteral("installerwindow"), QStringLiteral("historycount"), 0), 20);
    QCOMPARE(ini.readString(QStringLiteral("general"), QStringLiteral("syntaxext")), QStringLiteral("eng,wag"));
    QVERIFY(env.prompter.messages.empty());
}

void TestPrefsWindow::cancelKeepsTypedFolderAndFoldsEqualLines()
{
    UiTestEnv env({});
    const QString other = env.dir.filePath(QStringLiteral("other"));
    const QString typed = env.dir.filePath(QStringLiteral("typed"));
    // Three lines, two of them equal, with index 2 ("other") current.
    startWith(env, {env.msts, env.msts, other}, 2);
    AppConfig.instHistCount = 4;
    {
        TfrmPrefs w;
        QComboBox *list = w.installationsList();
        // The combo box still lists all three lines, duplicate included, before anything is
        // folded.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentIndex(), 2);
        editorOf<QSpinBox>(w, u"instHistCount")->setValue(9);
        list->lineEdit()->setText(typed);
        // Cancel doesn't copy the rows, so the count stays 4. The installation list is still
        // rebuilt from the combo box: the equal lines fold into one, the typed folder is appended,
        // and "other" becomes index 1.
        w.reject();
    }
    // Cancel: the rows are not copied, the list is rebuilt all the same.
    QCOMPARE(AppConfig.instHistCount, 4);
    QCOMPARE(AppConfig.MSTSPaths, (QStringList{QStringLiteral("var=") + env.msts,
                                               QStringLiteral("var=") + other,
                                               QStringLiteral("var=") + typed}));
    QCOMPARE(AppConfig.CurrentMSTSPath, 1);
    QCOMPARE(AppConfig.MSTSDir, other);
    // Not written yet: it reaches the file with the next WriteIni, at the
    // latest when the program ends.
    QVERIFY(!TIniFile(env.ini).readSection(QStringLiteral("mstspaths")).join(u' ').contains(QStringLiteral("typed")));
    QVERIFY(AppConfig.WriteIni());
    AppConfig.ReadIni();
    QCOMPARE(AppConfig.MSTSPathAt(2), typed);
    QCOMPARE(AppConfig.MSTSDir, other);
}

void TestPrefsWindow::windowStateKeptInItsSection()
{
    UiTestEnv env({});
    startWith(env, {env.msts}, 0);
    // These are group indexes among the eight groups the window shows.
    const int general = 0, archive = 4, vars = 7;
    {
        TfrmPrefs w;
        for (int g = 0; g < 8; ++g)
            QVERIFY(w.groupItem(g)->isExpanded());
        // Column 0 starts at the designed splitter width.
        QCOMPARE(w.Inspector->columnWidth(0), TfrmPrefs::DesignedSplitter);
        // Collapse and Expand act on every group at once.
        w.actCollapse->trigger();
        for (int g = 0; g < 8; ++g)
            QVERIFY(!w.groupItem(g)->isExpanded());
        w.actExpand->trigger();
        QVERIFY(w.groupItem(vars)->isExpanded());
        w.groupItem(general)->setExpanded(false);
        w.groupItem(archive)->setExpanded(false);
        w.Inspector->setColumnWidth(0, 180);
        // Cancel still saves the window's state to "prefswindow": the splitter at 180, general and
        // archive collapsed, and the other groups, such as "expandask", expanded.
        w.reject();
    }
    TIniFile ini(env.ini);
    const QString section = QStringLiteral("prefswindow");
    QCOMPARE(ini.readInteger(section, QStringLiteral("splitterpos"), 0), 180);
    QVERIFY(!ini.readBool(section, QStringLiteral("expandgeneral"), true));
    QVERIFY(!ini.readBool(section, QStringLiteral("expandarch"), true));
    QVERIFY(ini.readBool(section, QStringLiteral("expandask"), false));
    QVERIFY(ini.valueExists(section, QStringLiteral("w")));
    // A new window reads that state back, so only the groups collapsed before start collapsed.
    TfrmPrefs again;
    QCOMPARE(again.Inspector->columnWidth(0), 180);
    QVERIFY(!again.groupItem(general)->isExpanded());
    QVERIFY(!again.groupItem(archive)->isExpanded());
    QVERIFY(again.groupItem(1)->isExpanded());
}

void TestPrefsWindow::rowButtons()
{
    UiTestEnv env({});
    startWith(env, {env.msts}, 0);
    // Both folders are given with a trailing slash. The read-only rows are expected to show them
    // without it.
    AppConfig.RarDir = QStringLiteral("/opt/rar/");
    AppConfig.ProgramDir = env.programDir + QStringLiteral("/");
    TfrmPrefs w;
    // The window gets a fixed size and is shown, so frmMask's placement can be measured in screen
    // coordinates.
    w.resize(560, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // The placeholder list of each mask row, under its row.
    const struct
    {
        const char16_t *name;
        int list;
    } masks[] = {{u"BackupFormat", 0}, {u"BackupFormatPS", 1}, {u"onlineDBLink", 2}};
    for (const auto &m : masks) {
        w.rowButton(row(m.name))->click();
        QVERIFY(w.frmMask->isVisible());
        QCOMPARE(w.frmMask->source(), m.list);
        const QRect r = w.Inspector->visualItemRect(w.rowItem(row(m.name)));
        // Just under the row, unless it would cover OK and Cancel there: then
        // just above it; on the screen either way.
        const int under = w.Inspector->viewport()->mapToGlobal(QPoint(0, r.bottom() + 1)).y();
        const int above = w.Inspector->viewport()->mapToGlobal(QPoint(0, r.top())).y() - w.frmMask->height();
        const int buttonsTop = w.cmdOK->mapToGlobal(QPoint(0, 0)).y();
        const int place = under + w.frmMask->height() > buttonsTop ? above : under;
        const int lowest = w.frmMask->screen()->availableGeometry().height() - w.frmMask->height();
        QCOMPARE(w.frmMask->y(), qBound(0, place, lowest));
        // Every description whole, every row shown.
        QTreeWidget *list = w.frmMask->lstVars;
        // Each column must be wider than every text in it, both columns must fit in the viewport,
        // and the last row must be fully visible. Nothing may be cut off or need scrolling.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            for (int column = 0; column < 2; ++column)
                QVERIFY(list->columnWidth(column) >
                        list->fontMetrics().horizontalAdvance(list->topLevelItem(i)->text(column)));
        QVERIFY(list->viewport()->width() >= list->columnWidth(0) + list->columnWidth(1));
        const QTreeWidgetItem *last = list->topLevelItem(list->topLevelItemCount() - 1);
        QVERIFY(list->viewport()->rect().contains(list->visualItemRect(last)));
        // The popup's right edge lines up with the inspector's right edge.
        QCOMPARE(w.frmMask->x() + w.frmMask->width(),
                 w.Inspector->mapToGlobal(QPoint(w.Inspector->width(), 0)).x());
        w.frmMask->close();
    }
    auto *link = editorOf<QLineEdit>(w, u"onlineDBLink");
    // The link row's editor shows its text underlined.
    QVERIFY(link->font().underline());
    w.rowButton(row(u"BackupFormat"))->click();
    auto *first = w.frmMask->lstVars->topLevelItem(0);
    // Double-clicking a placeholder appends it to the mask after a space.
    emit w.frmMask->lstVars->itemDoubleClicked(first, 0);
    QVERIFY(editorOf<QLineEdit>(w, u"BackupFormat")->text().endsWith(u' ' + first->text(0)));
    w.frmMask->close();

    // The folder chooser, titled for the archive, a chosen folder taken.
    env.prompter.choices.push_back(QStringLiteral("/tmp/sfx"));
    w.rowButton(row(u"extractDir"))->click();
    QCOMPARE(editorOf<QLineEdit>(w, u"extractDir")->text(), QStringLiteral("/tmp/sfx"));
    QVERIFY(env.prompter.log.contains(QStringLiteral("folder: ") + sDirArch));
    w.rowButton(row(u"extractDirPS"))->click(); // cancelled: the value stays
    QCOMPARE(editorOf<QLineEdit>(w, u"extractDirPS")->text(), AppConfig.extractDirPS);

    // The read-only folders, without a trailing delimiter, opened by the shell.
    auto *rar = editorOf<QLineEdit>(w, u"RarDir");
    QVERIFY(rar->isReadOnly());
    QCOMPARE(rar->text(), QStringLiteral("/opt/rar"));
    QCOMPARE(editorOf<QLineEdit>(w, u"ProgramDir")->text(), env.programDir);
    w.rowButton(row(u"ProgramDir"))->click();
    // The shell fake's first entry shows that the program folder was opened.
    QCOMPARE(env.shell.log.value(0), QStringLiteral("open: ") + env.programDir);
    w.reject();
}

void TestPrefsWindow::mainWindowFollowsNewInstallation()
{
    UiTestEnv env({.copyInstallation = true});
    ShownSession s(env);
    TfrmMain &main = s.window;
    // Preferences are bound to Ctrl+Q.
    QCOMPARE(main.actPrefs->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));
    QVERIFY(main.activityOpen());

    // Nothing changed: the activity stays.
    QTimer::singleShot(50, [] {
        if (auto *p = qobject_cast<TfrmPrefs *>(QApplication::activeModalWidget()))
            p->cmdOK->click();
    });
    main.actPrefs->trigger();
    QVERIFY(main.activityOpen());

    // Another installation chosen: the activity of the old one goes, the
    // chooser lists the new one's routes.
    const QString other = env.dir.filePath(QStringLiteral("other"));
    // A copy of the samples is added as a second installation, at index 1.
    TempInstallation::copyTree(QStringLiteral(VELNOR_SAMPLES_DIR), other);
    AppConfig.AddMSTSPath(other);
    // Choosing index 1 and pressing Cancel still switches installations, because Cancel rebuilds
    // the list and the current entry follows the combo box.
    QTimer::singleShot(50, [] {
        if (auto *p = qobject_cast<TfrmPrefs *>(QApplication::activeModalWidget())) {
            p->installationsList()->setCurrentIndex(1);
            p->cmdCancel->click();
        }
    });
    main.actPrefs->trigger();
    QCOMPARE(AppConfig.MSTSDir, other);
    QCOMPARE(AppConfig.CurrentMSTSPath, 1);
    QVERIFY(!main.activityOpen());
    // The chooser reloads the new installation's routes in the background. The test waits up to
    // five seconds until it is idle and lists at least one route.
    QVERIFY(QTest::qWaitFor([&] { return !s.chooser()->busy() && s.chooser()->cboRoute->count() > 0; }, 5000));
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));
    // The activity opened afterwards comes from the new installation's folder.
    QVERIFY(main.elementList().first()->FileName.startsWith(other));
}

QTEST_MAIN(TestPrefsWindow)
#include "frmprefs.moc"
