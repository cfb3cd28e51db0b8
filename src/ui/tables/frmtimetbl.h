// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timetable window: the stops of one service with the times, distances
// and speeds between them (cell texts: activity/timetables/tablecells.h).

#include "activity/timetables/timetablerecords.h"
#include "ui/tables/tablewindow.h"

class TfrmTimeTbl : public ListTableWindow<TTimeTableList>
{
    Q_OBJECT
public:
    explicit TfrmTimeTbl(QWidget *parent = nullptr);

    // Set by the caller before showing.
    QString actname;
    QString routename;

protected:
    QString printActName() const override { return actname; }
    QString printRouteName() const override { return routename; }
    int printRowGap() const override { return 5; }
};
