#pragma once
// Sort comparers of the program's lists, one per list type, each taking the
// number of the list column the user sorts by. They return a negative number,
// zero or a positive number (ascending order); windows invert the result for
// descending order. Texts compare locale-aware and without regard to case; a
// key that a comparer does not know makes every pair equal.
//
// The comparers of lists defined elsewhere use compareText() and
// compareNumbers() below so that every list sorts alike.

#include <QString>

struct TUsedTSData;
class TElementInfo;

// Locale-aware (the default QLocale), case-insensitive text order.
int compareText(const QString &a, const QString &b);

template <typename T>
constexpr int compareNumbers(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

struct TQuickSort
{
    // Used rolling stock: 0 DisplayName, 1 DisplayDir, 2 element kind name
    // then DisplayName.
    static int SortComparerUsedTS(const TUsedTSData &item1, const TUsedTSData &item2, int key);
    // Main file list: 0 Exists (missing first), 1 Name, 2 FileName, 3 element
    // kind name.
    static int SortComparerMain(const TElementInfo &item1, const TElementInfo &item2, int key);
};
