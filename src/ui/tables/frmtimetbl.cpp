// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tables/frmtimetbl.h"

#include "activity/timetables/tablecells.h"
#include "core/config/appconfigurator.h"

TfrmTimeTbl::TfrmTimeTbl(QWidget *parent)
    : ListTableWindow(QStringLiteral("TfrmTimeTbl"), IniSections::timetableWindow(), QSize(300, 250),
                      uiicons::TimeTable, {timeTableTitles, timeTableCells, timeTableCsv}, parent)
{
    // Ten designed widths; only the first four columns have a minimum (50), and -1 lets no column
    // take the spare width.
    setColumns({125, 125, 70, 65, 85, 95, 95, 80, 110, 10}, {50, 50, 50, 50}, -1);
}
