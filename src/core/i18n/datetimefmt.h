// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dates and times as the program shows them. The long forms use the localized
// format sDateFormat with the localized day and month names, so they follow
// the active language; the short forms are fixed.

#include <QDateTime>
#include <QString>

// A calendar time split into its fields, as file systems and the package
// format record it. dayOfWeek counts from 0 for Sunday.
struct TSystemTime
{
    int year = 0;
    int month = 0; // 1..12
    int dayOfWeek = 0; // 0 Sunday .. 6 Saturday
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

// sDateFormat filled with day name, day, month name, year, hour, minute,
// second. An invalid date-time gives the format with empty names and zeros.
QString FormatDateTimeLong(const QDateTime &t);
QString FormatSystemTimeLong(const TSystemTime &st);
// "05.03.2011  07:08:09" (two blanks between date and time).
QString FormatDateTimeShort(const QDateTime &t);
// "25:01:01" for 90061 seconds; the hours do not wrap at 24.
QString FormatSeconds(qint64 seconds);
