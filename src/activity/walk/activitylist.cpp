#include "activity/walk/activitylist.h"

#include "core/platform/comparers.h"

int TQuickSort::SortComparerAct(const TActData &item1, const TActData &item2, int key)
{
    switch (key) {
    case 0: return compareText(item1.FileName, item2.FileName);
    case 1: return compareText(item1.Route, item2.Route);
    case 2: return compareText(item1.Activity, item2.Activity);
    case 3: return compareText(item1.Descr, item2.Descr);
    default: return 0;
    }
}
