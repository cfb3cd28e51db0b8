#pragma once
// Program identity shared by both front ends.

#include <QString>

namespace velnor {
QString versionString();
}
