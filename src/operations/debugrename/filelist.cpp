/*
 * Orders file-list rows for TQuickSort: key 0 compares FileName with compareText, and any other
 * key returns 0.
 */
#include "operations/debugrename/filelist.h"

#include "core/platform/comparers.h"

int TQuickSort::SortComparerTree(const TFileList &item1, const TFileList &item2, int key)
{
    return key == 0 ? compareText(item1.FileName, item2.FileName) : 0;
}
