#pragma once
// One entry of the saved-games tree or list, and the rule that says which
// files are saved games.
//
// MSTS keeps saved games in SAVES/<route folder>/ and names each after the
// first 12 characters of its activity's file name and the moment of saving:
// "<activity>_DDMMYYYY_hhmmss<anything>.sav" (or ".rtf"), case ignored.

#include "core/msts/mststypes.h" // TSavedItemType

#include <QDateTime>
#include <QString>

class TSavedData
{
public:
    int ImIndexCol = 0;   // image of the node while collapsed
    int ImIndexExp = 0;   // image of the node while expanded
    // The save's time (local wall time, kept as UTC so that no daylight-saving
    // gap moves it); a month node's is the first day of the month at 00:00.
    // Invalid for a save whose name holds an impossible date or time.
    QDateTime SaveDate;
    qint64 FileSize = 0;
    QString FileExt;      // "sav" or "rtf" as spelt in the name
    QString Data1;        // tree: activity name or the file's full path; list: activity name
    QString Data2;        // the route folder (the SAVES subfolder's name)
    bool Data3 = false;   // the activity exists
    QString Data4;        // list entries: the file's full path
    TSavedItemType ItemType = sitFile;
    // The save's name holds a possible date and time. A save with an
    // impossible one is listed as broken (it used to end the scan).
    bool Valid = true;
    // The time as spelt in the name, "yyyy-MM-ddThh:mm:ss" (valid saves).
    QString TimeText;

    // A save whose activity is missing, or whose name holds an impossible
    // date: what "show broken" keeps.
    bool broken() const { return !Data3 || !Valid; }
};

// The parts of a saved game's file name.
struct TSavedGameName
{
    QString activity;  // group 1: up to 12 characters of the activity's file name
    QString monthText; // "MM.yyyy" as spelt in the name
    QString ext;       // "sav" or "rtf" as spelt
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    bool valid = false; // date and time are possible

    // The save's time, invalid when the name's date or time is impossible.
    QDateTime time() const;
    // The first day of the save's month at 00:00, invalid for month 13.
    QDateTime monthStart() const;
    QString timeText() const;
};

// Whether `fileName` (without folder) names a saved game, and its parts.
bool ParseSavedGameName(const QString &fileName, TSavedGameName *parts);

// Whether "explore" (any case): saves of the free run never lack an activity.
bool isExploreActivity(const QString &activity);
