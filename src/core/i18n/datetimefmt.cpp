// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/i18n/datetimefmt.h"

#include "core/i18n/messages.h"
#include "core/i18n/texttables.h"


// Day names are looked up as 1 = Sunday, hence the +1: dayOfWeek 0 (Sunday) asks for dayName(1),
// and the -1 set for an invalid time asks for dayName(0), which is empty.
QString FormatSystemTimeLong(const TSystemTime &st)
{
    return fmt(sDateFormat, dayName(st.dayOfWeek + 1), st.day, monthName(st.month), st.year,
               st.hour, st.minute, st.second);
}

QString FormatDateTimeLong(const QDateTime &t)
{
    TSystemTime st;
    if (t.isValid()) {
        const QDate d = t.date();
        const QTime tm = t.time();
        st.year = d.year();
        st.month = d.month();
        // Sunday 7 becomes 0 and Monday 1 stays 1, which matches the 0-based count of TSystemTime.
        st.dayOfWeek = d.dayOfWeek() % 7; // Qt counts Monday 1 .. Sunday 7
        st.day = d.day();
        st.hour = tm.hour();
        st.minute = tm.minute();
        st.second = tm.second();
    } else {
        st.dayOfWeek = -1; // no day name
    }
    return FormatSystemTimeLong(st);
}

QString FormatDateTimeShort(const QDateTime &t)
{
    const QDate d = t.date();
    const QTime tm = t.time();
    return QString::asprintf("%.2d.%.2d.%.4d  %.2d:%.2d:%.2d", d.day(), d.month(), d.year(),
                             tm.hour(), tm.minute(), tm.second());
}

QString FormatSeconds(qint64 seconds)
{
    // Hours are not reduced modulo 24, so 90061 seconds give 25, 1 and 1.
    return QString::asprintf("%.2lld:%.2lld:%.2lld", seconds / 3600, (seconds / 60) % 60,
                             seconds % 60);
}
