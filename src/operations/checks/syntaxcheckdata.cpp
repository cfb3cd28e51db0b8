// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/checks/syntaxcheckdata.h"

#include "core/platform/comparers.h"

// Key 0 compares file names, key 1 the result text, both with compareText; any other key makes the
// two rows equal.
int TQuickSort::SortComparerRep(const TSyntaxCheckData &item1, const TSyntaxCheckData &item2, int key)
{
    switch (key) {
    case 0: return compareText(item1.FileName, item2.FileName);
    case 1: return compareText(item1.Result, item2.Result);
    default: return 0;
    }
}
