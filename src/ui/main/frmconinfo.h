// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The consist information window: one consist's statistics in four groups
// (whole consist, locomotives, cars, miscellaneous), the legend of the scheme
// characters, a copy command and the drawn scheme (click on the scheme row,
// or F8).

#include "activity/consists/consiststat.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QTreeWidget;

class TfrmCONInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCONInfo(QWidget *parent = nullptr);

    void SetStat(const TConsistStat &Data);
    const TConsistStat &stat() const { return m_stat; }

    void actCopyExecute();
    void actGraphExecute();

    QTreeWidget *lvwCon = nullptr;
    QLineEdit *edt[4] = {nullptr, nullptr, nullptr, nullptr};
    QAction *actCopy = nullptr;
    QAction *actGraph = nullptr;
    QAction *actClose = nullptr;

private:
    void fill();
    void retranslate();
    TConsistStat m_stat;
};
