#include "operations/saves/saveddata.h"

#include <QRegularExpression>

namespace {

// Group 1 takes the longest run of 1 to 12 characters that lets the rest
// match; [0-9] rather than \d, which would also take other scripts' digits.
const QRegularExpression &pattern()
{
    static const QRegularExpression re(
        QStringLiteral("^(.{1,12})_([0-9]{2})([0-9]{2})([0-9]{4})_([0-9]{2})([0-9]{2})([0-9]{2})(.*?)\\.(sav|rtf)$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

bool ParseSavedGameName(const QString &fileName, TSavedGameName *parts)
{
    // Cheap test first: most files beside saves are saves, the others are
    // mostly pictures and notes.
    if (fileName.size() < 21
        || !(fileName.endsWith(QLatin1String(".sav"), Qt::CaseInsensitive)
             || fileName.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive)))
        return false;
    const QRegularExpressionMatch m = pattern().match(fileName);
    if (!m.hasMatch())
        return false;
    auto number = [&m](int group) { return m.capturedView(group).toInt(); };
    parts->activity = m.captured(1);
    parts->day = number(2);
    parts->month = number(3);
    parts->year = number(4);
    parts->hour = number(5);
    parts->minute = number(6);
    parts->second = number(7);
    parts->ext = m.captured(9);
    parts->monthText = m.captured(3) + u'.' + m.captured(4);
    parts->valid = QDate::isValid(parts->year, parts->month, parts->day)
        && QTime::isValid(parts->hour, parts->minute, parts->second);
    return true;
}

QDateTime TSavedGameName::time() const
{
    if (!valid)
        return {};
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QDateTime TSavedGameName::monthStart() const
{
    const QDate first(year, month, 1);
    return first.isValid() ? QDateTime(first, QTime(0, 0), Qt::UTC) : QDateTime();
}

QString TSavedGameName::timeText() const
{
    if (!valid)
        return {};
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

bool isExploreActivity(const QString &activity)
{
    return activity.compare(QLatin1String("explore"), Qt::CaseInsensitive) == 0;
}
