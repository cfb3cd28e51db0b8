// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decoding and encoding of MSTS text files.
//
// A file is decoded by its byte-order mark: FF FE is UTF-16 little-endian,
// FE FF UTF-16 big-endian, EF BB BF UTF-8 (the mark itself is dropped).
// Without a mark, bytes that are valid UTF-8 and hold at least one multi-byte
// sequence are UTF-8: editors of today save so, and text in an 8-bit page
// (Cyrillic letters follow each other) practically never forms valid UTF-8.
// Other bytes are in the 8-bit code page: on Windows the system's ANSI page
// is the natural choice, elsewhere the settings name one (section "general",
// key "ansicodepage"); the default is "windows-1251". Plain ASCII reads the
// same either way and counts as the 8-bit page.
//
// The code page is process-wide state: set it at start-up (or when the
// setting changes) from the interface thread, not while files are read.

#include <QByteArray>
#include <QString>

enum class TMSTSEncoding : quint8 {
    encUtf16LE, // FF FE
    encUtf16BE, // FE FF
    encUtf8,    // EF BB BF
    encAnsi,    // no byte-order mark: the 8-bit code page
    encUtf8NoBom, // no byte-order mark, valid UTF-8 with multi-byte sequences
};

// Which encoding DecodeMSTSBytes() would use for these bytes (all of them:
// telling UTF-8 without a mark from the 8-bit page takes the whole text).
TMSTSEncoding DetectMSTSEncoding(const QByteArray &bytes);

// The text of a file's bytes, by byte-order mark, else as UTF-8 when they
// are valid UTF-8 beyond ASCII, else in the 8-bit page. The one decoder of
// MSTS text for the parser, the checks and the views.
// Malformed sequences become U+FFFD; nothing fails.
QString DecodeMSTSBytes(const QByteArray &bytes);

// Selects the 8-bit code page by its ICU/IANA name ("windows-1251",
// "windows-1252", "ISO-8859-5", ...). Returns false, and keeps the current
// page, when Qt knows no such encoding.
bool SetAnsiCodePageName(const QString &name);
QString AnsiCodePageName();

// Conversions in the current 8-bit page. Characters the page cannot
// represent are written as "?".
QString DecodeAnsi(const QByteArray &bytes);
QByteArray EncodeAnsi(const QString &text);

// UTF-16 little-endian with its byte-order mark (what MSTS itself writes).
QByteArray EncodeUtf16LEWithBom(const QString &text);

// Splits the text into lines at CR LF, at a lone CR and at a lone LF and joins
// them again with CR LF after every line, the last one included. An empty text
// stays empty; a text that already ends with a line break gets no extra line.
QString NormalizeLineBreaks(const QString &text);

// Saves `text` as a whole file (saveFileAtomically), its line breaks made
// CR LF, as UTF-16 LE with a byte-order mark when `unicode`, else in the
// system's 8-bit code page. False, with `errorText` saying why, when it
// could not be saved; the old file is then left as it was.
bool saveTextFile(const QString &fileName, const QString &text, bool unicode,
                  QString *errorText = nullptr);
