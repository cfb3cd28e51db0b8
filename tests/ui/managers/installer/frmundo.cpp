// SPDX-License-Identifier: GPL-3.0-or-later
// "Undo an install...": the journal's installs with their counts and state,
// undoing one after the question, and the user's choice for a file changed
// since the install.
#include "support/uitestenv.h"

#include "core/i18n/messages.h"
#include "packages/apkwriter.h"
#include "packages/packageinstaller.h"
#include "support/packagefixtures.h"
#include "ui/managers/installer/frmundo.h"

#include <QtTest>
#include <QtWidgets>

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void undoKeepsOrRestoresChangedFilesAsChosen();
};

void TestUndo::undoKeepsOrRestoresChangedFilesAsChosen()
{
    // The sample installation is copied, so installing into it and undoing can write files.
    UiTestEnv env({.copyInstallation = true});
    TVelnorSession s(TCommandLine{{}, env.ini, false, {}, {}}, env.localizationFile());
    // Installing runs without asking first, so the prompter's answers are used only by the undo.
    AppConfig.askOnInstall = false;
    const QString consist = env.msts + QStringLiteral("/TRAINS/CONSISTS/hb_mixed.con");
    const QString created = env.msts + QStringLiteral("/TRAINS/CONSISTS/new.con");
    // The consist's bytes before the install are kept, to compare once the undo has restored the
    // file.
    QFile old(consist);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = old.readAll();
    old.close();

    TActivityPackage p;
    p.RouteID = QStringLiteral("lesnaya");
    // One entry overwrites an existing consist and the other creates a new file. After the install
    // the row shows 1 in both columns 3 and 4.
    p.Files = {apkEntry(QStringLiteral("TRAINS\\CONSISTS\\hb_mixed.con"), "replaced"),
               apkEntry(QStringLiteral("TRAINS\\CONSISTS\\new.con"), "created")};
    const QString apk = env.dir.path() + QStringLiteral("/p.apk");
    QVERIFY(SaveActivityPackage(p, apk));
    const QString journal = env.dir.path() + QStringLiteral("/installs");
    PackageInstaller installer;
    installer.workingFolder = env.msts;
    installer.journalFolder = journal;
    QVERIFY(installer.open(apk));
    QVERIFY(installer.install().ok());
    // Editing the created file after the install makes the undo find a file that has changed since
    // then.
    writeFile(created, "edited");

    TfrmUndo w(journal);
    QCOMPARE(w.lvwInstalls->topLevelItemCount(), 1);
    const QTreeWidgetItem *row = w.lvwInstalls->topLevelItem(0);
    QCOMPARE(row->text(1), QStringLiteral("p.apk"));
    QCOMPARE(row->text(3), QStringLiteral("1"));
    QCOMPARE(row->text(4), QStringLiteral("1"));
    QCOMPARE(row->text(5), sJournalStateComplete);
    QVERIFY(w.btnUndo->isEnabled());

    // Undo, and keep the changed file.
    env.prompter.messages.clear();
    // The answers are used in order. Yes answers the sUndoAsk question, and No answers the
    // question about the changed new.con, which is therefore kept.
    env.prompter.answers = {PromptAnswer::Yes, PromptAnswer::No};
    QVERIFY(w.undoRow(0));
    QCOMPARE(env.prompter.messages.front().text,
             fmt(sUndoAsk, QDir::toNativeSeparators(apk), 1, 1));
    QVERIFY(env.prompter.messages.at(1).text.contains(QStringLiteral("new.con")));
    // The result is fmt(sUndoResult, 1, 0, 1, 0). The consist gets its old bytes back, but the
    // install still counts as complete because new.con stayed.
    QCOMPARE(env.prompter.messages.back().text, fmt(sUndoResult, 1, 0, 1, 0));
    QFile restored(consist);
    QVERIFY(restored.open(QIODevice::ReadOnly));
    QCOMPARE(restored.readAll(), oldBytes);
    QVERIFY(QFile::exists(created));
    QCOMPARE(w.lvwInstalls->topLevelItem(0)->text(5), sJournalStateComplete);

    // Again, restoring it this time: the install is undone.
    env.prompter.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    QVERIFY(w.undoRow(0));
    QVERIFY(!QFile::exists(created));
    QCOMPARE(w.lvwInstalls->topLevelItem(0)->text(5), sJournalStateUndone);
    QVERIFY(!w.btnUndo->isEnabled());
}

QTEST_MAIN(TestUndo)
#include "frmundo.moc"
