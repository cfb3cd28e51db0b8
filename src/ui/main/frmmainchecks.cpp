// The main window's syntax and encoding checks (debug menu): choose files or
// a folder, check them with the cancel link shown, list the rows in the
// report window.

#include "ui/main/frmmain.h"
#include "ui/common/statusarea.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "operations/checks/filecheckrun.h"
#include "ui/common/namedaction.h"
#include "ui/common/windowtexts.h"
#include "ui/managers/report/frmrep.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>

void TfrmMain::createCheckActions()
{
    // The three debug commands have no shortcuts and are added to the debug menu by
    // addCheckActions.
    actSynFile = newAction(this, "actSynFile", uiicons::OpenFile);
    actSynDir = newAction(this, "actSynDir", uiicons::OpenFolder);
    actUnicodeTest = newAction(this, "actUnicodeTest", uiicons::Format);
    connect(actSynFile, &QAction::triggered, this, &TfrmMain::actSynFileExecute);
    connect(actSynDir, &QAction::triggered, this, &TfrmMain::actSynDirExecute);
    connect(actUnicodeTest, &QAction::triggered, this, &TfrmMain::actUnicodeTestExecute);
}

void TfrmMain::addCheckActions(QMenu *debugMenu)
{
    // Separators put the syntax checks and the encoding check into groups of their own.
    debugMenu->addSeparator();
    debugMenu->addAction(actSynFile);
    debugMenu->addAction(actSynDir);
    debugMenu->addSeparator();
    debugMenu->addAction(actUnicodeTest);
}

void TfrmMain::updateCheckActions()
{
    // One check at a time, and none while an activity is walked.
    const bool idle = !m_checking && !m_walking;
    actSynFile->setEnabled(idle);
    actSynDir->setEnabled(idle);
    actUnicodeTest->setEnabled(idle);
}

void TfrmMain::actSynFileExecute()
{
    const QString filter =
        windowtexts::text("TfrmMain.dlgSynFile.item0", QStringLiteral("All files")) +
        QLatin1String(" (*)");
    // The picker starts in the current installation; an empty list means the user cancelled.
    const QStringList files = prompter()->chooseOpenFiles(
        windowtexts::text("TfrmMain.dlgSynFile.text", QString()), AppConfig.MSTSDir, filter);
    if (files.isEmpty())
        return;
    runFileCheck(TFileCheckKind::fcSyntax, files);
}

void TfrmMain::actSynDirExecute()
{
    // An empty folder means the dialog was cancelled; the encoding check below uses the same
    // choice.
    const QString folder = prompter()->chooseFolder(sDirSelect, AppConfig.MSTSDir);
    if (!folder.isEmpty())
        runFileCheck(TFileCheckKind::fcSyntax, {folder});
}

void TfrmMain::actUnicodeTestExecute()
{
    const QString folder = prompter()->chooseFolder(sDirSelect, AppConfig.MSTSDir);
    if (!folder.isEmpty())
        runFileCheck(TFileCheckKind::fcEncoding, {folder});
}

void TfrmMain::runFileCheck(TFileCheckKind kind, const QStringList &paths)
{
    // Refused while a check or a walk runs, even if a trigger slips past the enable rule.
    if (m_checking || m_walking)
        return;
    // BusyScope turns interfering commands off for the whole method, including while the report is
    // open, without a wait cursor.
    const BusyScope busy(*this, false);

    m_status->cancelableBegin();
    TFileCheckResult checked;
    {
        // The guard clears the status and ends the cancelable state even if CheckPaths throws, and
        // before the report window opens.
        const auto end = qScopeGuard([this] {
            m_status->ClearStatus();
            m_status->cancelableEnd();
        });
        // The extension list from the settings is passed with the chosen paths.
        checked = CheckPaths(kind, paths, AppConfig.ExtList);
    }

    TfrmRep report(this);
    report.setRoots(checked.roots);
    // The rows are moved into the report. The mode follows the kind: fcEncoding shows the encoding
    // layout, anything else the syntax one.
    report.setRows(std::move(checked.rows));
    report.setMode(kind == TFileCheckKind::fcEncoding ? TfrmRep::rmEncoding : TfrmRep::rmSyntax);
    report.exec();
    m_status->ClearStatus();
}
