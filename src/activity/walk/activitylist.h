#pragma once
// The activities of an installation: every route's ACTIVITIES folder, read
// from the activities' headers. One scan serves the activity chooser, the scan
// for used consists and the command line.

#include <QString>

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
