// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Tree: an activity node's activity name, a file node's full path; list:
    // the activity name.
    QString ActivityOrPath;
    QString RouteDir;            // the route folder (the SAVES subfolder's name)
    bool ActivityExists = false; // the activity exists
    QString FilePath;            // files: the file's full path
    TSavedItemType ItemType = sitFile;
    // The save's name holds a possible date and time. A save with an
    // impossible one is listed as broken (it used to end the scan).
    bool Valid = true;
    // Set when the file's name is not valid UTF-8: why it cannot be opened or
    // deleted (FilePath is empty then, the name shown with its bytes as \xNN).
    QString NameProblem;

    // SaveDate as "yyyy-MM-ddThh:mm:ss"; empty when it is invalid.
    QString timeText() const;

    // A save whose activity is missing, whose name holds an impossible date
    // or is not valid UTF-8: what "show broken" keeps.
    bool broken() const { return !ActivityExists || !Valid || !NameProblem.isEmpty(); }
};

// The parts of a saved game's file name. The name matches, without regard to
// case, ^(.{1,12})_(\d{2})(\d{2})(\d{4})_(\d{2})(\d{2})(\d{2})(.*?)\.(sav|rtf)$
// (ASCII digits): group 1 is the longest run of 1 to 12 characters that lets
// the rest match.
struct TSavedGameName
{
    QString activity;   // group 1: up to 12 characters of the activity's file name
    QString ext;        // "sav" or "rtf" as spelt
    qsizetype datePos = 0; // where the day's digits start in the name
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    bool valid = false; // date and time are possible

    // The save's time, invalid when the name's date or time is impossible.
    QDateTime time() const;
    // The first day of the save's month at 00:00, invalid for month 13.
    QDateTime monthStart() const;
    // The month node's text: month and year as spelt in `fileName` ("03.2011").
    QString monthText(const QString &fileName) const;
};

// Whether `fileName` (without folder) names a saved game, and its parts.
bool ParseSavedGameName(const QString &fileName, TSavedGameName *parts);

// Whether "explore" (any case): saves of the free run never lack an activity.
bool isExploreActivity(const QString &activity);

namespace TQuickSort {
// Saved games: 0 RouteDir, 1 ActivityOrPath (the activity), 2 SaveDate
// (oldest first), 3 FileSize, 4 FileExt, 5 ActivityExists.
int SortComparerSaves(const TSavedData &item1, const TSavedData &item2, int key);
} // namespace TQuickSort
