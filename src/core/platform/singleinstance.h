// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The marker of a running copy of the program.

#include <QString>

// Marks that the program runs: takes the lock file named after `name` (every
// backslash becoming an underscore) in the runtime folder and keeps it until
// ReleaseSingleInstance() or the end of the process. Returns true when no
// other running process held it. Nothing acts on the answer; a second copy of
// the program runs normally.
bool CheckSingleInstance(const QString &name);
void ReleaseSingleInstance();
