#include "ui/tables/frmworktbl.h"

#include "activity/timetables/tablecells.h"
#include "activity/walk/actstat.h"
#include "core/config/appconfigurator.h"

TfrmWorkTbl::TfrmWorkTbl(QWidget *parent)
    : TableWindow(QStringLiteral("TfrmWorkTbl"), IniSections::worktableWindow(), QSize(400, 250),
                  uiicons::WorkTable, parent)
{
    setColumns({50, 250, 451, 100}, {50, 50, 50, 50}, 2);
    setMultiLineRows(true);
}

int TfrmWorkTbl::rowCount() const
{
    return tblData ? int(tblData->size()) : 0;
}

QStringList TfrmWorkTbl::titles() const
{
    return workTableTitles();
}

QStringList TfrmWorkTbl::cells(int row) const
{
    return workTableCells(*tblData, row);
}

QString TfrmWorkTbl::csvText() const
{
    return workTableCsv(tblData ? *tblData : TWorkTableList(), QStringLiteral("\r\n"));
}

QString TfrmWorkTbl::printActName() const
{
    return ActStat ? ActStat->ActDispName : QString();
}

QString TfrmWorkTbl::printRouteName() const
{
    return ActStat ? ActStat->RouteName : QString();
}
