// SPDX-License-Identifier: GPL-3.0-or-later
#include "appinfo.h"

namespace velnor {
QString versionString()
{
    return QStringLiteral(VELNOR_VERSION);
}
} // namespace velnor
