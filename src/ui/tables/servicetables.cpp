#include "ui/tables/servicetables.h"

#include "activity/walk/actstat.h"
#include "core/i18n/messages.h"
#include "ui/tables/frmtimetbl.h"
#include "ui/tables/frmworktbl.h"

void showTimeTable(QWidget *parent, const std::optional<TTimeTableList> &table,
                   const QString &serviceName, const TActStat &stat)
{
    if (!table)
        return;
    TfrmTimeTbl window(parent);
    window.setWindowTitle(fmt(sTimeTableCap, serviceName));
    window.tbldata = &*table;
    window.actname = stat.ActDispName;
    window.routename = stat.RouteName;
    window.exec();
}

void showWorkTable(QWidget *parent, const std::optional<TWorkTableList> &table,
                   const QString &serviceName, const TActStat &stat)
{
    if (!table)
        return;
    TfrmWorkTbl window(parent);
    window.setWindowTitle(fmt(sWorkTableCap, serviceName));
    window.SetStatSource(&stat);
    window.SetTblData(&*table);
    window.exec();
}
