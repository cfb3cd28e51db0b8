// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/installationchange.h"

#include <atomic>

namespace {
std::atomic<quint64> g_generation{0};
} // namespace

void noteInstallationChanged()
{
    // Atomic increment: changes noted on several threads at once are each counted.
    ++g_generation;
}

quint64 installationGeneration()
{
    return g_generation.load();
}
