// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding MSTS text files (byte-order marks, UTF-8 without one, the 8-bit
// code page) and their line breaks.

#include "text/textcodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, ByteOrderMarksAndCodePage)
{
    const QString expect = QStringLiteral("Имя ( \"Ж\" )");
    QByteArray be("\xFE\xFF", 2);
    for (const QChar c : expect) {
        be.append(char(c.unicode() >> 8));
        be.append(char(c.unicode() & 0xFF));
    }
    struct
    {
        QByteArray bytes;
        TMSTSEncoding enc;
    } rows[] = {
        {EncodeUtf16LEWithBom(expect), TMSTSEncoding::encUtf16LE},
        {be, TMSTSEncoding::encUtf16BE},
        {QByteArray("\xEF\xBB\xBF") + expect.toUtf8(), TMSTSEncoding::encUtf8},
        {QByteArray("\xC8\xEC\xFF ( \"\xC6\" )"), TMSTSEncoding::encAnsi}, // windows-1251
        {expect.toUtf8(), TMSTSEncoding::encUtf8NoBom},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(DetectMSTSEncoding(r.bytes), r.enc);
        EXPECT_EQ(DecodeMSTSBytes(r.bytes), expect);
    }
    // Without a mark: UTF-8 only when the bytes are valid UTF-8 beyond ASCII.
    const struct
    {
        QByteArray bytes;
        TMSTSEncoding enc;
        QString text;
    } unmarked[] = {
        {"\xE2\x80\x94", TMSTSEncoding::encUtf8NoBom, QStringLiteral("\u2014")}, // em dash
        {"plain ( 1 )", TMSTSEncoding::encAnsi, QStringLiteral("plain ( 1 )")},
        // Russian in windows-1251: a lower-case letter after another is never
        // valid UTF-8.
        {"\xEF\xF0\xE8\xE2\xE5\xF2", TMSTSEncoding::encAnsi, QStringLiteral("привет")},
        // A lead byte with its continuation cut off by the end of the text.
        {"ok \xD0\x96 \xD0", TMSTSEncoding::encAnsi, QStringLiteral("ok Р\u2013 Р")},
        {"\xC0\x80", TMSTSEncoding::encAnsi, QStringLiteral("А\u0402")},        // overlong NUL
        {"\xED\xA0\x80", TMSTSEncoding::encAnsi, QStringLiteral("н\u00A0\u0402")}, // a surrogate
    };
    for (const auto &r : unmarked) {
        EXPECT_EQ(DetectMSTSEncoding(r.bytes), r.enc) << r.bytes.toHex().constData();
        EXPECT_EQ(DecodeMSTSBytes(r.bytes), r.text) << r.bytes.toHex().constData();
    }

    // Without a mark the configured 8-bit page decides.
    ASSERT_EQ(AnsiCodePageName(), QStringLiteral("windows-1251"));
    ASSERT_TRUE(SetAnsiCodePageName(QStringLiteral("windows-1252")));
    EXPECT_EQ(DecodeMSTSBytes(QByteArray("\xC0\xE9")), QStringLiteral("Àé"));
    EXPECT_EQ(EncodeAnsi(QStringLiteral("Àé\u0416")), QByteArray("\xC0\xE9?"));
    EXPECT_FALSE(SetAnsiCodePageName(QStringLiteral("no-such-page")));
    EXPECT_EQ(AnsiCodePageName(), QStringLiteral("windows-1252"));
    ASSERT_TRUE(SetAnsiCodePageName(QStringLiteral("windows-1251")));
    EXPECT_EQ(EncodeAnsi(QStringLiteral("Ж")), QByteArray("\xC6"));

    // A dangling byte of UTF-16 is a broken unit, not a crash.
    EXPECT_EQ(DecodeMSTSBytes(QByteArray("\xFF\xFE\x41\x00\x42", 5)),
              QStringLiteral("A\uFFFD"));
}

TEST(TextCodec, LineBreaksBecomeCrLf)
{
    const struct
    {
        const char *in, *out;
    } rows[] = {
        {"", ""},
        {"a", "a\r\n"},
        {"a\rb\nc\r\nd", "a\r\nb\r\nc\r\nd\r\n"},
        {"a\r\n", "a\r\n"},
        {"a\n\n", "a\r\n\r\n"},
        {"\r\r\n\n\r", "\r\n\r\n\r\n\r\n"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(NormalizeLineBreaks(QString::fromLatin1(r.in)), QString::fromLatin1(r.out))
            << r.in;
}

} // namespace
