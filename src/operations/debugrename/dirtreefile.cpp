// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/debugrename/dirtreefile.h"

#include "core/platform/comparers.h"

// Key 0 orders items by FileName through compareText; every other key returns 0 and leaves them
// equal.
int TQuickSort::SortComparerTree(const TDirTreeFile &item1, const TDirTreeFile &item2, int key)
{
    return key == 0 ? compareText(item1.FileName, item2.FileName) : 0;
}
