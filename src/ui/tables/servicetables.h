// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's timetable and work-table commands after the table is
// built: the window captioned with the service's name, shown modally. No
// table (std::nullopt: the builder has said why) shows nothing.

#include "activity/timetables/timetablerecords.h"

#include <QString>

#include <optional>

class QWidget;
class TActStat;

void showTimeTable(QWidget *parent, const std::optional<TTimeTableList> &table,
                   const QString &serviceName, const TActStat &stat);
void showWorkTable(QWidget *parent, const std::optional<TWorkTableList> &table,
                   const QString &serviceName, const TActStat &stat);
