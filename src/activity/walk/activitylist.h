// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The activities of an installation: one scan serves the activity chooser, the
// scan for used consists and the command line.
//
// The rule is the simulator's: an activity is a file "*.act" (extension in any
// letter case) directly in a route's ACTIVITIES folder, MSTS/ROUTES/<route>/
// ACTIVITIES, the folder names matched without regard to case. Files elsewhere
// below ROUTES (copies kept in sub-folders, stray files beside a route) are no
// activities: the simulator never offers them.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One activity of the installation.
struct TActData
{
    QString Route;        // the route's folder name
    QString FileName;     // the activity file name with extension
    QString FullFileName; // full path
    QString Activity;     // the activity's name (header Name, quotes removed)
    QString Descr;        // its description as plain text
};

namespace TQuickSort {
// Activity chooser: 0 FileName, 1 Route, 2 Activity, 3 Descr.
int SortComparerAct(const TActData &item1, const TActData &item2, int key);
} // namespace TQuickSort

// A route folder and how many activities it holds (0: none, or no ACTIVITIES).
struct TActRoute
{
    QString Name;
    int Count = 0;
};

class TActivityList
{
public:
    enum class Headers { Skip, Read };

    // Lists the routes of the installation at mstsDir and their activities:
    // routes by folder name, each route's activities by file name, both
    // without regard to case. With Headers::Read each activity's name and
    // description are read too (a file that does not parse keeps them empty;
    // its parse error goes to the parse-error reporter). Reports one progress
    // step per route through statusSink(). Without a ROUTES folder the lists
    // are empty. Replaces what an earlier scan found.
    void scan(const QString &mstsDir, Headers headers = Headers::Skip);

    const std::vector<TActRoute> &routes() const { return m_routes; }
    // Owned by the list; callers may reorder them (the chooser sorts).
    std::vector<std::unique_ptr<TActData>> &activities() { return m_activities; }
    const std::vector<std::unique_ptr<TActData>> &activities() const { return m_activities; }
    // The activities' full paths in scan order.
    QStringList fullFileNames() const;
    void clear();

    // Reads Activity and Descr of one activity from its header.
    static void readHeader(TActData &data);

private:
    std::vector<TActRoute> m_routes;
    std::vector<std::unique_ptr<TActData>> m_activities;
};
