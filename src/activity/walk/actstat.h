// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics of one activity, filled by TActWalker while it walks: the
// header in readable form, the route's identity, where the player's train
// starts and ends, the player's locomotive and the numbers of consists,
// engines and wagons of the player, the traffic and the static consists.
// Belongs to the walker and is cleared at the start of every walk.

#include <QList>
#include <QString>

#include <array>

class TElementInfo;

class TActStat
{
public:
    TActStat() { ClearStat(); }

    // Index 0 the player's, 1 traffic, 2 static consists. Counts are per
    // reference: a locomotive met twice counts twice.
    std::array<int, 3> aConsists{};
    std::array<int, 3> aEngines{};
    std::array<int, 3> aWagons{};
    QString PlayerLoco; // display name of the player's first locomotive
    QString StartTime;  // "hh:mm:ss"
    QString Length;     // the duration in words, empty for 0
    QString PunktA;     // start of the player's path
    QString PunktB;     // end of the player's path
    int Difficulty = 0;
    int Season = 0;
    int Weather = 0;
    QString ActDispName; // the header's Name as written (quotes kept)
    QString Description; // decoded
    QString Briefing;    // decoded
    QString StartSpeed;  // as written
    QString SpeedEdi;    // the route's speed unit (localized) or empty
    bool HasLoco = false;
    QString RouteName;    // the route folder name
    QString RouteNameAPK; // the route's own name from its .trk file
    QString RouteID;      // the route identifier from its .trk file
    QString TitName;      // full path of the route's .tit file
    QString TrafFile;     // full path of the activity's traffic file
    // Elements of the walk (owned by the walker), or null.
    TElementInfo *PlayerConsist = nullptr;
    TElementInfo *PlayerService = nullptr;

    // Resets every field except RouteNameAPK, RouteID and TitName, which every
    // walk sets anyway.
    void ClearStat();
};

// One row of the statistics list: group 0 (statistics) or 1 (additional), the
// caption and the value; heading rows have an empty value.
struct TActStatRow
{
    int group = 0;
    QString caption;
    QString value;
};

// The rows of the statistics list in their order, in the active language.
QList<TActStatRow> actStatRows(const TActStat &stat);
// The text below the list: description, separator, briefing.
QString actStatNotesText(const TActStat &stat);
// What "copy" puts on the clipboard: each row as "caption — value" (or the
// caption alone when the value is empty), CR LF after each, then CR LF CR LF
// and the notes text.
QString actStatCopyText(const TActStat &stat);
