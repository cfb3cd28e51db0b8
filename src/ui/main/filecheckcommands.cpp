// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/filecheckcommands.h"

#include "core/config/appconfigurator.h"
#include "core/config/dialogfolders.h"
#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "operations/checks/filecheckrun.h"
#include "ui/common/namedaction.h"
#include "ui/common/statusarea.h"
#include "ui/common/windowtexts.h"
#include "ui/main/frmmain.h"
#include "ui/managers/report/frmrep.h"

#include <QScopeGuard>

// Wires the three debug-menu checks to their actions and runs each one modally. The single-file
// syntax check and the two folder checks first ask for their paths through the prompter and
// remember the chosen location for the next dialog. They then hand the paths to run(), which keeps
// the window busy, checks with a cancel link in the status area and shows the rows in a report
// window titled with the command's own menu text. updateActions() disables all three while the
// window is busy or walking, and run() repeats that test.
TFileCheckCommands::TFileCheckCommands(TfrmMain &window) : TMainCommands(window)
{
    actSynFile = newAction(this, "actSynFile", uiicons::OpenFile);
    actSynDir = newAction(this, "actSynDir", uiicons::OpenFolder);
    actUnicodeTest = newAction(this, "actUnicodeTest", uiicons::Format);
    connect(actSynFile, &QAction::triggered, this, &TFileCheckCommands::actSynFileExecute);
    connect(actSynDir, &QAction::triggered, this, [this] { checkFolder(TFileCheckKind::fcSyntax); });
    connect(actUnicodeTest, &QAction::triggered, this,
            [this] { checkFolder(TFileCheckKind::fcEncoding); });
}

void TFileCheckCommands::updateActions()
{
    const bool idle = !m_window.busy() && !m_window.walking();
    actSynFile->setEnabled(idle);
    actSynDir->setEnabled(idle);
    actUnicodeTest->setEnabled(idle);
}

void TFileCheckCommands::actSynFileExecute()
{
    const QString filter =
        windowtexts::text("TfrmMain.dlgSynFile.item0", QStringLiteral("All files")) +
        QLatin1String(" (*)");
    const QStringList files = prompter()->chooseOpenFiles(
        windowtexts::text("TfrmMain.dlgSynFile.text", QString()),
        DialogFolders::start(DialogFolders::checkedFiles()), filter);
    // An empty list means the dialog was cancelled, so nothing is remembered or run.
    if (files.isEmpty())
        return;
    // Only the first file's location is stored as the next start folder, even when several files
    // are picked.
    DialogFolders::remember(DialogFolders::checkedFiles(), files.first());
    run(TFileCheckKind::fcSyntax, files, actSynFile);
}

void TFileCheckCommands::checkFolder(TFileCheckKind kind)
{
    const QString folder =
        prompter()->chooseFolder(sDirSelect, DialogFolders::start(DialogFolders::checkedFiles()));
    if (folder.isEmpty())
        return;
    DialogFolders::remember(DialogFolders::checkedFiles(), folder);
    // The action passed here only supplies the report's title: the encoding check is named after
    // actUnicodeTest, any other kind after actSynDir.
    run(kind, {folder}, kind == TFileCheckKind::fcEncoding ? actUnicodeTest : actSynDir);
}

void TFileCheckCommands::run(TFileCheckKind kind, const QStringList &paths, const QAction *command)
{
    // Repeats updateActions()'s test, so a call made while a check or a walk is running does
    // nothing.
    if (m_window.busy() || m_window.walking())
        return;
    const TfrmMain::BusyScope busy(m_window, false);
    StatusArea *status = m_window.statusArea();

    status->cancelableBegin();
    TFileCheckResult checked;
    {
        // The guard clears the status and hides the cancel link however CheckPaths returns, and
        // does so before the report opens.
        const auto end = qScopeGuard([status] {
            status->ClearStatus();
            status->cancelableEnd();
        });
        checked = CheckPaths(kind, paths, AppConfig.ExtList);
    }

    TfrmRep report(&m_window);
    report.setRoots(checked.roots);
    report.setRows(std::move(checked.rows));
    report.setMode(kind == TFileCheckKind::fcEncoding ? TfrmRep::rmEncoding : TfrmRep::rmSyntax);
    // The menu's words without the accelerator and the dots of a command that asks first.
    QString name = command->text().remove(u'&');
    // Strips every trailing dot or ellipsis character in turn, so a title ending in "..." keeps
    // only its words.
    while (name.endsWith(u'.') || name.endsWith(QChar(0x2026)))
        name.chop(1);
    report.setCheckName(name.trimmed());
    report.exec();
    // The status is cleared once more after the modal report closes.
    status->ClearStatus();
}
