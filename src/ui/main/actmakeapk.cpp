// actMakeAPK of the main window: the open activity with its services,
// traffic, paths and consists packed into an activity package. The checks
// that stop the command come before the save dialog; the package file is
// written only once the whole package was built.

#include "ui/main/frmmain.h"
#include "ui/common/statusarea.h"

#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "packages/apkwriter.h"
#include "packages/packagemaker.h"
#include "ui/common/windowtexts.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

void TfrmMain::actMakeAPKExecute()
{
    if (!activityOpen() || m_walking || m_checking)
        return;
    // In row order: the package lists its files as the file list shows them.
    const QList<TElementInfo *> elements = elementList();
    const QString msts = Walker->mstsDir();
    if (!openActivityOfInstallation(msts))
        return;
    const TAPKMakeResult checked = CheckActivityForPackage(msts, currentRoute, Walker->Stat(), elements);
    if (!checked.ok()) {
        prompter()->message(PromptIcon::Warning, checked.messageText());
        return;
    }

    const QString filter =
        windowtexts::text("TfrmMain.dlgSave.item0", QStringLiteral("apk packages")) +
        QStringLiteral(" (*.apk);;") +
        windowtexts::text("TfrmMain.dlgSave.item1", QStringLiteral("All files")) + QStringLiteral(" (*)");
    QString fileName = prompter()->chooseSaveFile(
        windowtexts::text("TfrmMain.dlgSave.text", QString()), QString(), filter);
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".apk");

    const BusyScope busy(*this, false);
    const auto done = qScopeGuard([this] { m_status->ClearStatus(); });
    m_status->ShowStatus(sAPKReadingTDB, 0);
    TActivityPackage package;
    // Reads the track database's serial, then every file into memory.
    const TAPKMakeResult made = BuildActivityPackage(msts, currentRoute, Walker->Stat(), elements, &package);
    if (!made.ok()) {
        m_status->ClearStatus();
        prompter()->message(made.status == APKMakeStatus::Unreadable ? PromptIcon::Error
                                                                     : PromptIcon::Warning,
                            made.messageText());
        return;
    }
    m_status->ShowStatus(sAPKPacking, 0);
    QString error;
    if (!SaveActivityPackage(package, fileName, &error)) {
        m_status->ClearStatus();
        prompter()->message(PromptIcon::Error,
                            fmt(sSIMISACannotOpen, QDir::toNativeSeparators(fileName), error));
    }
    // Success is not announced: the status simply empties.
}
