// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which activities use what: the installation's health window (Utilities
// menu) and "Activities using it..." for the file list's focused file. Both
// read the shared usage index; an activity picked in either is checked here
// as if chosen in the chooser.

#include "ui/main/maincommands.h"
#include "ui/managers/usage/frmhealth.h"

#include <QPointer>

class QAction;

class TUsageCommands : public TMainCommands
{
public:
    explicit TUsageCommands(TfrmMain &window);
    void updateActions() override;

    QAction *actHealth = nullptr;
    QAction *actFileUsers = nullptr;

    // The health window while it is open (modeless), or null.
    TfrmHealth *health() const { return m_health; }

private:
    void actHealthExecute();
    void actFileUsersExecute();

    QPointer<TfrmHealth> m_health;
};
