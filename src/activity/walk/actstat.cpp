// SPDX-License-Identifier: GPL-3.0-or-later
#include "actstat.h"

#include "core/i18n/messages.h"
#include "core/msts/mstsvalues.h"
#include "text/textformat.h"
#include "core/i18n/texttables.h"

using namespace Qt::StringLiterals;

// Resets the statistics of one activity and turns them into the statistics list. actStatRows
// builds the captioned rows in display order, actStatNotesText the description-and-briefing block,
// and actStatCopyText joins the two for the clipboard. Because the copy text is built from
// actStatRows, the list and the clipboard always carry the same rows.
void TActStat::ClearStat()
{
    // Assigning an empty brace list zeroes all three counters of each array.
    aConsists = {};
    aEngines = {};
    aWagons = {};
    Difficulty = Season = Weather = 0;
    PlayerLoco.clear();
    StartTime.clear();
    Length.clear();
    PunktA.clear();
    PunktB.clear();
    ActDispName.clear();
    Description.clear();
    Briefing.clear();
    StartSpeed.clear();
    SpeedEdi.clear();
    RouteName.clear();
    TrafFile.clear();
    HasLoco = false;
    // Only the pointers are reset; the elements they pointed to belong to the walker.
    PlayerConsist = nullptr;
    PlayerService = nullptr;
}

QList<TActStatRow> actStatRows(const TActStat &stat)
{
    QList<TActStatRow> rows;
    const auto add = [&rows](int group, const QString &caption, const QString &value) {
        rows.append(TActStatRow{group, caption, value});
    };
    const auto num = [](int n) { return QString::number(n); };

    // Without a player locomotive, the needed-trainset text is shown in square brackets.
    const QString loco = stat.PlayerLoco.isEmpty() ? u'[' + sNeedTrainset + u']' : stat.PlayerLoco;
    add(0, sStatPlayerLoco, loco);
    add(0, sStatDepart, stat.PunktA);
    add(0, sStatArrive, stat.PunktB);
    add(0, sStatStartTime, stat.StartTime);
    add(0, sStatRoadTime, stat.Length);
    // The unit is joined with a space even when SpeedEdi is empty, so the value then ends in a
    // trailing space.
    add(0, sStatStartSpeed, stat.StartSpeed + u' ' + stat.SpeedEdi);
    // The table accessors give an empty text for values the tables do not hold.
    add(0, sStatDifficulty, difficultyName(stat.Difficulty));
    add(0, sStatSeason, seasonName(stat.Season));
    add(0, sStatWeather, weatherName(stat.Weather));

    // The heading order matches the counter index: 0 player, 1 traffic, 2 static.
    const QString *headings[3] = {&sStatConNodePlayer, &sStatConNodeTraffic, &sStatConNodeStatic};
    for (int i = 0; i < 3; ++i) {
        // Heading rows have an empty value, so the copy text writes their caption alone.
        add(1, *headings[i], QString());
        add(1, sStatTotalConsists, num(stat.aConsists[i]));
        add(1, sStatTotalLoco, num(stat.aEngines[i]));
        add(1, sStatTotalWag, num(stat.aWagons[i]));
    }
    // The total row adds the three groups, e.g. consists {1, 3, 2} gives 6.
    const auto sum = [](const std::array<int, 3> &a) { return a[0] + a[1] + a[2]; };
    add(1, sStatConNodeTotal, QString());
    add(1, sStatTotalConsists, num(sum(stat.aConsists)));
    add(1, sStatTotalLoco, num(sum(stat.aEngines)));
    add(1, sStatTotalWag, num(sum(stat.aWagons)));
    return rows;
}

QString actStatNotesText(const TActStat &stat)
{
    // Built once: CR LF CR LF followed by 34 em dashes.
    static const QString separator = u"\r\n\r\n"_s + QString(34, QChar(0x2014));
    return sStatDescr + u"\r\n\r\n"_s + StripQuotes(stat.Description, true) + separator +
           u"\r\n"_s + sStatBrief + u"\r\n\r\n"_s + StripQuotes(stat.Briefing, true);
}

QString actStatCopyText(const TActStat &stat)
{
    QString text;
    for (const TActStatRow &row : actStatRows(stat)) {
        text += row.caption;
        // Rows with an empty value, headings above all, get no dash.
        if (!row.value.isEmpty())
            text += u" \u2014 "_s + row.value;
        text += u"\r\n"_s;
    }
    return text + u"\r\n\r\n"_s + actStatNotesText(stat);
}
