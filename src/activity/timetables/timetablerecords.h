// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the two tables TTimeTableBuilder makes: one stop of a service
// (TTimeTable) and one task of the player (TWorkTable). Plain values; a table
// is a QList of them in the order of the stops or events.

#include "core/msts/mststypes.h"

#include <QList>
#include <QString>

class TTimeTable
{
public:
    qint32 ArrivalTime = 0; // seconds after midnight
    qint32 DepartTime = 0;  // seconds after midnight
    qint32 SkipCount = 0;
    double DistanceDownPath = 0.0; // metres from the start of the path
    qint32 ID = 0;                 // position of the stop, from 0
    qint32 PlatformID = 0;         // track item of the platform ("PlatformStartID")
    QString PlatformName;          // from the track items, quotes removed; empty when not found
    QString Station;
};

class TWorkTable
{
public:
    TTaskType TaskType = ttEventTypeAllStops;
    TTaskResult Outcomes = trNothing; // the event's first outcome
    qint32 ActLevel = 0;
    qint32 ID = 0;
    qint32 StationStop = 0; // passenger pick-ups: the stop's index in the player's timetable
    QString PlatformName;   // passenger pick-ups: the names of that stop
    QString Station;
    QString ActionName; // the event's "Name", quotes removed
    QString TextTriggered;
    QString TextNotTriggered;
    bool Reversable = false;
    double Speed = 0.0; // speed tasks: km/h
    qint32 SidingItem = 0;
    QString TaskText;   // the task as the user reads it
    QString TaskResult; // the outcome as the user reads it
};

using TTimeTableList = QList<TTimeTable>;
using TWorkTableList = QList<TWorkTable>;
