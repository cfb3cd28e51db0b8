// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The usage index of the installation a command works on (used-by, and
// consists or trainsets with --usage): built once per run, with the check
// set of the settings, as check --all walks.

#include "operations/usage/usageindex.h"

namespace cli {

std::shared_ptr<const TUsageIndex> installationUsage();

} // namespace cli
