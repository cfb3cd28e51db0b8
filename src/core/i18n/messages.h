// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message variables: one QString per key of Localization.sil, named
// exactly like the key (sActDelAsk holds the text of key "sActDelAsk").
// TTsiModule fills them in the active language after every load and language
// change; every other part of the program only reads them. The key list lives
// once, in messagekeys.inc.
//
// Texts that take values are formats for fmt() (core/textformat.h); the values
// each key takes are listed in messagekeys.inc. Before the first load every
// variable is empty.

#include "text/textformat.h"

#include <QString>

#include <span>

#define VELNOR_MESSAGE(key, values) extern QString key;
#include "core/i18n/messagekeys.inc"
#undef VELNOR_MESSAGE

// Marks a key whose text is a number pattern for formatNumber(), not a format.
constexpr int MessageNumberPattern = VELNOR_NUMBER_PATTERN;

// One entry per key, in the order of messagekeys.inc.
struct TMessageKey
{
    const char *name;  // the key, as written in Localization.sil
    QString *variable; // the variable that holds its text
    int values;        // values formatted into it; MessageNumberPattern for a pattern
};

std::span<const TMessageKey> messageKeys();
// The entry of a key (exact spelling), or nullptr.
const TMessageKey *findMessageKey(QStringView name);
constexpr int MessageKeyCount = 534;
