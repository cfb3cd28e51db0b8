// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tables/frmworktbl.h"

#include "activity/timetables/tablecells.h"
#include "activity/walk/actstat.h"
#include "core/config/appconfigurator.h"

TfrmWorkTbl::TfrmWorkTbl(QWidget *parent)
    : ListTableWindow(QStringLiteral("TfrmWorkTbl"), IniSections::worktableWindow(), QSize(400, 250),
                      uiicons::WorkTable, {workTableTitles, workTableCells, workTableCsv}, parent)
{
    // Column 2 takes the spare width when the window grows.
    setColumns({50, 250, 451, 100}, {50, 50, 50, 50}, 2);
    // Rows grow to the height of their wrapped cell text.
    setMultiLineRows(true);
}

QString TfrmWorkTbl::printActName() const
{
    // An empty name until SetStatSource() has given a source.
    return ActStat ? ActStat->ActDispName : QString();
}

QString TfrmWorkTbl::printRouteName() const
{
    return ActStat ? ActStat->RouteName : QString();
}
