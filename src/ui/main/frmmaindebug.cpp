// The main window's debug preparation (debug menu): hide what the open
// activity does not use, hide the files the user picks, and restore every
// hidden file; the report shows in the report window's text mode when
// "showreport" is set.

#include "ui/main/frmmain.h"
#include "ui/common/statusarea.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "operations/debugrename/debugrename.h"
#include "ui/common/namedaction.h"
#include "ui/managers/dirtree/frmdirtree.h"
#include "ui/managers/report/frmrep.h"

#include <QAction>
#include <QMenu>

void TfrmMain::createDebugActions()
{
    actDbg = newAction(this, "actDbg", uiicons::Format);
    actDbgMass = newAction(this, "actDbgMass", uiicons::Format);
    actRevert = newAction(this, "actRevert", uiicons::Format, QKeySequence(Qt::Key_F11));
    connect(actDbg, &QAction::triggered, this, &TfrmMain::actDbgExecute);
    connect(actDbgMass, &QAction::triggered, this, &TfrmMain::actDbgMassExecute);
    connect(actRevert, &QAction::triggered, this, &TfrmMain::actRevertExecute);
}

void TfrmMain::addDebugActions(QMenu *debugMenu)
{
    debugMenu->addAction(actDbg);
    debugMenu->addAction(actDbgMass);
    debugMenu->addSeparator();
    debugMenu->addAction(actRevert);
}

void TfrmMain::updateDebugActions()
{
    const bool idle = !m_checking && !m_walking;
    actDbg->setEnabled(idle && activityOpen());
    actDbgMass->setEnabled(idle);
    actRevert->setEnabled(idle);
}

void TfrmMain::showRenameReport(const TRenameReport &report)
{
    if (!AppConfig.showReport)
        return;
    TfrmRep window(this);
    window.setMode(TfrmRep::rmText);
    const QStringList lines = report.text(QStringLiteral("\n")).split(u'\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        window.appendLine(lines[i]);
    window.exec();
}

void TfrmMain::runRename(const std::function<TRenameReport()> &work)
{
    if (m_checking || m_walking)
        return;
    TRenameReport report;
    {
        const BusyScope busy(*this, true);
        report = work();
    }
    dbgcounter = report.renamed;
    count = report.failed;
    showRenameReport(report);
}

void TfrmMain::actDbgExecute()
{
    // Without the rolling-stock check the walker has not listed the engines.
    if (!AppConfig.checkTrainset) {
        prompter()->message(PromptIcon::Warning, sTrainsetMiss);
        return;
    }
    if (activityOpen() && openActivityOfInstallation(AppConfig.MSTSDir))
        runRename([this] { return HideUnusedFiles(AppConfig.MSTSDir, *Walker); });
}

void TfrmMain::actDbgMassExecute()
{
    if (m_checking || m_walking)
        return;
    dbgcounter = 0;
    count = 0;
    const QString msts = AppConfig.MSTSDir;
    TfrmDirTree picker(this);
    {
        const BusyScope busy(*this, true);
        picker.Data = CollectDebugFiles(msts);
    }
    m_status->ClearStatus();
    // The user marks the files to hide; on Cancel nothing is renamed.
    if (picker.exec() != QDialog::Accepted)
        return;
    runRename([&] { return RenameMarkedFiles(msts, picker.Data); });
}

void TfrmMain::actRevertExecute()
{
    runRename([] { return RestoreRenamedFiles(AppConfig.MSTSDir); });
}
