// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's backup of the open activity: the archive-parameters
// dialog, the archiver's arguments, working folder and comment file, its
// failure said, and the archiver ended when the program closes. The
// rolling-stock manager opens from the utilities.
#include "ui/main/backupcommands.h"
#include "support/uisteps.h"
#include "support/uitestenv.h"

#include "operations/backup/standinarchiver.h"

#include "core/i18n/messages.h"
#include "core/platform/process.h"
#include "ui/managers/backup/frmarchask.h"
#include "ui/managers/trainsets/frmtrainset.h"

#include <QElapsedTimer>
#include <QtTest>
#include <QtWidgets>

class TestMainBackup : public QObject
{
    Q_OBJECT

private slots:
    void backupRunsTheArchiverAndSaysItsFailure();
    void closingTheProgramEndsTheArchiver();
    void rollingStockManagerOpens();
};

namespace {

// Answers the archive-parameters dialog while `action` runs; returns whether
// it was shown with "apply to all" hidden.
bool answeringDialog(const QString &folder, const QString &comment, const std::function<void()> &action)
{
    // Both flags stay false if no archive-parameters dialog became the active modal widget while
    // `action` ran.
    bool shown = false;
    bool applyHidden = false;
    // Triggering the backup blocks in the dialog's own event loop, so the answer has to come from
    // a timer that fires inside that loop every 20 ms.
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<TfrmArchAsk *>(QApplication::activeModalWidget())) {
            shown = true;
            applyHidden = d->chkAll->isHidden();
            d->cboDirs->setEditText(folder);
            d->txtCom->setPlainText(comment);
            d->cmdOK->click();
        }
    });
    timer.start();
    action();
    return shown && applyHidden;
}

} // namespace

void TestMainBackup::backupRunsTheArchiverAndSaysItsFailure()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    // Records each run's working folder and arguments, and the comment file's contents.
    StandInArchiver rar(QStringLiteral("rar"));
    AppConfig.RarDir = rar.dir();
    AppConfig.BackupDirDeep = 3;
    // With a depth of 3 and this name format, the archive is expected at
    // <target>/LESNAYA/les_complete/les_complete.rar.
    AppConfig.BackupFormat = QStringLiteral("%actfn%");
    AppConfig.extractDir.clear();
    w.updateActions();
    QVERIFY(!w.backup()->actBackup->isEnabled()); // no activity open
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));
    env.prompter.messages.clear(); // what the chooser said about other activities
    // Kept so the test can see the check's result come back after the done message.
    const QString checkResult = w.statusText(0);
    w.updateActions();
    QVERIFY(w.backup()->actBackup->isEnabled());

    QTemporaryDir target;
    QVERIFY(answeringDialog(target.path() + u'/', QStringLiteral("Night run"),
                            [&] { w.backup()->actBackup->trigger(); }));
    const QList<QStringList> calls = rar.calls();
    QCOMPARE(calls.size(), 1);
    const QStringList &run = calls.first();
    // Entry 0 is the working folder, the installation root, so the relative activity path below
    // resolves there; an argument found later has an index above 0.
    QCOMPARE(run.first(), QStringLiteral("cwd=") + env.msts);
    QVERIFY(run.contains(QStringLiteral("arg=-z") + env.programDir + QStringLiteral("/comment.tmp")));
    const QString archive = target.path() + QStringLiteral("/LESNAYA/les_complete/les_complete.rar");
    const int at = int(run.indexOf(QStringLiteral("arg=") + archive));
    QVERIFY(at > 0);
    // The activity's relative path follows directly after the archive's name.
    QCOMPARE(run.at(at + 1), QStringLiteral("arg=ROUTES/LESNAYA/ACTIVITIES/les_complete.act"));
    // The comment file uses CRLF line ends and wraps the typed text in braces.
    QCOMPARE(rar.comment(), QByteArray("Text\r\n{\r\nNight run\r\n}\r\n"));
    QVERIFY(!QFile::exists(env.programDir + QStringLiteral("/comment.tmp")));
    QVERIFY(QFile::exists(archive));
    // Done is said, and then the check's result shows again.
    QCOMPARE(w.statusText(0), fmt(sArchMade, QDir::toNativeSeparators(archive)));
    // The done message is temporary; the check's result must return within 15 s.
    QTRY_COMPARE_WITH_TIMEOUT(w.statusText(0), checkResult, 15000);
    QVERIFY(env.prompter.messages.empty());
    QVERIFY(w.backup()->actBackup->isEnabled());
    // The folder was typed with a trailing slash, but it is remembered without one.
    QCOMPARE(AppConfig.BackupLastDir(), target.path());

    // The archiver's error is said, with the archive it was making.
    rar.failWith(2);
    // The folder has no trailing slash this time, yet the error names the same archive path.
    QVERIFY(answeringDialog(target.path(), QString(), [&] { w.backup()->actBackup->trigger(); }));
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Error),
             QStringList{fmt(sArchFailed, QDir::toNativeSeparators(archive))});
}

void TestMainBackup::closingTheProgramEndsTheArchiver()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QTemporaryDir bin;
    QFile script(bin.filePath(QStringLiteral("rar")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // `exec` replaces the shell with `sleep`, so ending the started process ends the 30 s wait
    // itself.
    script.write("#!/bin/sh\nexec sleep 30\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AppConfig.RarDir = bin.path();
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));
    env.prompter.messages.clear(); // what the chooser said about other activities

    bool disabledWhileRunning = false;
    bool statusWhileRunning = false;
    QTimer closer;
    closer.setSingleShot(true);
    // Fires 500 ms after the trigger, while the archiver is still running: it records the action's
    // state and the status text, then closes the window.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        w.updateActions();
        disabledWhileRunning = !w.backup()->actBackup->isEnabled();
        statusWhileRunning = w.statusText(0) == sArchivingProc;
        w.close();
    });
    QTemporaryDir target;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(answeringDialog(target.path(), QString(), [&] {
        closer.start(500);
        w.backup()->actBackup->trigger();
    }));
    const qint64 took = clock.elapsed();
    SetApplicationTerminating(false);
    QVERIFY(disabledWhileRunning);
    QVERIFY(statusWhileRunning);
    // Well under the script's 30 s, so the close ended the archiver instead of waiting for it.
    QVERIFY2(took < 10000, qPrintable(QString::number(took)));
    QVERIFY2(env.prompter.messages.empty(), // ended by closing: no error box
             qPrintable(env.prompter.log.join(u'|')));
}

void TestMainBackup::rollingStockManagerOpens()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QCOMPARE(w.actTrainset->shortcut(), QKeySequence(Qt::Key_F7));
    bool seen = false;
    // The dialog runs modally, so this check runs inside its event loop; if no trainset window is
    // active at 200 ms, `seen` stays false.
    QTimer::singleShot(200, [&] {
        if (auto *d = qobject_cast<TfrmTrainset *>(QApplication::activeModalWidget())) {
            seen = QTest::qWaitFor([d] { return d->grid()->model()->rowCount() > 0; }, 5000);
            d->close();
        }
    });
    w.actTrainset->trigger();
    QVERIFY(seen);
}

QTEST_MAIN(TestMainBackup)
#include "backup.moc"
