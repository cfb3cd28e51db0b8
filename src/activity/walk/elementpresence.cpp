// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity/walk/elementpresence.h"

#include "activity/walk/actwalker.h"
#include "core/platform/pathresolver.h"

// Drops the cached path lookups first, so that each element's Exists is tested against the disk as
// it is now.
void refreshElementPresence(const QList<TElementInfo *> &elements)
{
    invalidatePathCache();
    for (TElementInfo *el : elements)
        el->Exists = fileExists(el->FileName);
}
