// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loads the program's localization file once and makes English the active
// language, so messages in tests read as a user would see them.

#include "core/i18n/tsimodule.h"

#include <QString>

#include <memory>

inline void useEnglish()
{
    static std::unique_ptr<TTsiModule> tsi;
    if (!tsi)
        tsi = std::make_unique<TTsiModule>(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
    tsi->setActiveLanguage(TTsiModule::ENGLISH);
}
