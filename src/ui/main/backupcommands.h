// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The backup of the open activity. The archiver runs with the window alive;
// closing the program ends it (RunAndWait gives up once the main window
// closes). Needs an archiver: RAR's folder, else 7-Zip on the path.

#include "ui/main/maincommands.h"

class QAction;

class TBackupCommands : public TMainCommands
{
public:
    explicit TBackupCommands(TfrmMain &window);
    void updateActions() override;

    QAction *actBackup = nullptr;
    bool backingUp() const { return m_backingUp; }
    void actBackupExecute();

private:
    bool m_backingUp = false;
};
