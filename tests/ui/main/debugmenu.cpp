// SPDX-License-Identifier: GPL-3.0-or-later
// The debug menu's mass renaming in the main window: the collected files go
// to the directory tree window, only those left marked there are hidden, the
// report shows in the report window's text mode and the counters follow;
// Cancel renames nothing.
#include "ui/main/debugcommands.h"
#include "support/uitestenv.h"

#include "core/i18n/messages.h"
#include "operations/debugrename/debugrename.h"
#include "ui/managers/dirtree/frmdirtree.h"
#include "ui/managers/report/frmrep.h"

#include <QtTest>
#include <QtWidgets>

#include <functional>

namespace {

// While `action` runs, every modal window that opens is handed to `picker`
// (the directory tree window) or, for the report, its text is kept and the
// report closed.
void runWithModals(const std::function<void()> &action, const std::function<void(TfrmDirTree &)> &picker,
                   QString *report)
{
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *tree = qobject_cast<TfrmDirTree *>(modal)) {
            if (tree->isVisible())
                picker(*tree);
        } else if (auto *rep = qobject_cast<TfrmRep *>(modal)) {
            if (rep->mode() == TfrmRep::rmText && !rep->mmRep->isHidden())
                *report = rep->mmRep->toPlainText();
            rep->reject();
        }
    });
    timer.start();
    action();
}

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

QAction *debugAction(TfrmMain &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}

} // namespace

class TestDebugMenu : public QObject
{
    Q_OBJECT

private slots:
    void massRenamingHidesOnlyTheMarkedFiles();
    void massRenamingCancelledRenamesNothing();
};

void TestDebugMenu::massRenamingHidesOnlyTheMarkedFiles()
{
    UiTestEnv env({.copyInstallation = true, .language = 2});
    ShownSession s(env);
    const QString consists = env.msts + QStringLiteral("/TRAINS/CONSISTS");
    const QStringList before = filesIn(consists);
    QVERIFY(before.size() >= 2);
    // One consist's hidden name is taken already: it is not renamed.
    QFile taken(consists + u'/' + before.first() + QStringLiteral(".abk"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    invalidatePathCache();

    QAction *act = debugAction(s.window, "actDbgMass");
    QVERIFY(act);
    QCOMPARE(act->text(), QStringLiteral("&Mass renaming of files..."));
    QVERIFY(act->isEnabled());
    int offered = 0;
    QString report;
    runWithModals(
        [&] { act->trigger(); },
        [&](TfrmDirTree &tree) {
            offered = int(tree.Data.size());
            tree.ShowCategory(0);
            tree.marks.actUnchkAll->trigger();
            tree.ShowCategory(dgConsist);
            tree.marks.actChkAll->trigger();
            tree.accept();
        },
        &report);

    QVERIFY(offered > int(before.size()));
    QCOMPARE(s.window.debugCommands()->renamed(), int(before.size()) - 1);
    QCOMPARE(s.window.debugCommands()->failed(), 1);
    // The consists are hidden, the one with a taken name stays; nothing else moved.
    QStringList expected{before.first()};
    for (const QString &name : before)
        expected << name + QStringLiteral(".abk");
    expected.sort();
    QStringList now = filesIn(consists);
    now.sort();
    QCOMPARE(now, expected);
    int hidden = 0;
    QDirIterator all(env.msts, {QStringLiteral("*.abk")}, QDir::Files, QDirIterator::Subdirectories);
    for (; all.hasNext(); all.next())
        ++hidden;
    QCOMPARE(hidden, int(before.size()));
    const QStringList lines = report.split(u'\n');
    QCOMPARE(lines.value(0), sRenReportStrSh);
    QCOMPARE(int(report.count(sRenNotRenamed)), 1);
    QCOMPARE(int(report.count(QStringLiteral(".con.abk"))), int(before.size()));
    QVERIFY(s.window.statusText(0).isEmpty());
}

void TestDebugMenu::massRenamingCancelledRenamesNothing()
{
    UiTestEnv env({.copyInstallation = true, .language = 2});
    ShownSession s(env);
    const QString consists = env.msts + QStringLiteral("/TRAINS/CONSISTS");
    const QStringList before = filesIn(consists);
    QString report;
    bool shown = false;
    runWithModals(
        [&] { debugAction(s.window, "actDbgMass")->trigger(); },
        [&](TfrmDirTree &tree) {
            shown = true;
            tree.reject();
        },
        &report);
    QVERIFY(shown);
    QCOMPARE(filesIn(consists), before);
    QCOMPARE(s.window.debugCommands()->renamed(), 0);
    QCOMPARE(s.window.debugCommands()->failed(), 0);
    QVERIFY(report.isEmpty());
}

QTEST_MAIN(TestDebugMenu)
#include "debugmenu.moc"
