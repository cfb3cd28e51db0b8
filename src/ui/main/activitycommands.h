// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open activity deleted from the installation, or packed into an
// activity package. Neither runs while a check or a rename still works on
// the activity.
//
// Deleting: with its services, traffic, paths and consists (the files that
// other activities use are kept unless the user insists) and, when the user
// agrees, its saved games. The deleted activity is closed and the chooser
// re-reads its list before the closing message says what could not be
// deleted.
//
// Packing: the checks that stop the command come before the save dialog; the
// package file is written only once the whole package was built.

#include "ui/main/maincommands.h"

class QAction;

class TActivityCommands : public TMainCommands
{
public:
    explicit TActivityCommands(TfrmMain &window);
    void updateActions() override;

    QAction *actDelAct = nullptr;
    QAction *actMakeAPK = nullptr;

private:
    bool mayRun() const;
    void actDelActExecute();
    void actMakeAPKExecute();
};
