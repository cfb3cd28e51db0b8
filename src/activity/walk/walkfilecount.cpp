// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity/walk/walkfilecount.h"

#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "text/textformat.h"

QString WalkFileCount::summary() const
{
    // The two-number form is used only when at least one file is missing; 24 files with 9 missing
    // gives that form, 43 with none the other.
    return missing > 0 ? fmt(sActCtrlMissing, total, missing) : fmt(sActCtrlOK, total);
}

WalkFileCount countWalkFiles(const QList<TElementInfo *> &elements)
{
    WalkFileCount count;
    count.total = int(elements.size());
    // An element counts as missing when its Exists flag is false.
    for (const TElementInfo *el : elements)
        if (!el->Exists)
            ++count.missing;
    return count;
}
