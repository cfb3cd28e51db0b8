// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of "which activities use what": no two of its
// commands share a shortcut, the health window opens from the Utilities menu
// and checks an activity in the main window, and the file list's command lists
// the activities using the focused file.
#include "support/uisteps.h"
#include "support/uitestenv.h"

#include "core/i18n/tsimodule.h"
#include "ui/common/prefixsearchview.h"
#include "ui/main/activityview.h"
#include "ui/main/usagecommands.h"
#include "ui/managers/usage/frmhealth.h"
#include "ui/managers/usage/frmusers.h"

#include <QtTest>
#include <QtWidgets>

// Each slot builds its own UiTestEnv and ShownSession, so no window, settings or session state
// carries from one test into the next.
class TestMainUsage : public QObject
{
    Q_OBJECT

private slots:
    void shortcutsDoNotClash();
    void healthWindowChecksInTheMainWindow();
    void fileListListsTheActivitiesUsingAFile();
};

void TestMainUsage::shortcutsDoNotClash()
{
    UiTestEnv env({});
    ShownSession s(env);
    // Maps each key sequence to the object name of the last action found with it; a key counts as
    // a clash only when it was seen before under a different object name.
    QHash<QKeySequence, QString> owner;
    QStringList clashes;
    for (const QAction *a : s.window.findChildren<QAction *>()) {
        for (const QKeySequence &key : a->shortcuts()) {
            const QString name = owner.value(key);
            // An empty name means the key has not been seen yet, so the first holder of any key is
            // never reported.
            if (!name.isEmpty() && name != a->objectName())
                clashes << key.toString() + QStringLiteral(": ") + name + QStringLiteral(", ") + a->objectName();
            owner.insert(key, a->objectName());
        }
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
    // The health command must be a direct action of the menu named mnuUtils.
    QVERIFY(s.window.menuBar()->findChild<QMenu *>(QStringLiteral("mnuUtils"))->actions().contains(
        s.window.usage()->actHealth));
}

void TestMainUsage::healthWindowChecksInTheMainWindow()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    w.usage()->actHealth->trigger();
    TfrmHealth *health = w.usage()->health();
    QVERIFY(health && health->isVisible());
    // The grid is searched only once the window has stopped filling and shows activities, so the
    // row lookup does not run on a half-filled model; the wait is up to 20 seconds.
    QVERIFY(QTest::qWaitFor([health] { return !health->filling() && !health->shownActivities().isEmpty(); },
                            20000));
    QAbstractItemModel *model = health->grid()->model();
    int row = -1;
    // Keeps the last matching row; row stays -1 when no row names les_complete.act.
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, TfrmHealth::hcActivity).data().toString() == QLatin1String("les_complete.act"))
            row = r;
    QVERIFY(row >= 0);
    health->grid()->setCurrentIndex(model->index(row, TfrmHealth::hcActivity));
    // The signal is emitted directly instead of clicking, so the row need not be on screen; the
    // current index was set to the same cell first so the two agree.
    emit health->grid()->doubleClicked(model->index(row, TfrmHealth::hcActivity));
    QVERIFY(w.activityOpen());
    QCOMPARE(w.currentAct, QStringLiteral("les_complete.act"));
    health->close();
    // After closing, the usage side must drop its pointer to the window; this waits with the
    // default timeout.
    QVERIFY(QTest::qWaitFor([&w] { return !w.usage()->health(); }));
}

void TestMainUsage::fileListListsTheActivitiesUsingAFile()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));
    int row = -1;
    for (int r = 0; r < w.listModel()->rowCount(); ++r)
        if (w.elementList().at(r)->FileName.endsWith(QLatin1String("/les_freight_1.srv")))
            row = r;
    QVERIFY(row >= 0);
    focusRow(w, row);
    // Action states are recomputed after the focus moves, before the file-users command's state is
    // checked.
    w.updateActions();
    QVERIFY(w.usage()->actFileUsers->isEnabled());
    QStringList listed;
    // The command opens a modal list that blocks trigger; this queued call runs inside that modal
    // loop, copies its activities and accepts it so trigger can return.
    QTimer::singleShot(0, [&listed] {
        // No list within the time leaves `listed` empty, which the test reports.
        (void)QTest::qWaitFor([] { return qobject_cast<TfrmUsers *>(QApplication::activeModalWidget()); }, 20000);
        if (auto *d = qobject_cast<TfrmUsers *>(QApplication::activeModalWidget())) {
            listed = d->activities();
            d->accept();
        }
    });
    w.usage()->actFileUsers->trigger();
    // The service is the traffic of two activities.
    QCOMPARE(listed.size(), 2);
    QVERIFY(listed.at(0).endsWith(QLatin1String("les_complete.act")));
    QVERIFY(listed.at(1).endsWith(QLatin1String("les_shunting.act")));
}

QTEST_MAIN(TestMainUsage)
#include "usage.moc"
