// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/msts/mstsvalues.h"

#include "core/i18n/messages.h"
#include "core/i18n/texttables.h"

#include <QHash>

#include <array>
#include <charconv>

EConvertError::EConvertError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

namespace {

QStringView stripChars(QStringView s, bool dbl, bool single)
{
    auto isQuote = [&](QChar c) {
        return (dbl && c == u'"') || (single && c == u'\'');
    };
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isQuote(s.at(begin)))
        ++begin;
    while (end > begin && isQuote(s.at(end - 1)))
        --end;
    return s.sliced(begin, end - begin);
}

// The whole of `s` again (sharing its text) when nothing was stripped.
QString stripped(const QString &s, QStringView part)
{
    return part.size() == s.size() ? s : part.toString();
}

} // namespace

QString StripQuotes(const QString &s, bool alsoSingle)
{
    return stripped(s, stripChars(s, true, alsoSingle));
}

QStringView StripQuotes(QStringView s, bool alsoSingle)
{
    return stripChars(s, true, alsoSingle);
}

QString StripSingleQuotes(const QString &s)
{
    return stripped(s, stripChars(s, false, true));
}

QString Unquote(const QString &s)
{
    // A lone quote both begins and ends the text; it is removed once.
    if (s.isEmpty() || !s.startsWith(u'"') || !s.endsWith(u'"'))
        return s;
    if (s.size() == 1)
        return QString();
    return s.mid(1, s.size() - 2);
}

QString DecodeMSTSString(const QString &s)
{
    QString r = s;
    r.remove(u'\t');
    r.remove(QStringLiteral("\"+"));
    // A continued piece starts on a new line after its indentation and opening
    // quote. MSTS indents it with one blank; runs of blanks (and none, once
    // tabs are gone) are taken the same way.
    QString joined;
    joined.reserve(r.size());
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (r.at(i) == u'\r' && i + 1 < r.size() && r.at(i + 1) == u'\n') {
            qsizetype j = i + 2;
            while (j < r.size() && r.at(j) == u' ')
                ++j;
            if (j < r.size() && r.at(j) == u'"') {
                i = j;
                continue;
            }
        }
        joined.append(r.at(i));
    }
    joined.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    joined.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    return Unquote(joined);
}

QString QuoteSQLString(const QString &s)
{
    QString inner = StripSingleQuotes(s);
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QString IntToSQL(qint64 n)
{
    return QString::number(n);
}

QString BoolToSQL(bool b)
{
    return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

std::optional<double> DecimalValue(QStringView text)
{
    // Digits with at most one point, converted by std::from_chars: the same
    // correctly rounded value as the locale-aware conversion, many times
    // faster. Anything else takes the general way.
    constexpr qsizetype plainMax = 64;
    const qsizetype size = text.size();
    if (size > 0 && size <= plainMax) {
        char ascii[plainMax];
        bool plain = true;
        for (qsizetype i = 0; i < size && plain; ++i) {
            const char16_t c = text[i].unicode();
            plain = (c >= u'0' && c <= u'9') || c == u'.';
            ascii[i] = char(c);
        }
        if (plain) {
            double value = 0;
            const auto [end, error] = std::from_chars(ascii, ascii + size, value);
            if (error == std::errc() && end == ascii + size)
                return value;
        }
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

double LeadingNumber(const QString &s)
{
    qsizetype n = 0;
    while (n < s.size() && ((s.at(n) >= u'0' && s.at(n) <= u'9') || s.at(n) == u'.'))
        ++n;
    const QStringView run = QStringView(s).left(n);
    const std::optional<double> v = run.isEmpty() ? std::nullopt : DecimalValue(run);
    if (!v)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(run));
    return *v;
}

QString YesNoText(bool b)
{
    return yesNoName(b);
}

QString ExistsText(bool b)
{
    return b ? sMainTreeCapOK : sMainTreeCapMissing;
}

namespace {

// Outcome names in TTaskResult order; trNothing is the empty name.
constexpr std::array<const char16_t *, TaskResultCount> outcomeNames = {
    u"",
    u"IncActLevel",
    u"DecActLevel",
    u"ActivateEvent",
    u"RestoreActLevel",
    u"DisplayMessage",
    u"PlaySound",
    u"ActivitySuccess",
    u"ActivityFail",
    u"StartIgnoringSpeedLimits",
    u"StopIgnoringSpeedLimits",
};

const QHash<QString, TTaskResult> &outcomeMap()
{
    static const QHash<QString, TTaskResult> map = [] {
        QHash<QString, TTaskResult> m;
        for (int i = 0; i < TaskResultCount; ++i)
            m.insert(QString::fromUtf16(outcomeNames[size_t(i)]), TTaskResult(i));
        return m;
    }();
    return map;
}

} // namespace

bool TaskResultOfOutcome(const QString &name, TTaskResult *result)
{
    const auto &map = outcomeMap();
    const auto it = map.constFind(name);
    if (it == map.constEnd())
        return false;
    if (result)
        *result = it.value();
    return true;
}

QString OutcomeNameOfTaskResult(TTaskResult result)
{
    if (int(result) >= TaskResultCount)
        return QString();
    return QString::fromUtf16(outcomeNames[size_t(result)]);
}
