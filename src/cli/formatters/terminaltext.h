// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text bound for a terminal with its control characters made visible, so a
// name read from a file or a package cannot move the cursor, retitle the
// window, erase the screen or disguise itself as another name:
//  - C0 controls and DEL become \xNN (ESC: \x1b);
//  - C1 controls (U+0080-U+009F) and the bidirectional embeddings,
//    overrides and isolates (U+202A-U+202E, U+2066-U+2069) become \uNNNN: the
//    first act as controls on many terminals, the others reorder the rest of
//    the line so that a name reads as another one. They take no part in
//    ordinary right-to-left names, which need no marks of this kind.
// Backslashes stay as they are: package entry names are spelled with them.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace cli {

enum class TerminalLayout {
    Field, // one value of a line: tab and line feed are made visible too
    Lines  // whole lines: tab and line feed are the layout; CR LF becomes LF
};

QString visibleText(QStringView text, TerminalLayout layout);

// The same characters but C0 (which QJsonDocument escapes already) as JSON
// \u escapes inside the strings of a JSON text: the values read back are
// unchanged.
QByteArray escapeJsonControls(const QByteArray &json);

} // namespace cli
