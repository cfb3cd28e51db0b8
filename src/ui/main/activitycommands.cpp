// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/activitycommands.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/config/dialogfolders.h"
#include "core/i18n/messages.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/prompter.h"
#include "operations/deletion/activitydeletion.h"
#include "packages/apkwriter.h"
#include "packages/packagemaker.h"
#include "ui/common/namedaction.h"
#include "ui/common/statusarea.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowtexts.h"
#include "ui/main/frmmain.h"
#include "ui/managers/chooser/frmact.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

// The object names become the translation keys of the actions. Ctrl+Delete deletes the activity;
// packing has no shortcut.
TActivityCommands::TActivityCommands(TfrmMain &window) : TMainCommands(window)
{
    actDelAct = newAction(this, "actDelAct", uiicons::DeleteActivity,
                          QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actMakeAPK = newAction(this, "actMakeAPK", uiicons::Package);
    connect(actDelAct, &QAction::triggered, this, &TActivityCommands::actDelActExecute);
    connect(actMakeAPK, &QAction::triggered, this, &TActivityCommands::actMakeAPKExecute);
}

// The same rule decides the enabled state and is checked again when each command starts, because
// the enabled state is only as fresh as the last updateActions call.
bool TActivityCommands::mayRun() const
{
    return m_window.activityOpen() && !m_window.walking() && !m_window.busy();
}

void TActivityCommands::updateActions()
{
    actDelAct->setEnabled(mayRun());
    actMakeAPK->setEnabled(mayRun());
}

void TActivityCommands::actDelActExecute()
{
    if (!mayRun())
        return;
    const QString msts = m_window.walker()->mstsDir();
    const QString activity = m_window.openActivityFile();
    // Stops without a message when no activity file is known or the open activity fails the
    // installation check for msts.
    if (activity.isEmpty() || !m_window.openActivityOfInstallation(msts))
        return;

    const TfrmMain::BusyScope busy(m_window, false);

    // Every other activity is read to find the files it shares with this one.
    TActDelPlan plan;
    try {
        // The WaitCursor lives inside the try, so its destructor runs during unwinding and the
        // normal cursor is back before the error message appears.
        const WaitCursor wait;
        plan = PlanActivityDeletion(msts, m_window.currentRoute, activity, m_window.elementList(),
                                    AppConfig.leaveCon);
    } catch (const EConvertError &e) {
        // Without it shared files cannot be told apart: nothing is deleted.
        prompter()->message(PromptIcon::Error, e.message());
        return;
    }

    TActDelOptions options;
    options.ask = AppConfig.askOnDel;
    options.toTrash = AppConfig.delToRec;
    options.saves = SavesChoice::Ask; // without questions the saves go too
    options.tell = false;
    // A cancelled run leaves the activity open and the chooser untouched.
    const TActDelResult result = RunActivityDeletion(msts, plan, options);
    if (result.cancelled)
        return;

    // The activity is closed before the chooser re-reads, so the list no longer refers to the
    // deleted activity.
    m_window.ClearActivity();
    // The chooser may not exist. A hidden chooser is not re-read here.
    if (TfrmAct *chooser = m_window.chooser(); chooser && chooser->isVisible())
        chooser->ReadActivities();
    TellActivityDeletionOutcome(result);
}

void TActivityCommands::actMakeAPKExecute()
{
    if (!mayRun())
        return;
    // In row order: the package lists its files as the file list shows them.
    const QList<TElementInfo *> elements = m_window.elementList();
    const QString msts = m_window.walker()->mstsDir();
    const TActStat &stat = m_window.walker()->Stat();
    if (!m_window.openActivityOfInstallation(msts))
        return;
    // Any failed check ends the command with a warning before a file name is asked for.
    const TAPKMakeResult checked = CheckActivityForPackage(msts, m_window.currentRoute, stat, elements);
    if (!checked.ok()) {
        prompter()->message(PromptIcon::Warning, checked.messageText());
        return;
    }

    // A Qt filter string of the form "Name (*.apk);;Name (*)". Each name falls back to English
    // when the language has no text.
    const QString filter =
        windowtexts::text("TfrmMain.dlgSave.item0", QStringLiteral("apk packages")) +
        QStringLiteral(" (*.apk);;") +
        windowtexts::text("TfrmMain.dlgSave.item1", QStringLiteral("All files")) + QStringLiteral(" (*)");
    QString fileName = prompter()->chooseSaveFile(
        windowtexts::text("TfrmMain.dlgSave.text", QString()),
        DialogFolders::start(DialogFolders::packages()), filter);
    if (fileName.isEmpty())
        return;
    // The folder is remembered as soon as a name is chosen, even if packing fails later.
    DialogFolders::remember(DialogFolders::packages(), fileName);
    // ".apk" is added only when the name has no suffix at all, so "pack.zip" is kept as it is.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".apk");

    const TfrmMain::BusyScope busy(m_window, false);
    StatusArea *status = m_window.statusArea();
    // The guard clears the status on every way out, including an exception from building or
    // saving.
    auto done = qScopeGuard([status] { status->ClearStatus(); });
    status->ShowStatus(sAPKReadingTDB, 0);
    TActivityPackage package;
    // Reads the track database's serial, then every file into memory.
    const TAPKMakeResult made = BuildActivityPackage(msts, m_window.currentRoute, stat, elements, &package);
    if (!made.ok()) {
        status->ClearStatus();
        // An unreadable file is an error. Any other build failure is shown as a warning.
        prompter()->message(made.status == APKMakeStatus::Unreadable ? PromptIcon::Error
                                                                     : PromptIcon::Warning,
                            made.messageText());
        return;
    }
    status->ShowStatus(sAPKPacking, 0);
    QString error;
    // On failure, error holds the reason, which is shown with the file name in native separators.
    if (!SaveActivityPackage(package, fileName, &error)) {
        status->ClearStatus();
        prompter()->message(PromptIcon::Error,
                            fmt(sSIMISACannotOpen, QDir::toNativeSeparators(fileName), error));
        return;
    }
    // The guard is dismissed so that the announcement made next is not cleared when the function
    // returns.
    done.dismiss();
    status->ClearStatus();
    status->announce(fmt(sAPKSaved, QDir::toNativeSeparators(fileName)));
}
