// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small SIMISA files as bytes, for the file-check tests: a header, one file
// that parses and one that does not, and the same text as UTF-16.

#include <QByteArray>

namespace simisabytes {

inline const QByteArray Header = "SIMISA@@@@@@@@@@JINX0a0t______\r\n";
inline const QByteArray Good = Header + "Wagon ( Name ( x ) )\r\n";
inline const QByteArray Bad = Header + "Wagon ( Name ( x )\r\n";

// `ascii` as UTF-16 with its byte-order mark.
inline QByteArray utf16(const QByteArray &ascii, bool littleEndian)
{
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const char c : ascii) {
        out.append(littleEndian ? c : '\0');
        out.append(littleEndian ? '\0' : c);
    }
    return out;
}

} // namespace simisabytes
