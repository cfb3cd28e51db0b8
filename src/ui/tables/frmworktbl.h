// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work-table window: the player's tasks, one multi-line row each (cell
// texts: activity/timetables/tablecells.h).

#include "activity/timetables/timetablerecords.h"
#include "ui/tables/tablewindow.h"

class TActStat;

class TfrmWorkTbl : public ListTableWindow<TWorkTableList>
{
    Q_OBJECT
public:
    explicit TfrmWorkTbl(QWidget *parent = nullptr);

    // Not owned; it must outlive the window.
    void SetStatSource(const TActStat *Stat) { ActStat = Stat; }

protected:
    QString printActName() const override;
    QString printRouteName() const override;
    int printRowGap() const override { return 10; }

private:
    const TActStat *ActStat = nullptr;
};
