// actDelAct of the main window: the open activity deleted from the
// installation with its services, traffic, paths and consists (the files that
// other activities use are kept unless the user insists) and, when the user
// agrees, its saved games. The deleted activity is closed and the chooser
// re-reads its list before the closing message says what could not be deleted.

#include "ui/main/frmmain.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/prompter.h"
#include "operations/deletion/activitydeletion.h"
#include "ui/managers/chooser/frmact.h"

#include <QApplication>

void TfrmMain::actDelActExecute()
{
    if (!activityOpen() || m_walking || m_checking)
        return;
    const QString activity = openActivityFile();
    if (activity.isEmpty() || !openActivityOfInstallation(Walker->mstsDir()))
        return;

    const BusyScope busy(*this, false);

    // Every other activity is read to find the files it shares with this one.
    TActDelPlan plan;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        plan = PlanActivityDeletion(Walker->mstsDir(), currentRoute, activity, elementList(),
                                    AppConfig.leaveCon);
    } catch (const EConvertError &e) {
        // Without it shared files cannot be told apart: nothing is deleted.
        QApplication::restoreOverrideCursor();
        prompter()->message(PromptIcon::Error, e.message());
        return;
    }
    QApplication::restoreOverrideCursor();

    TActDelOptions options;
    options.ask = AppConfig.askOnDel;
    options.toTrash = AppConfig.delToRec;
    options.saves = SavesChoice::Ask; // without questions the saves go too
    options.tell = false;
    const TActDelResult result = RunActivityDeletion(Walker->mstsDir(), plan, options);
    if (result.cancelled)
        return;

    ClearActivity();
    if (m_chooser && m_chooser->isVisible())
        m_chooser->ReadActivities();
    TellActivityDeletionOutcome(result);
}
