// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Formatting of localized texts. Every text of Localization.sil that takes
// values is a printf-style format and goes through fmt(), the parser's status
// and file-error texts too (which is why it lives in the text layer); number
// patterns (sConsistsFileSize and the fixed column patterns such as
// "###,###") go through formatNumber(). Output never depends on the system locale: the
// decimal separator is "." and the digit-group separator is ",", unless the
// program that shows the text chose the decimal comma (setNumberStyle).
//
// Conversions of fmt():  %[N$][flags][width][.precision]type
//   N$      take the N-th value (1-based) instead of the next one, so a
//           translation may reorder the values; later conversions continue
//           with value N+1
//   flags   "-" left-align, "0" pad numbers with zeros, "'" group digits,
//           "+" always show the sign
//   type    d i   integer (precision = minimum digits, "%.2d" gives "05")
//           u     integer, shown without sign
//           x X   integer in hexadecimal
//           f     fixed point, precision 6 unless given ("%.1f")
//           e g   scientific / shortest
//           s     text (precision = maximum characters)
//           c     one character
//           %%    a percent sign
// Values are converted where sensible: a number given to %s prints as a
// number, a float given to %d is rounded, a text given to %d that reads as a
// number prints as that number. A conversion without a value is left in the
// output as written, so a bad translation shows instead of crashing; values
// not used are ignored.

#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringBuilder>
#include <QStringView>
#include <QList>

#include <concepts>
#include <initializer_list>
#include <span>

// How numbers of fmt() and formatNumber() are written, for the whole program:
// Point "1,234.5" (the default; files and the command line keep it), Comma
// "1 234,5" with a no-break space (the windows in Russian, as its readers expect).
enum class NumberStyle { Point, Comma };
void setNumberStyle(NumberStyle style);
NumberStyle numberStyle();

class FmtArg
{
public:
    enum Kind { Int, UInt, Float, Text };

    template <std::integral T>
    FmtArg(T v)
    {
        if constexpr (std::is_signed_v<T>) {
            m_kind = Int;
            m_int = static_cast<long long>(v);
        } else {
            m_kind = UInt;
            m_uint = static_cast<unsigned long long>(v);
        }
    }
    template <std::floating_point T>
    FmtArg(T v) : m_kind(Float), m_float(static_cast<double>(v))
    {
    }
    FmtArg(const QString &s) : m_kind(Text), m_text(s) {}
    FmtArg(QStringView s) : m_kind(Text), m_text(s.toString()) {}
    FmtArg(QLatin1String s) : m_kind(Text), m_text(s) {}
    FmtArg(QChar c) : m_kind(Text), m_text(c) {}
    FmtArg(const char16_t *s) : m_kind(Text), m_text(QString::fromUtf16(s)) {}
    // QStringBuilder expressions (a % b) without an explicit QString(...).
    template <typename A, typename B>
    FmtArg(const QStringBuilder<A, B> &s) : m_kind(Text), m_text(QString(s))
    {
    }

    Kind kind() const { return m_kind; }
    long long toInt() const;
    unsigned long long toUInt() const;
    double toDouble() const;
    QString toText() const;

private:
    Kind m_kind;
    long long m_int = 0;
    unsigned long long m_uint = 0;
    double m_float = 0;
    QString m_text;
};

QString formatArgs(const QString &pattern, std::span<const FmtArg> args);
inline QString formatArgs(const QString &pattern, std::initializer_list<FmtArg> args)
{
    return formatArgs(pattern, std::span<const FmtArg>(args.begin(), args.size()));
}

// fmt(sActCtrlMissing, total, missing)
template <typename... Args>
QString fmt(const QString &pattern, const Args &...args)
{
    return formatArgs(pattern, {FmtArg(args)...});
}

// The value indices (1-based) that the conversions of a format refer to, in
// order of appearance, one entry per conversion ("%%" not counted). Used to
// check translations against each other.
QList<int> formatArgIndices(const QString &pattern);

// A number shown with a pattern in the manner of the classic FormatFloat:
//   0   a digit that is always shown
//   #   a digit shown only when significant
//   .   the decimal point (the digits after it set the rounding; trailing
//       "#" digits are dropped when zero)
//   ,   anywhere in the integer part: group the digits by thousands
//   ;   separates sections: positive;negative;zero (negative without the sign)
//   "x" 'x'  quoted text is copied as is; so is any other character
// "###,###" shows 1234 as "1,234" and 0 as an empty text; "###,###0.00"
// shows 0 as "0.00"; "0.0" shows 1.5 as "1.5". An empty pattern shows the
// shortest exact form.
QString formatNumber(const QString &pattern, double value);
