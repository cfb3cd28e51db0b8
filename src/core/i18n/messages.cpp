// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/i18n/messages.h"

#include <array>

// Each line of messagekeys.inc expands here to one global QString definition. The header expands
// the same list to extern declarations.
#define VELNOR_MESSAGE(key, values) QString key;
#include "core/i18n/messagekeys.inc"
#undef VELNOR_MESSAGE

namespace {

const std::array keyTable = {
#define VELNOR_MESSAGE(key, values) TMessageKey{#key, &key, values},
#include "core/i18n/messagekeys.inc"
#undef VELNOR_MESSAGE
};
static_assert(keyTable.size() == MessageKeyCount);

} // namespace

std::span<const TMessageKey> messageKeys()
{
    return keyTable;
}

// This is a linear search over every key and compares the exact, case-sensitive spelling.
const TMessageKey *findMessageKey(QStringView name)
{
    for (const TMessageKey &k : keyTable) {
        if (name == QLatin1String(k.name))
            return &k;
    }
    return nullptr;
}
