// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds the timetable of a service and the player's work table from the open
// activity's tree and statistics, with platform and siding names looked up in
// the route's track-items file. The track items are parsed once and kept until
// clearTrackItems() (the main window clears them when another activity is
// checked).
//
// Every box goes through the prompter (warnings for track items that are not
// found, information when there is no table, the error box of a failed
// build), so the desktop program, velnor-cli and the tests see the same
// messages. Numbers are read with locale-free conversions: the user's locale is
// never changed.
//
// Failure: GetTimeTable and GetWorkTable throw EConvertError
// (core/msts/mstsvalues.h) for a value that is not a number, an outcome name
// that is not an outcome, or a "StationStop" beyond the player's timetable;
// ServiceTimeTable and ServiceWorkTable catch it, show it in an error box and
// give no table. "No table" is std::nullopt; an empty list is a table.

#include "activity/timetables/timetablerecords.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class TActStat;
class TrmTreeNonView;
class TrmTreeNonViewNode;

class TTimeTableBuilder
{
public:
    TTimeTableBuilder();
    ~TTimeTableBuilder();
    TTimeTableBuilder(const TTimeTableBuilder &) = delete;
    TTimeTableBuilder &operator=(const TTimeTableBuilder &) = delete;

    // The activity the tables come from: its parsed tree and its statistics
    // (PlayerService, TrafFile, TitName, RouteName are read). Not owned; both
    // must live while the builder is used. Keeps the cached track items.
    void setActivity(const TrmTreeNonView *activity, const TActStat *stat);
    // Frees the cached track items.
    void clearTrackItems();
    bool trackItemsLoaded() const { return RouteTrkItemsCached != nullptr; }

    // Stops read from node and its following siblings. nullopt when the track
    // items cannot be loaded; a null node gives an empty table once they are.
    std::optional<TTimeTableList> GetTimeTable(const TrmTreeNonViewNode *Node);
    // Tasks read from the action events among the children of an "Events"
    // node. nullopt when the track items cannot be loaded.
    std::optional<TWorkTableList> GetWorkTable(const TrmTreeNonViewNode *Node);

    // The timetable of a service as the traffic names it: the player's when
    // the name is exactly the player service's, else looked up in the traffic
    // file (as written, then in quotation marks).
    std::optional<TTimeTableList> ServiceTimeTable(const QString &serviceName);
    // The player's timetable, whatever the player service is called.
    std::optional<TTimeTableList> PlayerTimeTable();
    // The work table, given for the player's service only.
    std::optional<TWorkTableList> ServiceWorkTable(const QString &serviceName);

    // True when serviceName is exactly the player service's name.
    bool isPlayerService(const QString &serviceName) const;
    // The player service's name, empty without one.
    QString playerServiceName() const;

private:
    bool loadTrackItems();
    const TrmTreeNonViewNode *playerTrafficDefinition() const;
    std::optional<TTimeTableList> timeTableOfService(const QString &serviceName);
    // The track item of `kind` ("PlatformItem", "SidingItem") whose TrItemId
    // is n, or null.
    const TrmTreeNonViewNode *trackItem(const QString &kind, qint64 n) const;

    const TrmTreeNonView *m_activity = nullptr;
    const TActStat *m_stat = nullptr;
    std::unique_ptr<TrmTreeNonView> RouteTrkItemsCached;
};

// The wagon text of the "UiD" values of one or more wagon lists, grouped by
// consist: "2-[0, 1, 2], 5-[0]". appendWagons() adds one list (the grouping
// restarts with it); closeWagonText() ends the text.
void appendWagons(QString &text, const QList<qint64> &uids);
QString closeWagonText(const QString &text);
// A UiD's consist and wagon numbers (64-bit, truncating division).
qint64 uidConsist(qint64 uid);
qint64 uidWagon(qint64 uid);
