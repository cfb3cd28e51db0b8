// SPDX-License-Identifier: GPL-3.0-or-later
// Reading values out of MSTS text, SQL literals, list texts and the event
// outcome map.

#include "core/msts/mstsvalues.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Makes a QString from a NUL-terminated UTF-16 literal, the form the tables below are written in.
QString u16(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

// StripQuotes drops double quotes at either end, each end on its own, so "'"' loses only its first
// character; with true it drops apostrophes too. Unquote removes quotes only when both ends are
// double quotes, and a lone " becomes empty.
TEST(Values, QuotesAreStrippedUnquotedAndQuotedForSql)
{
    struct Case
    {
        const char16_t *in;
        const char16_t *stripped;     // StripQuotes(in)
        const char16_t *strippedBoth; // StripQuotes(in, true)
        const char16_t *unquoted;     // Unquote(in)
        const char16_t *sql;          // QuoteSQLString(in)
    };
    // QuoteSQLString drops apostrophes at the ends, doubles those inside and wraps the rest in
    // apostrophes, so ''O'Brien'' gives 'O''Brien'; double quotes pass through.
    const Case cases[] = {
        {u"\"GP38\"", u"GP38", u"GP38", u"GP38", u"'\"GP38\"'"},
        {u"'GP38'", u"'GP38'", u"GP38", u"'GP38'", u"'GP38'"},
        {u"\"\"\"", u"", u"", u"\"", u"'\"\"\"'"},
        {u"\"'\"'", u"'\"'", u"", u"\"'\"'", u"'\"''\"'"},
        {u"\"", u"", u"", u"", u"'\"'"},
        {u"", u"", u"", u"", u"''"},
        {u"a\"b", u"a\"b", u"a\"b", u"a\"b", u"'a\"b'"},
        // Apostrophes at the ends go, one inside is doubled.
        {u"''O'Brien''", u"''O'Brien''", u"O'Brien", u"''O'Brien''", u"'O''Brien'"},
        {u"''''", u"''''", u"", u"''''", u"''"},
    };
    for (const Case &c : cases) {
        const QString in = u16(c.in);
        EXPECT_EQ(StripQuotes(in), u16(c.stripped)) << in.toStdString();
        EXPECT_EQ(StripQuotes(in, true), u16(c.strippedBoth)) << in.toStdString();
        EXPECT_EQ(Unquote(in), u16(c.unquoted)) << in.toStdString();
        EXPECT_EQ(QuoteSQLString(in), u16(c.sql)) << in.toStdString();
    }
    // StripSingleQuotes removes only the apostrophes around a value, leaving the double quotes
    // inside it.
    EXPECT_EQ(StripSingleQuotes(QStringLiteral("'\"x\"'")), QStringLiteral("\"x\""));
    EXPECT_EQ(IntToSQL(-42), QStringLiteral("-42"));
    EXPECT_EQ(BoolToSQL(true), QStringLiteral("TRUE"));
    EXPECT_EQ(BoolToSQL(false), QStringLiteral("FALSE"));
}

// DecodeMSTSString joins quoted pieces linked by + across a line end and blanks, turns \" into a
// quote and \n into CR LF, and returns unquoted text as it is.
TEST(Values, DecodeMSTSString)
{
    struct Case
    {
        const char16_t *in;
        const char16_t *want;
    };
    const Case cases[] = {
        {u"\"Morning train\"", u"Morning train"},
        // A string continued with "+" on the next line after one blank.
        {u"\"First part. \"+\r\n \"Second part.\"", u"First part. Second part."},
        // Three pieces, tabs for indentation, an escaped quote and a line break.
        {u"\"One \"+\r\n\t\"say \\\"two\\\"\\n\"+\r\n \t\"three\"", u"One say \"two\"\r\nthree"},
        {u"\"Line\\nbreak\"", u"Line\r\nbreak"},
        {u"no quotes", u"no quotes"},
        {u"\"\"", u""},
        {u"", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecodeMSTSString(u16(c.in)), u16(c.want)) << QString::fromUtf16(c.in).toStdString();
}

TEST(Values, LeadingNumber)
{
    struct Case
    {
        const char *in;
        double want;
    };
    // LeadingNumber reads the digits and at most one point at the start of the text and ignores
    // what follows, so 80kph gives 80 and .25in gives 0.25.
    const Case good[] = {{"42t", 42}, {"12.5m", 12.5}, {"0.5", 0.5}, {"80kph", 80},
                         {"7", 7},    {"3.", 3},       {".25in", 0.25}};
    // The point is the decimal separator whatever the locale says.
    const QLocale saved;
    // A German default locale uses a comma for decimals, yet the point must still be read; the old
    // default is restored afterwards so later tests are unaffected.
    QLocale::setDefault(QLocale(QLocale::German));
    for (const Case &c : good)
        EXPECT_DOUBLE_EQ(LeadingNumber(QLatin1String(c.in)), c.want) << c.in;
    QLocale::setDefault(saved);

    // A sign, a leading blank, a second point, a lone point or no digit at all each throw
    // EConvertError.
    for (const char *bad : {"", "-5", "m", " 5", "1.2.3", ".", "+1"})
        EXPECT_THROW(LeadingNumber(QLatin1String(bad)), EConvertError) << bad;
}

// Plain decimals take a quick way; every text must read as the general
// conversion reads it, bit for bit, and fail where it fails.
TEST(Values, DecimalValueReadsAsTheGeneralConversion)
{
    const char *texts[] = {"0",         "007",     "3.",        ".25",     "0.1",
                           "12345678901234567890.123456789",        "3.14159265358979323846",
                           "1e3",       "-2.5",    "+4",        " 6 ",     "inf",
                           "1.2.3",     ".",       "",          "5m",      "1,5",
                           "0000000000000000000000000000000000000000000000000000000000000000001.5"};
    for (const char *t : texts) {
        const QString text = QString::fromLatin1(t);
        bool ok = false;
        const double want = text.toDouble(&ok);
        const std::optional<double> got = DecimalValue(text);
        EXPECT_EQ(got.has_value(), ok) << t;
        if (got && ok)
            EXPECT_EQ(*got, want) << t;
    }
}

// TaskResultOfOutcome and OutcomeNameOfTaskResult must be inverses over every result, with
// trNothing named by the empty string.
TEST(Values, OutcomeNamesMapBothWays)
{
    const struct
    {
        const char *name;
        TTaskResult result;
    } pairs[] = {
        {"", trNothing},
        {"IncActLevel", trIncActLevel},
        {"DecActLevel", trDecActLevel},
        {"ActivateEvent", trActivateEvent},
        {"RestoreActLevel", trRestoreActLevel},
        {"DisplayMessage", trDisplayMessage},
        {"PlaySound", trPlaySound},
        {"ActivitySuccess", trActivitySuccess},
        {"ActivityFail", trActivityFail},
        {"StartIgnoringSpeedLimits", trStartIgnoringSpeedLimits},
        {"StopIgnoringSpeedLimits", trStopIgnoringSpeedLimits},
    };
    // Fails to compile if the table does not have exactly one row for each of the TaskResultCount
    // results.
    static_assert(std::size(pairs) == TaskResultCount);
    for (const auto &p : pairs) {
        // Preset to trActivityFail, so for every other row a call that leaves r untouched shows up
        // as a mismatch.
        TTaskResult r = trActivityFail;
        EXPECT_TRUE(TaskResultOfOutcome(QLatin1String(p.name), &r)) << p.name;
        EXPECT_EQ(r, p.result) << p.name;
        EXPECT_EQ(OutcomeNameOfTaskResult(p.result), QLatin1String(p.name));
    }
    // Exact names only.
    TTaskResult r = trNothing;
    EXPECT_FALSE(TaskResultOfOutcome(QStringLiteral("activitysuccess"), &r));
    EXPECT_FALSE(TaskResultOfOutcome(QStringLiteral("Unknown"), &r));
    // The failed lookups above leave the result unchanged.
    EXPECT_EQ(r, trNothing);
}

