#include "ui/tables/frmtimetbl.h"

#include "activity/timetables/tablecells.h"
#include "core/config/appconfigurator.h"

TfrmTimeTbl::TfrmTimeTbl(QWidget *parent)
    : TableWindow(QStringLiteral("TfrmTimeTbl"), IniSections::timetableWindow(), QSize(300, 250),
                  uiicons::TimeTable, parent)
{
    setColumns({125, 125, 70, 65, 85, 95, 95, 80, 110, 10}, {50, 50, 50, 50}, -1);
}

int TfrmTimeTbl::rowCount() const
{
    return tbldata ? int(tbldata->size()) : 0;
}

QStringList TfrmTimeTbl::titles() const
{
    return timeTableTitles();
}

QStringList TfrmTimeTbl::cells(int row) const
{
    return timeTableCells(*tbldata, row);
}

QString TfrmTimeTbl::csvText() const
{
    return timeTableCsv(tbldata ? *tbldata : TTimeTableList(), QStringLiteral("\r\n"));
}
