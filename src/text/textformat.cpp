// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/textformat.h"

#include <cmath>
#include <limits>

// Float values are rounded half away from zero, and non-finite ones give 0. Text is trimmed and
// read as an integer first, then as a double that is rounded: " 2.5 " fails toLongLong, reads as
// 2.5 and gives 3. Text that is neither gives 0.
long long FmtArg::toInt() const
{
    switch (m_kind) {
    case Int:
        return m_int;
    case UInt:
        return static_cast<long long>(m_uint);
    case Float:
        if (!std::isfinite(m_float))
            return 0;
        return std::llround(m_float);
    case Text: {
        bool ok = false;
        const long long v = m_text.trimmed().toLongLong(&ok);
        if (ok)
            return v;
        const double d = m_text.trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? std::llround(d) : 0;
    }
    }
    return 0;
}

// UInt values pass unchanged, so numbers above the signed range survive. Every other kind goes
// through toInt() and is converted modulo 2^64, so -1 becomes 18446744073709551615.
unsigned long long FmtArg::toUInt() const
{
    return m_kind == UInt ? m_uint : static_cast<unsigned long long>(toInt());
}

double FmtArg::toDouble() const
{
    switch (m_kind) {
    case Int:
        return static_cast<double>(m_int);
    case UInt:
        return static_cast<double>(m_uint);
    case Float:
        return m_float;
    case Text:
        return m_text.trimmed().toDouble();
    }
    return 0;
}

// Floats use up to 15 significant digits in Qt's 'g' form, so 0.1 prints as "0.1" and 1e20 as
// "1e+20".
QString FmtArg::toText() const
{
    switch (m_kind) {
    case Int:
        return QString::number(m_int);
    case UInt:
        return QString::number(m_uint);
    case Float:
        return QString::number(m_float, 'g', 15);
    case Text:
        return m_text;
    }
    return {};
}

namespace {

struct Conversion
{
    int index = 0; // 1-based; 0 = next value
    bool left = false, zero = false, group = false, plus = false;
    // -1 means not given, both here and for precision; index 0 means the next value.
    int width = -1;
    int precision = -1;
    QChar type;
    qsizetype end = 0; // position after the conversion
};

// Parses the conversion that starts at pattern[pos] == '%'. Returns false when
// the text there is not a conversion we know.
bool parseConversion(const QString &p, qsizetype pos, Conversion *s)
{
    qsizetype i = pos + 1;
    const qsizetype n = p.size();
    // Only ASCII digits count, because isDigit() also accepts other scripts' digits. The value
    // stops at 10000. It always writes *out, 0 when no digit was read, and returns whether any
    // digit was read.
    auto readNumber = [&](int *out) {
        qsizetype start = i;
        long long v = 0;
        while (i < n && p[i].isDigit() && p[i].unicode() < 128) {
            v = v * 10 + (p[i].unicode() - '0');
            if (v > 10000)
                v = 10000; // keep widths sane whatever the text says
            ++i;
        }
        *out = int(v);
        return i > start;
    };
    // Positional index "N$".
    {
        // The digits count as an index only when '$' follows and the value is above 0. Otherwise i
        // goes back so the digits are read again as flags and width: in "%5d" the 5 becomes the
        // width, and in "%0$d" the 0 becomes a flag and then "$" is not a type.
        const qsizetype save = i;
        int v = 0;
        if (readNumber(&v) && i < n && p[i] == u'$' && v > 0) {
            s->index = v;
            ++i;
        } else {
            i = save;
        }
    }
    // Flags may repeat and come in any order.
    for (; i < n; ++i) {
        const QChar c = p[i];
        if (c == u'-')
            s->left = true;
        else if (c == u'0')
            s->zero = true;
        else if (c == u'\'')
            s->group = true;
        else if (c == u'+')
            s->plus = true;
        else
            break;
    }
    int v = 0;
    if (readNumber(&v))
        s->width = v;
    if (i < n && p[i] == u'.') {
        ++i;
        // A point without digits sets precision 0, because readNumber writes 0: "%.f" rounds to a
        // whole number.
        readNumber(&v);
        s->precision = v;
    }
    // A pattern that ends before the type letter, such as "%5", is no conversion and is copied
    // literally.
    if (i >= n)
        return false;
    const char16_t t = p[i].unicode();
    switch (t) {
    case u'd': case u'i': case u'u': case u'x': case u'X':
    case u'f': case u'F': case u'e': case u'E': case u'g': case u'G':
    case u's': case u'c':
        s->type = p[i];
        s->end = i + 1;
        return true;
    default:
        return false;
    }
}

// Process-wide. styled() reads it on every conversion, so a change affects all later output.
NumberStyle g_numberStyle = NumberStyle::Point;

// A number written with "," groups and "." decimals in the chosen style.
QString styled(QString number)
{
    if (g_numberStyle == NumberStyle::Point)
        return number;
    for (QChar &c : number) {
        if (c == u',')
            c = QChar(0x00A0);
        else if (c == u'.')
            c = u',';
    }
    return number;
}

// Takes bare digits with no sign. It puts ',' before each position where the remaining count is a
// multiple of three: "1234567" becomes "1,234,567".
QString groupDigits(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    out.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// Pads a number given as sign + body to the format item's width.
QString padNumber(const Conversion &s, QString sign, QString body)
{
    // Zeros go between sign and digits, and only for the "0" flag without "-". %05d of -42 gives
    // "-" and "42", length 3, so "-0042". Group separators count toward the width.
    if (s.width > 0 && s.zero && !s.left) {
        const qsizetype len = sign.size() + body.size();
        if (len < s.width)
            body = QString(s.width - len, u'0') + body;
    }
    return sign + body;
}

QString pad(const Conversion &s, const QString &text)
{
    // Text longer than the width is kept whole, never cut.
    if (s.width <= 0 || text.size() >= s.width)
        return text;
    const QString fill(s.width - text.size(), u' ');
    return s.left ? text + fill : fill + text;
}

QString convert(const Conversion &s, const FmtArg &a)
{
    switch (s.type.unicode()) {
    case u'd':
    case u'i':
    case u'u': {
        QString sign;
        QString digits;
        // For %u, or any UInt value, there is never a sign, and "+" is ignored.
        if (s.type == u'u' || a.kind() == FmtArg::UInt) {
            digits = QString::number(a.toUInt());
        } else {
            const long long v = a.toInt();
            if (v < 0) {
                sign = QStringLiteral("-");
                // Negating the minimum long long would overflow, so its digits are written out.
                digits = v == std::numeric_limits<long long>::min()
                        ? QStringLiteral("9223372036854775808")
                        : QString::number(-v);
            } else {
                digits = QString::number(v);
                if (s.plus)
                    sign = QStringLiteral("+");
            }
        }
        // Precision is the minimum digit count: %.3d of 5 gives "005". The zeros are added before
        // grouping, so they get grouped too.
        if (s.precision > 0 && digits.size() < s.precision)
            digits = QString(s.precision - digits.size(), u'0') + digits;
        if (s.group)
            digits = styled(groupDigits(digits));
        return pad(s, padNumber(s, sign, digits));
    }
    case u'x':
    case u'X': {
        // Negative values print as their 64-bit two's complement, so -1 gives "ffffffffffffffff".
        // Flags "+" and "'" have no effect here.
        QString digits = QString::number(static_cast<unsigned long long>(a.toInt()), 16);
        if (s.type == u'X')
            digits = digits.toUpper();
        if (s.precision > 0 && digits.size() < s.precision)
            digits = QString(s.precision - digits.size(), u'0') + digits;
        return pad(s, padNumber(s, QString(), digits));
    }
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G': {
        const double v = a.toDouble();
        // Infinity and NaN print as Qt writes them, with no style, sign handling or zero fill.
        if (!std::isfinite(v))
            return pad(s, QString::number(v));
        const int prec = s.precision < 0 ? 6 : s.precision;
        const char f = char(s.type.toLower().unicode());
        // The magnitude is formatted and the sign added separately. 'g' with precision 0 uses 1.
        QString body = QString::number(std::fabs(v), f, f == 'g' && prec == 0 ? 1 : prec);
        if (s.type.isUpper())
            body = body.toUpper();
        // No "-0.0": a value that rounds to zero shows without a sign.
        const bool allZero = [&] {
            for (QChar c : body) {
                if (c.isDigit() && c != u'0')
                    return false;
                if (c == u'e' || c == u'E')
                    break;
            }
            return true;
        }();
        QString sign;
        if (v < 0 && !allZero)
            sign = QStringLiteral("-");
        else if (s.plus)
            sign = QStringLiteral("+");
        // Grouping applies only to f/F and only to the integer part: %'.2f of 1234567.891 gives
        // "1,234,567.89".
        if (s.group && f == 'f') {
            const qsizetype dot = body.indexOf(u'.');
            const QString intPart = dot < 0 ? body : body.left(dot);
            body = groupDigits(intPart) + (dot < 0 ? QString() : body.mid(dot));
        }
        // Styling comes before padding, so the zero fill counts the no-break spaces and the
        // decimal comma.
        return pad(s, padNumber(s, sign, styled(body)));
    }
    case u's': {
        QString t = a.toText();
        if (s.precision >= 0 && t.size() > s.precision)
            t.truncate(s.precision);
        return pad(s, t);
    }
    case u'c': {
        // A number becomes the single UTF-16 unit of its low 16 bits. A text gives its first
        // character, or an empty text.
        QString t = a.kind() == FmtArg::Text ? a.toText().left(1)
                                             : QString(QChar(char16_t(a.toInt())));
        return pad(s, t);
    }
    }
    return {};
}

} // namespace

void setNumberStyle(NumberStyle style)
{
    g_numberStyle = style;
}

NumberStyle numberStyle()
{
    return g_numberStyle;
}

// Literal runs are copied, "%%" gives one '%', and a '%' that starts no known conversion is copied
// and the scan goes on after it. Each conversion takes its value by index. The next unnumbered one
// takes index+1, so "%2$s %s" uses values 2 and 3.
QString formatArgs(const QString &pattern, std::span<const FmtArg> args)
{
    QString out;
    out.reserve(pattern.size() + 16 * qsizetype(args.size()));
    const qsizetype n = pattern.size();
    int next = 1;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype pct = pattern.indexOf(u'%', i);
        if (pct < 0) {
            out += QStringView(pattern).mid(i);
            break;
        }
        out += QStringView(pattern).mid(i, pct - i);
        if (pct + 1 < n && pattern[pct + 1] == u'%') {
            out += u'%';
            i = pct + 2;
            continue;
        }
        Conversion s;
        if (!parseConversion(pattern, pct, &s)) {
            out += u'%';
            i = pct + 1;
            continue;
        }
        const int index = s.index > 0 ? s.index : next;
        next = index + 1;
        // The index is always at least 1. With too few values the conversion's own text stays in
        // the output.
        if (index <= qsizetype(args.size()))
            out += convert(s, args[index - 1]);
        else
            out += QStringView(pattern).mid(pct, s.end - pct);
        i = s.end;
    }
    return out;
}

// Same scan and numbering as formatArgs(), so the indices match the values it would use: "%2$d of
// %d%%" gives [2, 3].
QList<int> formatArgIndices(const QString &pattern)
{
    QList<int> result;
    const qsizetype n = pattern.size();
    int next = 1;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype pct = pattern.indexOf(u'%', i);
        if (pct < 0)
            break;
        if (pct + 1 < n && pattern[pct + 1] == u'%') {
            i = pct + 2;
            continue;
        }
        Conversion s;
        if (!parseConversion(pattern, pct, &s)) {
            i = pct + 1;
            continue;
        }
        const int index = s.index > 0 ? s.index : next;
        next = index + 1;
        result.append(index);
        i = s.end;
    }
    return result;
}

namespace {

struct NumberSection
{
    QString prefix, suffix;
    int intZeros = 0;      // '0' digits before the point
    int fracZeros = 0;     // '0' digits after the point
    // fracZeros is the place of the last '0' after the point, not a count of zeros: in "0.#0" both
    // it and fracDigits are 2.
    int fracDigits = 0;    // all digits after the point
    bool group = false;
    bool hasDigits = false;
};

// Text before the first placeholder, quoted or not, becomes the prefix. Text after a placeholder
// is held and dropped when another placeholder or the point follows, so only text after the last
// one becomes the suffix. In "\"$\"#,##0.00\" USD\"" that gives prefix "$" and suffix " USD". An
// unclosed quote runs to the end.
NumberSection parseSection(QStringView p)
{
    NumberSection s;
    bool inFraction = false;
    bool seenDigit = false;
    QString pendingLiteral; // literal text since the last digit placeholder
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype close = p.indexOf(c, i + 1);
            const QStringView quoted = close < 0 ? p.mid(i + 1) : p.mid(i + 1, close - i - 1);
            (seenDigit ? pendingLiteral : s.prefix) += quoted;
            i = close < 0 ? p.size() : close;
            continue;
        }
        if (c == u'0' || c == u'#') {
            seenDigit = true;
            s.hasDigits = true;
            pendingLiteral.clear(); // text between digits is not kept
            if (inFraction) {
                ++s.fracDigits;
                if (c == u'0')
                    s.fracZeros = s.fracDigits;
            } else if (c == u'0') {
                ++s.intZeros;
            }
            continue;
        }
        // A point opens the fraction only after a placeholder or right before '0' or '#'.
        // Otherwise it is literal, as in "Rev. 0", and so is any later point.
        if (c == u'.' && !inFraction && (seenDigit || (i + 1 < p.size() && (p[i + 1] == u'0' || p[i + 1] == u'#')))) {
            inFraction = true;
            seenDigit = true;
            pendingLiteral.clear();
            continue;
        }
        // ',' sets grouping anywhere after the first integer placeholder. Before one it is literal
        // prefix text.
        if (c == u',' && seenDigit && !inFraction) {
            s.group = true;
            continue;
        }
        (seenDigit ? pendingLiteral : s.prefix) += c;
    }
    s.suffix = pendingLiteral;
    return s;
}

QString applySection(const NumberSection &s, double magnitude, bool negative)
{
    // A section without placeholders shows only its text, whatever the value.
    if (!s.hasDigits)
        return s.prefix + s.suffix;
    // The value is rounded to fracDigits places. Trailing fraction zeros beyond fracZeros are
    // dropped, and all leading integer zeros are removed before padding to intZeros. "#.##" of 2.5
    // gives "2.50" then "2.5"; "###,###" of 0 gives "0" then "".
    QString fixed = QString::number(magnitude, 'f', s.fracDigits);
    QString intPart = fixed;
    QString frac;
    if (const qsizetype dot = fixed.indexOf(u'.'); dot >= 0) {
        intPart = fixed.left(dot);
        frac = fixed.mid(dot + 1);
    }
    // Optional fraction digits go when they are zero.
    while (frac.size() > s.fracZeros && frac.endsWith(u'0'))
        frac.chop(1);
    // Optional integer digits: no leading zeros unless the pattern asks for them.
    while (intPart.startsWith(u'0') && intPart.size() > 0)
        intPart.remove(0, 1);
    if (intPart.size() < s.intZeros)
        intPart = QString(s.intZeros - intPart.size(), u'0') + intPart;
    if (s.group)
        intPart = groupDigits(intPart);
    QString number = intPart;
    if (!frac.isEmpty())
        number += u'.' + frac;
    // A negative that rounds to all zeros loses its minus: "0.00" of -0.004 gives "0.00".
    const bool shownZero = [&] {
        for (QChar c : number)
            if (c.isDigit() && c != u'0')
                return false;
        return true;
    }();
    // The minus comes before the prefix.
    return (negative && !shownZero ? QStringLiteral("-") : QString()) + s.prefix + styled(number)
           + s.suffix;
}

} // namespace

QString formatNumber(const QString &pattern, double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (pattern.isEmpty())
        return QString::number(value, 'g', 15);

    // Split into sections at ';' outside quotes.
    QList<QStringView> sections;
    {
        qsizetype start = 0;
        QChar quote;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QChar c = pattern[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u';') {
                sections.append(QStringView(pattern).mid(start, i - start));
                start = i + 1;
            }
        }
        sections.append(QStringView(pattern).mid(start));
    }

    const NumberSection positive = parseSection(sections[0]);
    // The zero section needs three sections, the third non-empty, and -0.0 also counts as zero.
    // The negative section gets the magnitude and no sign: "0;(0);-" shows -5 as "(5)" and 0 as
    // "-". An empty section falls back to the first, with a minus for negatives.
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return applySection(parseSection(sections[2]), 0, false);
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return applySection(parseSection(sections[1]), -value, false);
    return applySection(positive, std::fabs(value), value < 0);
}
