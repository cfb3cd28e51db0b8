// SPDX-License-Identifier: GPL-3.0-or-later
// Date and time texts: the fixed short forms and the localized long form.

#include "core/i18n/datetimefmt.h"
#include "core/i18n/tsimodule.h"

#include <gtest/gtest.h>

// Checks the fixed short date-time text, the hours-minutes-seconds text of a second count, and the
// long form, whose day names, month names and layout come from the loaded localization and follow
// its active language. The short form puts two spaces between date and time. Hours run past 24 and
// 99: 90061 seconds is 25 h 1 min 1 s, and 360000 is 100 h.
TEST(Dates, ShortFormsAndSeconds)
{
    const QDateTime t(QDate(2011, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(FormatDateTimeShort(t), QStringLiteral("05.03.2011  07:08:09"));

    const struct
    {
        qint64 seconds;
        const char *want;
    } cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3600, "01:00:00"},
                 {90061, "25:01:01"}, {360000, "100:00:00"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatSeconds(c.seconds), QLatin1String(c.want)) << c.seconds;
}

TEST(Dates, LongFormFollowsTheLanguage)
{
    // The long forms read texts loaded by this module, so it must stay alive until the English
    // checks at the end; the Russian expectations rely on it starting in Russian.
    TTsiModule tsi(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
    // Sunday, 1 January: the first entries of the day and month tables.
    const QDateTime sunday(QDate(2023, 1, 1), QTime(8, 5, 3));
    const QDateTime saturday(QDate(2022, 12, 31), QTime(23, 59, 59));
    EXPECT_EQ(FormatDateTimeLong(sunday), QStringLiteral("Воскресенье, 1 января 2023 г., 08:05:03"));
    EXPECT_EQ(FormatDateTimeLong(saturday), QStringLiteral("Суббота, 31 декабря 2022 г., 23:59:59"));

    TSystemTime st;
    st.year = 2011;
    st.month = 3;
    st.dayOfWeek = 6; // Saturday
    st.day = 5;
    st.hour = 7;
    st.minute = 8;
    st.second = 9;
    tsi.setActiveLanguage(TTsiModule::ENGLISH);
    EXPECT_EQ(FormatSystemTimeLong(st), QStringLiteral("Saturday, March 5, 2011, 07:08:09"));
    EXPECT_EQ(FormatDateTimeLong(sunday), QStringLiteral("Sunday, January 1, 2023, 08:05:03"));
}
