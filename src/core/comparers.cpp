/*
 * Provides one locale-aware, case-insensitive text comparison and two column-keyed comparers built
 * on it, one for the used rolling stock list and one for the main file list. Each comparer
 * switches on the column key and returns the sign of a three-way comparison. An unknown key
 * returns 0.
 */
#include "core/comparers.h"

#include "activity/actwalker.h"
#include "core/texttables.h"
#include "core/usedts.h"

#include <QCollator>

int compareText(const QString &a, const QString &b)
{
    // One collator per thread: QCollator is not safe to share between threads.
    thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

int TQuickSort::SortComparerUsedTS(const TUsedTSData &item1, const TUsedTSData &item2, int key)
{
    switch (key) {
    case 0:
        return compareText(item1.DisplayName, item2.DisplayName);
    case 1:
        return compareText(item1.DisplayDir, item2.DisplayDir);
    case 2: {
        const int r = compareText(elementTypeName(item1.ElType), elementTypeName(item2.ElType));
        return r != 0 ? r : compareText(item1.DisplayName, item2.DisplayName);
    }
    default:
        return 0;
    }
}

int TQuickSort::SortComparerMain(const TElementInfo &item1, const TElementInfo &item2, int key)
{
    switch (key) {
    case 0:
        // Exists compares as 0 or 1, so false sorts before true.
        return compareNumbers(int(item1.Exists), int(item2.Exists));
    case 1:
        return compareText(item1.Name, item2.Name);
    case 2:
        return compareText(item1.FileName, item2.FileName);
    case 3:
        return compareText(elementTypeName(item1.ElType), elementTypeName(item2.ElType));
    default:
        return 0;
    }
}
