// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A feature of the main window: its commands (actions named like their
// window-text keys, children of the window so that it translates them) and
// their enable rule, run with every other rule by TfrmMain::updateActions().
// The feature works on the window's open activity through its public side.

#include <QObject>

class TfrmMain;

class TMainCommands : public QObject
{
public:
    explicit TMainCommands(TfrmMain &window);
    virtual void updateActions() = 0;

protected:
    TfrmMain &m_window;
};
