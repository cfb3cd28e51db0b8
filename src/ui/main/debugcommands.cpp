// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/debugcommands.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "operations/debugrename/debugrename.h"
#include "ui/common/namedaction.h"
#include "ui/common/statusarea.h"
#include "ui/main/frmmain.h"
#include "ui/managers/dirtree/frmdirtree.h"
#include "ui/managers/report/frmrep.h"


// Creates three actions that all use the Format icon; only actRevert has a shortcut (F11). Revert
// sends RestoreRenamedFiles on the installation folder through run, like the other two commands.
TDebugCommands::TDebugCommands(TfrmMain &window) : TMainCommands(window)
{
    actDbg = newAction(this, "actDbg", uiicons::Format);
    actDbgMass = newAction(this, "actDbgMass", uiicons::Format);
    actRevert = newAction(this, "actRevert", uiicons::Format, QKeySequence(Qt::Key_F11));
    connect(actDbg, &QAction::triggered, this, &TDebugCommands::actDbgExecute);
    connect(actDbgMass, &QAction::triggered, this, &TDebugCommands::actDbgMassExecute);
    connect(actRevert, &QAction::triggered, this,
            [this] { run([] { return RestoreRenamedFiles(AppConfig.MSTSDir); }); });
}

void TDebugCommands::updateActions()
{
    // All three commands need the window to be neither busy nor walking. Hiding the unused files
    // of the activity also needs an activity to be open.
    const bool idle = !m_window.busy() && !m_window.walking();
    actDbg->setEnabled(idle && m_window.activityOpen());
    actDbgMass->setEnabled(idle);
    actRevert->setEnabled(idle);
}

// Nothing is shown when report display is turned off in the settings. The text ends with a
// newline, so the last piece after split is dropped: "a\nb\n" gives ["a","b",""], and only "a" and
// "b" are appended.
void TDebugCommands::showReport(const TRenameReport &report)
{
    if (!AppConfig.showReport)
        return;
    TfrmRep window(&m_window);
    window.setMode(TfrmRep::rmText);
    const QStringList lines = report.text(QStringLiteral("\n")).split(u'\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        window.appendLine(lines[i]);
    window.exec();
}

// Runs the work while the window is marked busy. The BusyScope ends with the inner block, so the
// busy state is over before the report opens. The renamed and failed counts are kept in m_renamed
// and m_failed.
void TDebugCommands::run(const std::function<TRenameReport()> &work)
{
    if (m_window.busy() || m_window.walking())
        return;
    TRenameReport report;
    {
        const TfrmMain::BusyScope busy(m_window, true);
        report = work();
    }
    m_renamed = report.renamed;
    m_failed = report.failed;
    showReport(report);
}

void TDebugCommands::actDbgExecute()
{
    // Without the rolling-stock check the walker has not listed the engines.
    if (!AppConfig.checkTrainset) {
        prompter()->message(PromptIcon::Warning, sTrainsetMiss);
        return;
    }
    // Goes ahead only with an open activity that openActivityOfInstallation accepts for the
    // configured folder.
    if (m_window.activityOpen() && m_window.openActivityOfInstallation(AppConfig.MSTSDir))
        run([this] { return HideUnusedFiles(AppConfig.MSTSDir, *m_window.walker()); });
}

void TDebugCommands::actDbgMassExecute()
{
    // Resets the counts and collects the candidate files while the window is busy. The status is
    // cleared before the picker opens.
    if (m_window.busy() || m_window.walking())
        return;
    m_renamed = 0;
    m_failed = 0;
    const QString msts = AppConfig.MSTSDir;
    TfrmDirTree picker(&m_window);
    {
        const TfrmMain::BusyScope busy(m_window, true);
        picker.Data = CollectDebugFiles(msts);
    }
    m_window.statusArea()->ClearStatus();
    // The user marks the files to hide; on Cancel nothing is renamed.
    if (picker.exec() != QDialog::Accepted)
        return;
    // The lambda holds references to `msts` and `picker`. This works because run calls it before
    // this method returns.
    run([&] { return RenameMarkedFiles(msts, picker.Data); });
}
