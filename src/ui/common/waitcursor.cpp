// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/waitcursor.h"

#include <QApplication>
#include <QCursor>

namespace {
// Counts the live WaitCursor scopes. Only the first scope sets the override cursor and only the
// last one to go restores it, so any number of nested or overlapping scopes push a single entry on
// Qt's stack.
int holders = 0;
} // namespace

WaitCursor::WaitCursor()
{
    if (holders++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    if (--holders == 0)
        QApplication::restoreOverrideCursor();
}

bool WaitCursor::active()
{
    return holders > 0;
}

// Pushes an arrow above the wait cursor on Qt's override stack. The destructor pops just that
// entry, so the wait cursor of the enclosing scope shows again.
WaitCursor::Pause::Pause()
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
}

WaitCursor::Pause::~Pause()
{
    QApplication::restoreOverrideCursor();
}
