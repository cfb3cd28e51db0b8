// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/comparers.h"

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
