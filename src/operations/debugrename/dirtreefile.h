// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One file offered in the directory tree window (TfrmDirTree): collected by
// the mass renaming, marked or unmarked by the user.

#include <QString>

class TDirTreeFile
{
public:
    QString FileName; // shown: the path below the MSTS folder, with its leading separator
    QString FullPath; // the file's full path, for the caller
    bool Checked = true;
    int Group = 0; // the category, 1 (.trk) to 7 (.con); see TDebugGroup
    // Set when the file's name is not valid UTF-8: why it cannot be renamed
    // (FullPath is empty; renaming it reports this as a failure).
    QString NameProblem;
};

namespace TQuickSort {
// Directory tree window: 0 FileName.
int SortComparerTree(const TDirTreeFile &item1, const TDirTreeFile &item2, int key);
} // namespace TQuickSort
