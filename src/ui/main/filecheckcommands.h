// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The syntax and encoding checks (debug menu): choose files or a folder,
// check them with the cancel link shown, list the rows in the report window.
// One check at a time, and none while an activity is walked.

#include "ui/main/maincommands.h"

#include <QStringList>

class QAction;
enum class TFileCheckKind : quint8;

class TFileCheckCommands : public TMainCommands
{
public:
    explicit TFileCheckCommands(TfrmMain &window);
    void updateActions() override;

    QAction *actSynFile = nullptr;
    QAction *actSynDir = nullptr;
    QAction *actUnicodeTest = nullptr;

private:
    void actSynFileExecute();
    void checkFolder(TFileCheckKind kind);
    // `command` names the check in the report's title.
    void run(TFileCheckKind kind, const QStringList &paths, const QAction *command);
};
