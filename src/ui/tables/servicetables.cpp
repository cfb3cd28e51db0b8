// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tables/servicetables.h"

#include "activity/walk/actstat.h"
#include "core/i18n/messages.h"
#include "ui/tables/frmtimetbl.h"
#include "ui/tables/frmworktbl.h"

namespace {

// Shows `table` (when there is one) in a modal `Window` titled `caption`
// with the service's name; `prepare` hands the window the activity's data.
template <typename Window, typename List, typename Prepare>
void showTable(QWidget *parent, const std::optional<List> &table, const QString &caption,
               Prepare prepare)
{
    if (!table)
        return;
    Window window(parent);
    window.setWindowTitle(caption);
    window.SetTblData(&*table);
    prepare(window);
    window.exec();
}

} // namespace

void showTimeTable(QWidget *parent, const std::optional<TTimeTableList> &table,
                   const QString &serviceName, const TActStat &stat)
{
    showTable<TfrmTimeTbl>(parent, table, fmt(sTimeTableCap, serviceName), [&](TfrmTimeTbl &w) {
        w.actname = stat.ActDispName;
        w.routename = stat.RouteName;
    });
}

void showWorkTable(QWidget *parent, const std::optional<TWorkTableList> &table,
                   const QString &serviceName, const TActStat &stat)
{
    showTable<TfrmWorkTbl>(parent, table, fmt(sWorkTableCap, serviceName),
                           [&](TfrmWorkTbl &w) { w.SetStatSource(&stat); });
}
