// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/formatters/terminaltext.h"

namespace cli {

namespace {

// Tests one UTF-16 unit, so tab, line feed and carriage return count as hidden too. Surrogate
// halves lie outside every range here, so characters beyond the BMP pass unchanged.
bool hidden(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069);
}

QString escaped(char16_t c)
{
    const bool byte = c < 0x80;
    return (byte ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
           QString::number(c, 16).rightJustified(byte ? 2 : 4, u'0');
}

} // namespace

QString visibleText(QStringView text, TerminalLayout layout)
{
    // Finds the first hidden unit. Text without any is returned as a plain copy, and the loop
    // below never runs.
    qsizetype i = 0;
    while (i < text.size() && !hidden(text[i].unicode()))
        ++i;
    if (i == text.size())
        return text.toString();
    QString shown = text.first(i).toString();
    const bool lines = layout == TerminalLayout::Lines;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // In Lines layout, line feed and tab stay, a CR right before an LF is dropped and a lone
        // CR becomes \x0d. In Field layout all three are escaped, so "a<TAB>b" becomes "a\x09b".
        if (!hidden(c) || (lines && (c == u'\n' || c == u'\t')))
            shown += QChar(c);
        else if (lines && c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // message texts break lines with CR LF
        else
            shown += escaped(c);
    }
    return shown;
}

// Works on raw bytes and copies each untouched run in one slice. A C2 pair's second byte already
// equals its code point. For E2 sequences the code point is rebuilt from the low six bits of the
// two continuation bytes: E2 80 AE gives 0x2000 | 0 | 0x2e = U+202E, and E2 81 A6 gives 0x2000 |
// 0x40 | 0x26 = U+2066.
QByteArray escapeJsonControls(const QByteArray &json)
{
    // In UTF-8: DEL is 7F, C1 is C2 80-C2 9F, the bidirectional marks are
    // E2 80 AA-AE and E2 81 A6-A9. Outside strings a JSON text holds none.
    QByteArray out;
    qsizetype copied = 0;
    const qsizetype n = json.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = uchar(json[i]);
        int code = -1;
        int length = 1;
        if (b == 0x7f) {
            code = 0x7f;
        } else if (b == 0xc2 && i + 1 < n && uchar(json[i + 1]) >= 0x80 && uchar(json[i + 1]) <= 0x9f) {
            code = uchar(json[i + 1]);
            length = 2;
        } else if (b == 0xe2 && i + 2 < n) {
            const auto b1 = uchar(json[i + 1]);
            const auto b2 = uchar(json[i + 2]);
            if ((b1 == 0x80 && b2 >= 0xaa && b2 <= 0xae) || (b1 == 0x81 && b2 >= 0xa6 && b2 <= 0xa9)) {
                code = 0x2000 | ((b1 & 0x3f) << 6) | (b2 & 0x3f);
                length = 3;
            }
        }
        if (code < 0)
            continue;
        // Flushes the bytes before the match, appends the escape and skips the match's remaining
        // bytes, so copied points just past it.
        out += QByteArrayView(json).sliced(copied, i - copied);
        out += "\\u" + QByteArray::number(code, 16).rightJustified(4, '0');
        i += length - 1;
        copied = i + 1;
    }
    // copied stays 0 only when nothing was escaped, so the input comes back as it is.
    if (copied == 0)
        return json;
    out += QByteArrayView(json).sliced(copied);
    return out;
}

} // namespace cli
