// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time and work tables of the focused service and of the player's
// service, built over the open activity (its track items kept until the next
// check).

#include "ui/main/maincommands.h"

#include <memory>

class QAction;
class TTimeTableBuilder;

class TTimeTableCommands : public TMainCommands
{
public:
    explicit TTimeTableCommands(TfrmMain &window);
    ~TTimeTableCommands() override;
    void updateActions() override;
    // The activity was closed: the track items go.
    void clear();

    QAction *actTimeTbl = nullptr;
    QAction *actWorkTbl = nullptr;
    QAction *actPlTimeTbl = nullptr;
    QAction *actPlWorkTbl = nullptr;

private:
    TTimeTableBuilder &tables();
    void serviceTable(bool work);
    void playerTable(bool work);

    std::unique_ptr<TTimeTableBuilder> m_tables;
};
