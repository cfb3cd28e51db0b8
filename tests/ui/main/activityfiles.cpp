// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands that pack and delete the open activity: what
// stops packing before the save dialog, the package written in row order,
// deletion keeping a file another activity uses, the saved-games question
// naming the other activity its pattern takes, and the closing message
// listing what could not be deleted after the activity was closed.
#include "support/uisteps.h"
#include "support/uitestenv.h"

#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "packages/apkreader.h"
#include "ui/main/frmmain.h"
#include "ui/main/activitycommands.h"
#include "ui/main/backupcommands.h"
#include "ui/managers/chooser/frmact.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QtTest>

namespace {

// Records whether the activity was still open when each message was shown.
class WatchingPrompter : public ScriptedPrompter
{
public:
    const TfrmMain *window = nullptr;
    QList<bool> openAtMessage;
    void message(PromptIcon icon, const QString &text) override
    {
        openAtMessage.append(window && window->activityOpen());
        ScriptedPrompter::message(icon, text);
    }
};

// Deletes for real, except the files named in `refuse`.
class RefusingShell : public ScriptedShell
{
public:
    QStringList refuse;
    ShellResult deleteFiles(const QStringList &paths, bool toTrash,
                            const ShellOptions &options) override
    {
        QStringList rest;
        ShellResult refused;
        for (const QString &p : paths) {
            if (refuse.contains(QFileInfo(p).fileName()))
                refused.failed << p + QStringLiteral(": in use");
            else
                rest << p;
        }
        ShellResult done = ScriptedShell::deleteFiles(rest, toTrash, options);
        done.failed = refused.failed + done.failed;
        return done;
    }
};

QStringList activitiesShown(TfrmAct *chooser)
{
    QStringList names;
    for (const TActData *a : chooser->shownActivities())
        names << a->FileName;
    return names;
}

} // namespace

class TestActivityFiles : public QObject
{
    Q_OBJECT

private slots:
    void packingStopsBeforeTheDialog_data();
    void packingStopsBeforeTheDialog();
    void packageFollowsTheRows();
    void deletionKeepsASharedFile();
    void closingMessageListsWhatStayed();
    void activityOutsideTheInstallationIsRefused();
};

void TestActivityFiles::packingStopsBeforeTheDialog_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("removed"); // below the installation, before the check
    QTest::newRow("no track database") << "Harbour Branch" << "hb_evening_stopper.act"
                                       << "ROUTES/Harbour Branch/harbour.tdb";
    QTest::newRow("missing consist") << "LESNAYA" << "les_complete.act"
                                     << "TRAINS/CONSISTS/les_pass_vl80.con";
}

void TestActivityFiles::packingStopsBeforeTheDialog()
{
    QFETCH(QString, route);
    QFETCH(QString, file);
    QFETCH(QString, removed);
    UiTestEnv env({.copyInstallation = true});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(QFile::remove(env.msts + u'/' + removed));
    invalidatePathCache();
    QVERIFY(checkThroughChooser(s, route, file));
    env.prompter.choices = {env.dir.filePath(QStringLiteral("never.apk"))};
    w.updateActions();
    QVERIFY(w.activityCommands()->actMakeAPK->isEnabled());

    QString expected;
    if (removed.endsWith(QStringLiteral(".tdb"))) {
        expected = fmt(sTDBNotFoundLong, QDir::toNativeSeparators(env.msts + QStringLiteral("/ROUTES/") + route + u'/'));
    } else {
        // The first missing file of a packaged kind is the removed one.
        for (const TElementInfo *el : w.elementList()) {
            if (isActivityOwnFile(*el) && !el->Exists) {
                QCOMPARE(QFileInfo(el->FileName).fileName().toLower(), QFileInfo(removed).fileName());
                expected = fmt(sAPKNeedFile, QDir::toNativeSeparators(el->FileName));
                break;
            }
        }
        QVERIFY(!expected.isEmpty());
    }
    w.activityCommands()->actMakeAPK->trigger();
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Warning), QStringList{expected});
    QVERIFY(env.prompter.log.filter(QStringLiteral("file:")).isEmpty()); // no dialog
    QVERIFY(!QFile::exists(env.dir.filePath(QStringLiteral("never.apk"))));
    QVERIFY(w.activityOpen());
}

void TestActivityFiles::packageFollowsTheRows()
{
    UiTestEnv env({});
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));
    w.headerClicked(1); // by name, descending: the rows and the element list change order

    // An older file of that name is replaced; the extension is added.
    const QString target = env.dir.filePath(QStringLiteral("les.apk"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    env.prompter.messages.clear(); // the chooser's report of the broken sample activity
    env.prompter.log.clear();
    env.prompter.choices = {env.dir.filePath(QStringLiteral("les"))};
    w.activityCommands()->actMakeAPK->trigger();
    QCOMPARE(env.prompter.log.filter(QStringLiteral("file:")).size(), 1);
    QVERIFY2(env.prompter.messages.empty(), qPrintable(env.prompter.log.join(u'\n')));
    // Done is said where the check's result stood.
    QCOMPARE(w.statusText(0), fmt(sAPKSaved, QDir::toNativeSeparators(target)));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    TActivityPackage package;
    QVERIFY(LoadActivityPackage(target, &package).ok());
    QCOMPARE(package.RouteDir, QStringLiteral("LESNAYA"));
    QCOMPARE(package.RouteID, w.walker()->Stat().RouteID);
    QStringList want, got;
    for (const TElementInfo *el : w.elementList()) {
        if (isActivityOwnFile(*el))
            want << QDir(env.msts).relativeFilePath(el->FileName).replace(u'/', u'\\');
    }
    for (const TAPKElem &e : std::as_const(package.Files))
        got << e.FileRelName;
    QCOMPARE(got, want);
    QVERIFY(got.size() > 4);
    QVERIFY(got.first() != QStringLiteral("ROUTES\\LESNAYA\\ACTIVITIES\\les_complete.act")); // sorted first
}

void TestActivityFiles::deletionKeepsASharedFile()
{
    UiTestEnv env({.copyInstallation = true});
    WatchingPrompter prompter;
    const PrompterScope scope(&prompter);
    env.shell.performFileOperations = true;
    ShownSession s(env);
    TfrmMain &w = s.window;
    prompter.window = &w;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_shunting.act")));
    const QString act = env.activity(QStringLiteral("LESNAYA"), QStringLiteral("les_shunting.act"));
    const QString shared = env.msts + QStringLiteral("/TRAINS/CONSISTS/les_freight_2te10.con");
    const QString own = env.msts + QStringLiteral("/TRAINS/CONSISTS/les_shunt_su.con");
    const QString save = env.msts + QStringLiteral("/SAVES/LESNAYA/les_shunting_15042011_101500.sav");
    w.updateActions();
    QVERIFY(w.activityCommands()->actDelAct->isEnabled());
    QCOMPARE(w.activityCommands()->actDelAct->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    prompter.messages.clear(); // the chooser's report of the broken sample activity
    prompter.log.clear();
    // No to the first question: nothing goes, the activity stays open.
    prompter.answers = {PromptAnswer::No};
    w.activityCommands()->actDelAct->trigger();
    QVERIFY(QFile::exists(act));
    QVERIFY(w.activityOpen());
    // (the settings send deleted files to the trash by default)
    QCOMPARE(prompter.log.filter(QStringLiteral("question:")),
             QStringList{QStringLiteral("question: ") + fmt(sActDelAsk, sActDelToRec, QStringLiteral("les_shunting.act"))});
    QVERIFY(prompter.messagesOf(PromptIcon::Information).isEmpty());
    // Only the planning's one note on the sample activity that does not parse.
    const QStringList warnings = prompter.messagesOf(PromptIcon::Warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().startsWith(fmt(sActDelSkipped, QString())));
    QVERIFY(warnings.first().contains(QStringLiteral("hb_broken.act")));

    // Yes; No keeps the shared consist (named with the activity using it);
    // No keeps the saved games.
    prompter.log.clear();
    prompter.answers = {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::No};
    w.activityCommands()->actDelAct->trigger();
    const QStringList questions = prompter.log.filter(QStringLiteral("question:"));
    QCOMPARE(questions.size(), 3);
    QVERIFY(questions.at(1).contains(QDir::toNativeSeparators(shared)));
    QVERIFY(questions.at(1).contains(QStringLiteral("les_complete.act")));
    QVERIFY(!QFile::exists(act));
    QVERIFY(!QFile::exists(own));
    QVERIFY(QFile::exists(shared));
    QVERIFY(QFile::exists(save));

    // Closed, the chooser re-read, then "complete" with nothing open.
    QVERIFY(!w.activityOpen());
    w.updateActions();
    QVERIFY(!w.activityCommands()->actDelAct->isEnabled());
    QVERIFY(!w.activityCommands()->actMakeAPK->isEnabled());
    QVERIFY(!activitiesShown(s.chooser()).contains(QStringLiteral("les_shunting.act")));
    QVERIFY(activitiesShown(s.chooser()).contains(QStringLiteral("les_complete.act")));
    QCOMPARE(prompter.messagesOf(PromptIcon::Information), QStringList{sActDelComplete});
    QCOMPARE(prompter.openAtMessage.last(), false);
}

void TestActivityFiles::closingMessageListsWhatStayed()
{
    UiTestEnv env({.copyInstallation = true});
    RefusingShell sh;
    sh.refuse = {QStringLiteral("les_complete_12032011_073015.sav")};
    setShell(&sh);
    const auto restore = qScopeGuard([&env] { setShell(&env.shell); });
    // Another activity whose first 12 characters are the same.
    QVERIFY(QFile::copy(env.activity(QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")),
                        env.activity(QStringLiteral("LESNAYA"), QStringLiteral("les_complete_2.act"))));
    invalidatePathCache();
    ShownSession s(env);
    TfrmMain &w = s.window;
    QVERIFY(checkThroughChooser(s, QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")));

    // Yes; Yes to the shared files too; Yes to the saved games.
    env.prompter.answers = {PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes};
    w.activityCommands()->actDelAct->trigger();
    const QStringList questions = env.prompter.log.filter(QStringLiteral("question:"));
    QVERIFY(!questions.isEmpty());
    QVERIFY2(questions.last().contains(fmt(sActDelSavesOthers, QStringLiteral("les_complete_2.act"))),
             qPrintable(questions.last()));

    const QString refused = env.msts + QStringLiteral("/SAVES/LESNAYA/les_complete_12032011_073015.sav");
    QVERIFY(QFile::exists(refused));
    QVERIFY(!QFile::exists(env.msts + QStringLiteral("/SAVES/LESNAYA/les_complete_02042011_071102.sav")));
    QVERIFY(!QFile::exists(env.activity(QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act"))));
    QVERIFY(QFile::exists(env.activity(QStringLiteral("LESNAYA"), QStringLiteral("les_complete_2.act"))));
    QVERIFY(!w.activityOpen());
    QVERIFY(env.prompter.messagesOf(PromptIcon::Information).isEmpty());
    // After the planning's note on the sample activity that does not parse.
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Warning).size(), 2);
    QCOMPARE(env.prompter.messagesOf(PromptIcon::Warning).last(),
             fmt(sActDelFailed, refused + QStringLiteral(": in use")));
}


// An activity opened from outside the installation is shown, but debug
// preparation, deletion, packing and backup refuse it before anything else.
void TestActivityFiles::activityOutsideTheInstallationIsRefused()
{
    UiTestEnv env({.copyInstallation = true});
    env.shell.performFileOperations = true;
    ShownSession s(env);
    TfrmMain &w = s.window;
    const QString outside = env.dir.filePath(QStringLiteral("elsewhere/x.act"));
    QVERIFY(QDir().mkpath(QFileInfo(outside).path()));
    QVERIFY(QFile::copy(env.activity(QStringLiteral("LESNAYA"), QStringLiteral("les_complete.act")), outside));
    TActData act;
    act.FullFileName = outside;
    act.FileName = QStringLiteral("x.act");
    act.Route = RouteNameOfPath(outside);
    w.ControlAct(act);
    QVERIFY(w.activityOpen());
    w.updateActions();

    env.prompter.messages.clear();
    env.prompter.log.clear();
    env.prompter.answers = {PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes};
    env.prompter.choices = {env.dir.filePath(QStringLiteral("never.apk"))};
    QAction *dbg = w.findChild<QAction *>(QStringLiteral("actDbg"));
    QVERIFY(dbg && dbg->isEnabled());
    dbg->trigger();
    QVERIFY(w.activityCommands()->actDelAct->isEnabled());
    w.activityCommands()->actDelAct->trigger();
    QVERIFY(w.activityCommands()->actMakeAPK->isEnabled());
    w.activityCommands()->actMakeAPK->trigger();
    w.backup()->actBackupExecute(); // enabled only with an archiver; the refusal comes first

    const QStringList errors = env.prompter.messagesOf(PromptIcon::Error);
    QCOMPARE(errors.size(), 4);
    for (const QString &e : errors) {
        QVERIFY2(e.contains(QDir::toNativeSeparators(outside)), qPrintable(e));
        QVERIFY(e.contains(QStringLiteral("ROUTES/<")));
    }
    QVERIFY(env.prompter.log.filter(QStringLiteral("question:")).isEmpty());
    QVERIFY(env.shell.log.isEmpty());
    QVERIFY(QFile::exists(outside));
    QVERIFY(!QFile::exists(env.dir.filePath(QStringLiteral("never.apk"))));
    QDirIterator renamed(env.msts, {QStringLiteral("*.abk")}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(!renamed.hasNext());
}

QTEST_MAIN(TestActivityFiles)
#include "activityfiles.moc"
