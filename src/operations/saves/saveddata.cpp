// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/saves/saveddata.h"

#include <algorithm>

namespace {

// Only ASCII 0 to 9 count, matching the ASCII digits of the header's expression.
bool digits(const QChar *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] < u'0' || p[i] > u'9')
            return false;
    return true;
}

int number(const QChar *p, int n)
{
    int v = 0;
    // Expects digits already checked: "03" gives 3, "2011" gives 2011.
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i].unicode() - u'0');
    return v;
}

// "_DDMMYYYY_hhmmss" at p.
bool stamp(const QChar *p)
{
    // Reads p[0] through p[15]; the caller must leave 16 characters after p.
    return p[0] == u'_' && digits(p + 1, 8) && p[9] == u'_' && digits(p + 10, 6);
}

} // namespace

// A scan meets thousands of names: matched by hand rather than by the
// regular expression, with the same result.
bool ParseSavedGameName(const QString &fileName, TSavedGameName *parts)
{
    // Group 1 (k characters), the stamp (16), group 8 (any), ".sav" (4).
    const qsizetype length = fileName.size();
    // The shortest name is 21 characters: one for the activity, 16 for the stamp, 4 for ".sav" or
    // ".rtf".
    if (length < 21)
        return false;
    const QStringView ext = QStringView(fileName).right(3);
    if (fileName.at(length - 4) != u'.'
        || (ext.compare(u"sav", Qt::CaseInsensitive) != 0 && ext.compare(u"rtf", Qt::CaseInsensitive) != 0))
        return false;
    // "." matches anything but a line feed.
    if (fileName.contains(u'\n'))
        return false;
    const QChar *name = fileName.constData();
    // Tries the longest activity first, as the expression's group 1 would, and stops at length -
    // 20 so the stamp and extension still fit: for "A_01022011_123000.sav" (21 characters) only k
    // = 1 is tried.
    for (qsizetype k = std::min<qsizetype>(12, length - 20); k >= 1; --k) {
        if (!stamp(name + k))
            continue;
        const QChar *p = name + k + 1;
        parts->activity = fileName.left(k);
        // Mostly spelt in lower case: those share one string.
        static const QString sav = QStringLiteral("sav"), rtf = QStringLiteral("rtf");
        // Lowercase spellings reuse the shared strings; any other spelling, such as "SAV", is
        // copied as written.
        parts->ext = ext == sav ? sav : (ext == rtf ? rtf : ext.toString());
        parts->datePos = k + 1;
        parts->day = number(p, 2);
        parts->month = number(p + 2, 2);
        parts->year = number(p + 4, 4);
        parts->hour = number(p + 9, 2);
        parts->minute = number(p + 11, 2);
        parts->second = number(p + 13, 2);
        // A name with an impossible date such as 31.02 still parses and returns true; only valid
        // is false.
        parts->valid = QDate::isValid(parts->year, parts->month, parts->day)
            && QTime::isValid(parts->hour, parts->minute, parts->second);
        return true;
    }
    return false;
}

QDateTime TSavedGameName::time() const
{
    if (!valid)
        return {};
    // Built as UTC so that a local daylight-saving gap cannot shift or void the wall time.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QDateTime TSavedGameName::monthStart() const
{
    const QDate first(year, month, 1);
    // Month 0 or 13 gives an invalid date and so an invalid result.
    return first.isValid() ? QDateTime(first, QTime(0, 0), Qt::UTC) : QDateTime();
}

QString TSavedGameName::monthText(const QString &fileName) const
{
    // datePos points at the day's first digit, so +2 is the month and +4 the year: "_01032011_..."
    // gives "03.2011".
    return fileName.mid(datePos + 2, 2) + u'.' + fileName.mid(datePos + 4, 4);
}

QString TSavedData::timeText() const
{
    return SaveDate.isValid() ? SaveDate.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")) : QString();
}

bool isExploreActivity(const QString &activity)
{
    return activity.compare(QLatin1String("explore"), Qt::CaseInsensitive) == 0;
}
