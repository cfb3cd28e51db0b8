// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/backupcommands.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/config/registry.h"
#include "core/i18n/messages.h"
#include "core/platform/process.h"
#include "operations/backup/backuprun.h"
#include "operations/trainsets/trainsetlist.h"
#include "ui/common/namedaction.h"
#include "ui/common/statusarea.h"
#include "ui/main/frmmain.h"
#include "ui/managers/backup/frmarchask.h"

#include <QDir>
#include <QScopeGuard>

// Creates the backup command under the object name "actBackup", with F2 as its shortcut, and
// connects it to actBackupExecute.
TBackupCommands::TBackupCommands(TfrmMain &window) : TMainCommands(window)
{
    actBackup = newAction(this, "actBackup", uiicons::Save, QKeySequence(Qt::Key_F2));
    connect(actBackup, &QAction::triggered, this, &TBackupCommands::actBackupExecute);
}

void TBackupCommands::updateActions()
{
    // The command is offered only when no backup is already running, no walk is in progress, an
    // activity is open, and an archiver can be found: either a RAR folder is configured or 7-Zip
    // is on the path.
    actBackup->setEnabled(!m_backingUp && !m_window.walking() && m_window.activityOpen()
                          && (!AppConfig.RarDir.isEmpty() || !sevenZipOnPath().isEmpty()));
}

void TBackupCommands::actBackupExecute()
{
    // The enable rules are tested again here because the command can still be triggered after the
    // state changes. The command also stops when openActivityOfInstallation refuses the configured
    // installation folder.
    if (m_backingUp || m_window.walking() || !m_window.activityOpen()
        || !m_window.openActivityOfInstallation(AppConfig.MSTSDir))
        return;
    QString comment;
    {
        // The dialog lives only inside this block, so it is gone before the archiver runs. Its
        // apply-to-all choice is hidden because only one activity is backed up. Cancel ends the
        // command before any state changes.
        TfrmArchAsk dlg(&m_window);
        dlg.setApplyToAllVisible(false);
        if (dlg.exec() != QDialog::Accepted)
            return;
        AppConfig.BackupDir = dlg.folder();
        comment = dlg.comment();
    }

    // The flag is set and the actions are refreshed before the run starts, so actBackup is already
    // disabled while the archiver works.
    m_backingUp = true;
    m_window.updateActions();
    StatusArea *status = m_window.statusArea();
    status->ShowStatus(sArchivingProc, 0);
    QString said;
    // On every exit the guard clears the flag, refreshes the actions and empties the status. Only
    // then does it announce `said`, so the message is not wiped by ClearStatus. `said` is captured
    // by reference, so the guard sees the text set after it was made.
    const auto done = qScopeGuard([this, status, &said] {
        m_backingUp = false;
        m_window.updateActions();
        status->ClearStatus();
        if (!said.isEmpty())
            status->announce(said);
    });

    TActivityBackupRequest request;
    request.mstsDir = AppConfig.MSTSDir;
    request.route = m_window.currentRoute;
    request.actFile = m_window.currentAct;
    request.actDispName = m_window.walker()->Stat().ActDispName;
    request.elements = m_window.elementList();
    request.backupDir = AppConfig.BackupDir;
    request.comment = comment;
    const TBackupOutcome outcome = BackupRun::activity(TArchiver::find(AppConfig.RarDir), request,
                                                       AppConfig, QDateTime::currentDateTime());
    // Only a successful run produces an announcement. When the self-extracting form was dropped, a
    // dash and sArchNoSfx are added to it, for example "<archive> — <sArchNoSfx>".
    if (outcome.status == TBackupOutcome::Ok)
        said = fmt(sArchMade, QDir::toNativeSeparators(outcome.archive))
               + (outcome.sfxDropped ? QStringLiteral(" \u2014 ") + sArchNoSfx : QString());
    // The archiver ended because the program closes: nothing to report.
    if (!ApplicationTerminating())
        ReportBackupOutcome(outcome);
}
