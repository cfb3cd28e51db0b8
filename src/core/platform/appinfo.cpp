#include "appinfo.h"

namespace velnor {
QString versionString()
{
    return QStringLiteral(VELNOR_VERSION);
}
} // namespace velnor
