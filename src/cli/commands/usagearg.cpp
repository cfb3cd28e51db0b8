// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/usagearg.h"

#include "core/config/appconfigurator.h"

namespace cli {

// Obtains the index from the shared cache for the installation folder, using the settings' check
// set and no progress or per-activity callbacks.
std::shared_ptr<const TUsageIndex> installationUsage()
{
    return TUsageIndexCache::instance().obtain(
        AppConfig.MSTSDir,
        {.checks = AppConfig.AsCheckSet(), .workers = 0, .onProgress = {}, .onActivity = {}});
}

} // namespace cli
