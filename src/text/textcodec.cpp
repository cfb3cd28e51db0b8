// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/textcodec.h"

#include "text/atomicsave.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <array>
#include <cstring>

namespace {

// The 8-bit page. A single-byte page (every byte alone decodes to one UTF-16
// unit) is converted through a table, much faster than a codec call per file;
// other pages go through Qt's converters by name.
struct AnsiPage
{
    // The codec name as Qt knows it; the Qt converters are handed it as Latin-1 bytes.
    QString name;
    // True only when each of the 256 bytes, decoded alone, gave exactly one UTF-16 unit; only then
    // are the two tables below filled and used.
    bool singleByte = false;
    std::array<char16_t, 256> toUnicode{};
    // The reverse of toUnicode, without U+FFFD; where several bytes give the same unit, the lowest
    // byte is kept.
    QHash<char16_t, char> fromUnicode;
};

// Returns false for a name Qt cannot decode and then leaves page untouched. Otherwise the page is
// rebuilt from scratch, and the first byte that decodes to zero or to two or more units marks it
// multi-byte and stops the table.
bool buildPage(const QString &name, AnsiPage &page)
{
    {
        QStringDecoder probe(name.toLatin1().constData());
        if (!probe.isValid())
            return false;
    }
    const QByteArray latin = name.toLatin1();
    page = AnsiPage();
    page.name = name;
    page.singleByte = true;
    for (int b = 0; b < 256; ++b) {
        // A fresh stateless decoder for each byte, so no byte's state carries over into the next
        // one's result.
        QStringDecoder one(latin.constData(), QStringDecoder::Flag::Stateless);
        const char byte = char(b);
        const QString s = one.decode(QByteArrayView(&byte, 1));
        if (s.size() != 1) {
            page.singleByte = false;
            break;
        }
        page.toUnicode[size_t(b)] = s.at(0).unicode();
    }
    if (page.singleByte) {
        // Lowest byte first, so that ASCII keeps its own codes.
        for (int b = 255; b >= 0; --b) {
            const char16_t u = page.toUnicode[size_t(b)];
            // A byte that decodes to U+FFFD has no character of its own, so nothing is encoded
            // back to it.
            if (u != 0xFFFD)
                page.fromUnicode.insert(u, char(b));
        }
    }
    return true;
}

// Built once on the first call; SetAnsiCodePageName assigns into this same object, so every later
// call sees the new page.
AnsiPage &currentPage()
{
    static AnsiPage page = [] {
        AnsiPage p;
        if (!buildPage(QStringLiteral("windows-1251"), p)) {
            // Without ICU Qt knows no windows-1251: Latin-1 keeps bytes intact.
            p.name = QStringLiteral("ISO-8859-1");
            p.singleByte = true;
            // Identity table: byte b is U+00b and back again.
            for (int b = 0; b < 256; ++b) {
                p.toUnicode[size_t(b)] = char16_t(b);
                p.fromUnicode.insert(char16_t(b), char(b));
            }
        }
        return p;
    }();
    return page;
}

// Reads bytes / 2 units in the given order; for example, 5 bytes give 2 units and a trailing
// U+FFFD.
QString decodeUtf16(const char *data, qsizetype bytes, bool littleEndian)
{
    const qsizetype units = bytes / 2;
    QString s(units, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    if (littleEndian)
        qFromLittleEndian<char16_t>(data, units, out);
    else
        qFromBigEndian<char16_t>(data, units, out);
    // A dangling odd byte is a broken unit.
    if (bytes % 2)
        s.append(QChar(QChar::ReplacementCharacter));
    return s;
}

// True for empty input.
bool isAscii(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // Eight bytes at a time: most MSTS text without a mark is plain ASCII.
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        memcpy(&word, p + i, 8);
        // The mask holds the high bit of every byte of the word, so byte order does not matter.
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i) {
        if (p[i] & 0x80)
            return false;
    }
    return true;
}

} // namespace

// Marks are checked first, FF FE before FE FF before EF BB BF. Without a mark, UTF-8 is chosen
// only when some byte is above 0x7F and the whole is valid UTF-8: C3 A9 gives encUtf8NoBom, a lone
// E9 is not valid UTF-8 and gives encAnsi, and plain ASCII also gives encAnsi.
TMSTSEncoding DetectMSTSEncoding(const QByteArray &bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    if (bytes.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return TMSTSEncoding::encUtf16LE;
    if (bytes.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return TMSTSEncoding::encUtf16BE;
    if (bytes.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return TMSTSEncoding::encUtf8;
    if (!isAscii(bytes) && bytes.isValidUtf8())
        return TMSTSEncoding::encUtf8NoBom;
    return TMSTSEncoding::encAnsi;
}

// The mark is skipped: 2 bytes for UTF-16, 3 for UTF-8.
QString DecodeMSTSBytes(const QByteArray &bytes)
{
    switch (DetectMSTSEncoding(bytes)) {
    case TMSTSEncoding::encUtf16LE:
        return decodeUtf16(bytes.constData() + 2, bytes.size() - 2, true);
    case TMSTSEncoding::encUtf16BE:
        return decodeUtf16(bytes.constData() + 2, bytes.size() - 2, false);
    case TMSTSEncoding::encUtf8:
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    case TMSTSEncoding::encUtf8NoBom:
        return QString::fromUtf8(bytes);
    case TMSTSEncoding::encAnsi:
        break;
    }
    return DecodeAnsi(bytes);
}

// An unknown name returns false and keeps the current page.
bool SetAnsiCodePageName(const QString &name)
{
    AnsiPage page;
    if (!buildPage(name, page))
        return false;
    currentPage() = std::move(page);
    return true;
}

QString AnsiCodePageName()
{
    return currentPage().name;
}

// A multi-byte page goes through a new Qt decoder on each call; a single-byte page gives exactly
// one unit per byte from the table.
QString DecodeAnsi(const QByteArray &bytes)
{
    const AnsiPage &page = currentPage();
    if (!page.singleByte) {
        QStringDecoder decoder(page.name.toLatin1().constData());
        return decoder.decode(bytes);
    }
    const qsizetype n = bytes.size();
    QString s(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype i = 0; i < n; ++i)
        out[i] = page.toUnicode[in[i]];
    return s;
}

// On a single-byte page the output has one byte per UTF-16 unit, and a unit the page lacks becomes
// '?'.
QByteArray EncodeAnsi(const QString &text)
{
    const AnsiPage &page = currentPage();
    if (!page.singleByte) {
        QStringEncoder encoder(page.name.toLatin1().constData(), QStringEncoder::Flag::Default);
        return encoder.encode(text);
    }
    QByteArray out(text.size(), Qt::Uninitialized);
    char *p = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The shortcut holds only where the page maps that ASCII byte to itself; other units go
        // through fromUnicode.
        if (u < 0x80 && page.toUnicode[u] == u) {
            *p++ = char(u);
            continue;
        }
        *p++ = page.fromUnicode.value(u, '?');
    }
    return out;
}

// FF FE, then two bytes per unit; empty text gives just the 2 mark bytes.
QByteArray EncodeUtf16LEWithBom(const QString &text)
{
    QByteArray out(2 + text.size() * 2, Qt::Uninitialized);
    out[0] = char(0xFF);
    out[1] = char(0xFE);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), out.data() + 2);
    return out;
}

// CR LF, a lone CR and a lone LF each become one CR LF, and a last line without a break gets one.
// For example, "a\rb\n" becomes "a\r\nb\r\n" and "a" becomes "a\r\n"; empty text stays empty.
QString NormalizeLineBreaks(const QString &text)
{
    const qsizetype n = text.size();
    if (n == 0)
        return text;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    // Most files already have CR LF everywhere and a final one: keep the text.
    bool clean = n >= 2 && p[n - 2] == u'\r' && p[n - 1] == u'\n';
    for (qsizetype i = 0; clean && i < n; ++i) {
        if (p[i] == u'\r') {
            if (i + 1 >= n || p[i + 1] != u'\n')
                clean = false;
            else
                ++i;
        } else if (p[i] == u'\n') {
            clean = false;
        }
    }
    if (clean)
        return text;
    QString out;
    out.reserve(n + n / 16 + 2);
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        if (p[i] == u'\r' || p[i] == u'\n') {
            out.append(QStringView(p + start, i - start));
            out.append(u"\r\n");
            // CR followed by LF is one break, not two.
            if (p[i] == u'\r' && i + 1 < n && p[i + 1] == u'\n')
                ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    // The text after the last break still needs its final CR LF.
    if (start < n) {
        out.append(QStringView(p + start, n - start));
        out.append(u"\r\n");
    }
    return out;
}

// Breaks are normalised before encoding, as UTF-16 LE with a mark when unicode is set and
// otherwise with the current ANSI page. The file is written by saveFileAtomically, which receives
// errorText as is.
bool saveTextFile(const QString &fileName, const QString &text, bool unicode, QString *errorText)
{
    const QString lines = NormalizeLineBreaks(text);
    return saveFileAtomically(fileName, unicode ? EncodeUtf16LEWithBom(lines) : EncodeAnsi(lines),
                              errorText);
}
