#pragma once
// The work-table window: the player's tasks, one multi-line row each (cell
// texts: activity/timetables/tablecells.h).

#include "activity/timetables/timetablerecords.h"
#include "ui/tables/tablewindow.h"

class TActStat;

class TfrmWorkTbl : public TableWindow
{
    Q_OBJECT
public:
    explicit TfrmWorkTbl(QWidget *parent = nullptr);

    // Neither is owned; both must outlive the window.
    void SetStatSource(const TActStat *Stat) { ActStat = Stat; }
    void SetTblData(const TWorkTableList *Data) { tblData = Data; }

protected:
    int rowCount() const override;
    QStringList titles() const override;
    QStringList cells(int row) const override;
    QString csvText() const override;
    QString printActName() const override;
    QString printRouteName() const override;
    int printRowGap() const override { return 10; }

private:
    const TActStat *ActStat = nullptr;
    const TWorkTableList *tblData = nullptr;
};
