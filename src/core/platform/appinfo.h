// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program identity shared by both front ends.

#include <QString>

namespace velnor {
QString versionString();
}
