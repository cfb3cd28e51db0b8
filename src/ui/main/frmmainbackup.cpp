// The main window's backup of the open activity and its opening of the
// rolling-stock manager. The archiver runs with the window alive; closing the
// program ends it (RunAndWait gives up once the main window closes).

#include "ui/main/frmmain.h"
#include "ui/common/statusarea.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/config/registry.h"
#include "core/i18n/messages.h"
#include "core/platform/process.h"
#include "operations/backup/backuprun.h"
#include "operations/trainsets/trainsetlist.h"
#include "ui/common/namedaction.h"
#include "ui/managers/backup/frmarchask.h"
#include "ui/managers/trainsets/frmtrainset.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>

void TfrmMain::createBackupActions()
{
    actBackup = newAction(this, "actBackup", uiicons::Save, QKeySequence(Qt::Key_F2));
    actTrainset = newAction(this, "actTrainset", uiicons::OpenFolder, QKeySequence(Qt::Key_F7));
    connect(actBackup, &QAction::triggered, this, &TfrmMain::actBackupExecute);
    connect(actTrainset, &QAction::triggered, this, &TfrmMain::actTrainsetExecute);
}

void TfrmMain::updateBackupActions()
{
    // An archiver is known: RAR's folder, else 7-Zip on the path.
    actBackup->setEnabled(!m_backingUp && !m_walking && activityOpen()
                          && (!AppConfig.RarDir.isEmpty() || !sevenZipOnPath().isEmpty()));
}

void TfrmMain::actBackupExecute()
{
    if (m_backingUp || m_walking || !activityOpen() || !openActivityOfInstallation(AppConfig.MSTSDir))
        return;
    QString comment;
    {
        TfrmArchAsk dlg(this);
        dlg.setApplyToAllVisible(false);
        if (dlg.exec() != QDialog::Accepted)
            return;
        AppConfig.BackupDir = dlg.folder();
        comment = dlg.comment();
    }

    m_backingUp = true;
    updateActions();
    m_status->ShowStatus(sArchivingProc, 0);
    QString status;
    const auto done = qScopeGuard([this, &status] {
        m_backingUp = false;
        updateActions();
        m_status->ShowStatus(status, 0);
    });

    TActivityBackupRequest request;
    request.mstsDir = AppConfig.MSTSDir;
    request.route = currentRoute;
    request.actFile = currentAct;
    request.actDispName = Walker->Stat().ActDispName;
    request.elements = elementList();
    request.backupDir = AppConfig.BackupDir;
    request.comment = comment;
    const TBackupOutcome outcome = BackupRun::activity(TArchiver::find(AppConfig.RarDir), request,
                                                       AppConfig, QDateTime::currentDateTime());
    if (outcome.status == TBackupOutcome::Ok && outcome.sfxDropped)
        status = sArchNoSfx;
    // The archiver ended because the program closes: nothing to report.
    if (!ApplicationTerminating())
        ReportBackupOutcome(outcome);
}

void TfrmMain::actTrainsetExecute()
{
    TfrmTrainset dlg(this);
    dlg.exec();
}
