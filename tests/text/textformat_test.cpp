// SPDX-License-Identifier: GPL-3.0-or-later
// fmt() and formatNumber(): the formatting every localized text goes through.

#include "text/textformat.h"

#include <gtest/gtest.h>

#include <limits>

// Every case is built when the array initializes, so each fmt call runs before any check. The rows
// cover padding and precision: "%.2d" pads 8 to 08 but keeps 123 whole, and "%.1f" of -0.04 loses
// its sign once it rounds to zero. The last row only checks that a huge width gives leading
// spaces, reading just the first three characters instead of the whole result.
TEST(TextFormat, Conversions)
{
    // Each row pairs the text fmt produced with the expected UTF-16 text, so Cyrillic and
    // guillemet expectations compare exactly.
    struct Case
    {
        QString got;
        const char16_t *want;
    };
    const Case cases[] = {
        {fmt(QStringLiteral("%d files"), 5), u"5 files"},
        {fmt(QStringLiteral("%.2d:%.2d:%.2d"), 8, 5, 123), u"08:05:123"},
        {fmt(QStringLiteral("%d"), -7), u"-7"},
        {fmt(QStringLiteral("%05d|%5d|%-5d|"), -42, 42, 42), u"-0042|   42|42   |"},
        {fmt(QStringLiteral("%'d"), 1234567), u"1,234,567"},
        {fmt(QStringLiteral("%u"), std::numeric_limits<unsigned long long>::max()), u"18446744073709551615"},
        {fmt(QStringLiteral("%d"), std::numeric_limits<long long>::min()), u"-9223372036854775808"},
        {fmt(QStringLiteral("%x %X %.4x"), 255, 255, 10), u"ff FF 000a"},
        {fmt(QStringLiteral("%.2f"), 3.14159), u"3.14"},
        {fmt(QStringLiteral("%f"), 1.5), u"1.500000"},
        {fmt(QStringLiteral("%.1f"), -0.04), u"0.0"},
        {fmt(QStringLiteral("%+.1f"), 2.0), u"+2.0"},
        {fmt(QStringLiteral("%'.2f"), 1234567.891), u"1,234,567.89"},
        {fmt(QStringLiteral("%8.3f|"), 3.14159), u"   3.142|"},
        {fmt(QStringLiteral("«%s»"), QStringLiteral("Пример")), u"«Пример»"},
        {fmt(QStringLiteral("%.3s|%6s|%-6s|"), QStringLiteral("abcdef"), QStringLiteral("ab"), QStringLiteral("ab")), u"abc|    ab|ab    |"},
        {fmt(QStringLiteral("%c%c"), QChar(u'x'), 65), u"xA"},
        {fmt(QStringLiteral("100%% of %d"), 3), u"100% of 3"},
        // Values are converted where it makes sense.
        {fmt(QStringLiteral("%s and %s"), 12, 2.5), u"12 and 2.5"},
        {fmt(QStringLiteral("%d"), 2.6), u"3"},
        {fmt(QStringLiteral("%d"), QStringLiteral(" 12 ")), u"12"},
        {fmt(QStringLiteral("%.1f"), QStringLiteral("2.25")), u"2.3"},
        // An exact half rounds away from zero, as the classic Format does
        // (C's printf rounds it to even: 2.2, 0.12).
        {fmt(QStringLiteral("%.1f"), -2.25), u"-2.3"},
        {fmt(QStringLiteral("%.2f"), 0.125), u"0.13"},
        {fmt(QStringLiteral("%d"), true), u"1"},
        // Positional values let a translation reorder them.
        {fmt(QStringLiteral("%2$s, %1$s"), QStringLiteral("a"), QStringLiteral("b")), u"b, a"},
        {fmt(QStringLiteral("%1$s %3$s %2$d, %4$d"), QStringLiteral("Sunday"), 1, QStringLiteral("January"), 2023),
         u"Sunday January 1, 2023"},
        {fmt(QStringLiteral("%2$s %s"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")), u"b c"},
        // A bad translation shows, it does not crash: missing values and
        // unknown conversions stay as written, extra values are ignored.
        {fmt(QStringLiteral("%s and %d"), QStringLiteral("one")), u"one and %d"},
        {fmt(QStringLiteral("%9$s")), u"%9$s"},
        {fmt(QStringLiteral("%dd% %y %")), u"%dd% %y %"},
        {fmt(QStringLiteral("plain"), 1, 2), u"plain"},
        {fmt(QStringLiteral("%999999999999d|"), 1).left(3), u"   "},
    };
    // EXPECT_EQ does not stop the loop, so every failing row is reported.
    for (const Case &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf16(c.want));
}

TEST(TextFormat, ArgIndices)
{
    // Conversions without a number take consecutive argument numbers starting at 1.
    EXPECT_EQ(formatArgIndices(QStringLiteral("%s %d")), (QList<int>{1, 2}));
    // The plain %d after %1$d takes the number following the previous conversion, here 2, as "%2$s
    // %s" giving "b c" also shows.
    EXPECT_EQ(formatArgIndices(QStringLiteral("%3$s %1$d %d")), (QList<int>{3, 1, 2}));
    // "%%" and the unknown "%y" yield no argument number, matching fmt leaving "%y" as written.
    EXPECT_EQ(formatArgIndices(QStringLiteral("100%% %y")), QList<int>{});
}

TEST(TextFormat, NumberPatterns)
{
    struct Case
    {
        const char *pattern;
        double value;
        const char16_t *want;
    };
    // "#" places hide a zero part, so 0 and 0.4 (rounding to 0) give an empty cell, while "0"
    // places force digits: "000" on 7 gives 007. ";" splits positive, negative and zero sections,
    // and the negative section is written without its minus. Text in single or double quotes is
    // copied. 999.96 at one decimal rounds to 1000.0 and only then gains its group separator. An
    // empty pattern gives plain number text.
    const Case cases[] = {
        {"###,###", 0, u""}, // zero shows as an empty cell
        {"###,###", 0.4, u""},
        {"###,###", 1234, u"1,234"},
        {"###,###", 1234567.6, u"1,234,568"},
        {"###,###0.00", 0, u"0.00"},
        {"###,###0.00", 1234.5, u"1,234.50"},
        {"0.0", 1.5, u"1.5"},
        {"###,##0.0", 1536 / 1024.0, u"1.5"},
        {"###,##0.0", 999.96, u"1,000.0"},
        {"#,##0.##", 2, u"2"},
        {"#,##0.##", 2.5, u"2.5"},
        {"#,##0.##", 2.555, u"2.56"},
        {"000", 7, u"007"},
        {"#,##0", -1234, u"-1,234"},
        {"0.0", -0.01, u"0.0"},
        {"0.0;(0.0)", -2.5, u"(2.5)"},
        {"0.0;(0.0);nothing", 0, u"nothing"},
        {"0.0' KB'", 1.5, u"1.5 KB"},
        {"\"~\"0", 3, u"~3"},
        {"", 1.5, u"1.5"},
    };
    // The streamed pattern and value name the failing row.
    for (const Case &c : cases)
        EXPECT_EQ(formatNumber(QLatin1String(c.pattern), c.value), QString::fromUtf16(c.want))
            << "pattern " << c.pattern << " value " << c.value;
}

// The decimal comma the windows use in Russian: numbers only, texts and
// units as written; the point style comes back for files and the command line.
TEST(TextFormat, DecimalCommaStyle)
{
    // The number style is global state and is read at each call, so it must be set before the
    // array below is initialized.
    setNumberStyle(NumberStyle::Comma);
    // In comma style, grouping uses the no-break space U+00A0, while %s arguments and quoted units
    // keep their own points and commas.
    const struct
    {
        QString got;
        const char16_t *want;
    } cases[] = {
        {fmt(QStringLiteral("%.2f × %.2f м"), 9.6, 2.7), u"9,60 × 2,70 м"},
        {fmt(QStringLiteral("%'.1f t"), 1234.5), u"1\u00a0234,5 t"},
        {fmt(QStringLiteral("%'d. %s"), 1234567, QStringLiteral("a.b,c")), u"1\u00a0234\u00a0567. a.b,c"},
        {formatNumber(QStringLiteral("###,##0.00 \"MB\""), 1234.5), u"1\u00a0234,50 MB"},
        {formatNumber(QStringLiteral("0.0' K.B'"), 1.5), u"1,5 K.B"},
    };
    // Restored as soon as the results exist, before the checks run, so later tests start from the
    // point style.
    setNumberStyle(NumberStyle::Point);
    for (const auto &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf16(c.want));
    // Confirms that the point style is back.
    EXPECT_EQ(fmt(QStringLiteral("%.2f"), 9.6), QStringLiteral("9.60"));
}
