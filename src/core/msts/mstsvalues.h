// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading values out of MSTS text: quotes, continued strings, leading numbers,
// SQL literals, and the event outcome names of activity files.
//
// All functions are pure; none of them throws except LeadingNumber(), whose
// conversion error is meant to end the command that asked for the number.

#include "core/msts/mststypes.h"

#include <QString>

#include <optional>
#include <stdexcept>

// A text that must be a number is not one. Carries the offending text; the
// command that started the work catches it and shows it in an error box.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Removes leading and trailing double quotes (and single quotes when
// alsoSingle). A text made only of quotes gives an empty text.
QString StripQuotes(const QString &s, bool alsoSingle = false);
QStringView StripQuotes(QStringView s, bool alsoSingle = false);
// The same for single quotes only.
QString StripSingleQuotes(const QString &s);
// Removes one enclosing pair of double quotes; anything else is returned as is.
QString Unquote(const QString &s);

// Display text of an MSTS string node as the parser keeps it (quotes, "+"
// continuations, line breaks and escapes included): continued pieces are
// joined, \" becomes a quote, \n a line break (CR LF), and the enclosing quotes
// go.
QString DecodeMSTSString(const QString &s);

// SQL literals. QuoteSQLString strips apostrophes at both ends, doubles the
// ones inside and encloses the rest in apostrophes, so any text is safe to put
// into a statement.
QString QuoteSQLString(const QString &s);
QString IntToSQL(qint64 n);
QString BoolToSQL(bool b); // "TRUE" / "FALSE"

// The value of the leading run of digits and points ("12.5m" gives 12.5,
// "42t" gives 42). The point is always the decimal separator. Throws
// EConvertError when the run is empty or is not a number ("-5", "m", "1.2.3").
double LeadingNumber(const QString &s);

// The number `text` spells, read as QString::toDouble reads it (the point as
// separator, spaces around allowed, signs, exponents, "inf"); nullopt when it
// spells none. Plain decimals, the common case in MSTS files, are read
// without going through the locale machinery.
std::optional<double> DecimalValue(QStringView text);

// Localized yes/no (the yes-and-no text table) and existence texts
// (sMainTreeCapOK / sMainTreeCapMissing).
QString YesNoText(bool b);
QString ExistsText(bool b);

// Event outcomes: the name of an outcome block of an activity event
// ("IncActLevel", ...; the empty name for none) to its TTaskResult. Names are
// matched exactly, with regard to case. Returns false for an unknown name.
bool TaskResultOfOutcome(const QString &name, TTaskResult *result);
// The outcome name of a result (the inverse of the above).
QString OutcomeNameOfTaskResult(TTaskResult result);
