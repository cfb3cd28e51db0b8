// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A count of the changes Velnor made to the installation's files (installs,
// deletions, moves), so that what was computed from them can tell it is out
// of date: it keeps the count it started with and compares. Thread-safe.

#include <QtGlobal>

// Called by every operation that writes into the installation, after it did.
void noteInstallationChanged();
// The count so far.
quint64 installationGeneration();
