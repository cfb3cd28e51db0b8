// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/usagecommands.h"

#include "activity/walk/actwalker.h"
#include "ui/common/namedaction.h"
#include "ui/main/frmmain.h"
#include "ui/managers/usage/frmhealth.h"
#include "ui/managers/usage/frmusers.h"


TUsageCommands::TUsageCommands(TfrmMain &window) : TMainCommands(window)
{
    actHealth = newAction(this, "actHealth", uiicons::Legend, QKeySequence(Qt::Key_F12));
    actFileUsers = newAction(this, "actFileUsers", uiicons::Activity, QKeySequence(Qt::CTRL | Qt::Key_U));
    // Added to the window so that F12 and Ctrl+U work as window shortcuts.
    m_window.addActions({actHealth, actFileUsers});
    connect(actHealth, &QAction::triggered, this, &TUsageCommands::actHealthExecute);
    connect(actFileUsers, &QAction::triggered, this, &TUsageCommands::actFileUsersExecute);
    // Also offered among the file list's own commands.
    m_window.pgcMain->addListCommand(actFileUsers);
}

void TUsageCommands::updateActions()
{
    // Needs no walk in progress, a window that is not busy, and a focused element in the file
    // list.
    actFileUsers->setEnabled(!m_window.walking() && !m_window.busy() && m_window.pgcMain->focusedListElement());
}

void TUsageCommands::actHealthExecute()
{
    // The window deletes itself on close and the QPointer then reads null, so a new one is made;
    // an open one is only brought to the front.
    if (!m_health) {
        m_health = new TfrmHealth([this](const QString &activity) { m_window.checkActivityFile(activity); },
                                  &m_window);
        m_health->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_health->show();
    m_health->raise();
    m_health->activateWindow();
}

void TUsageCommands::actFileUsersExecute()
{
    const TElementInfo *el = m_window.pgcMain->focusedListElement();
    if (!el)
        return;
    // The busy scope lasts for the whole showActivitiesUsing call and ends when this method
    // returns.
    const TfrmMain::BusyScope busy(m_window, false);
    showActivitiesUsing(&m_window, m_window.statusArea(), el->FileName, false,
                        [this](const QString &activity) { m_window.checkActivityFile(activity); });
}
