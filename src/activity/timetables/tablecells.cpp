// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity/timetables/tablecells.h"

#include "core/i18n/datetimefmt.h"
#include "core/i18n/messages.h"
#include "core/i18n/texttables.h"
#include "core/msts/mstsvalues.h"
#include "text/textcodec.h"

#include <QSaveFile>

#include <functional>

namespace {

// Copies any range of QStrings, such as a fixed title array, into a list in the same order.
QStringList listOf(const auto &array)
{
    QStringList result;
    for (const QString &s : array)
        result.append(s);
    return result;
}

// Writes one title line and then one line per row from cells(i). Every line, the last included,
// ends with lineEnd, and fields are joined with ';' and no quoting, so a text that contains ';'
// shifts the columns after it.
QString csvOf(const QStringList &titles, qsizetype rows, const std::function<QStringList(int)> &cells,
              const QString &lineEnd)
{
    QString text = titles.join(u';') + lineEnd;
    for (int i = 0; i < rows; ++i)
        text += cells(i).join(u';') + lineEnd;
    return text;
}

} // namespace

QStringList timeTableTitles()
{
    return listOf(TimeTableColTitles);
}

QStringList workTableTitles()
{
    return listOf(WorkTableColTitles);
}

QStringList timeTableCells(const TTimeTableList &table, int row)
{
    const TTimeTable &r = table.at(row);
    QStringList cells;
    // The stop column is departure minus arrival, computed in 64 bits; for example, arrival 3600
    // and departure 3720 give 120 s.
    cells << r.Station << r.PlatformName << FormatSeconds(r.ArrivalTime)
          << FormatSeconds(qint64(r.DepartTime) - r.ArrivalTime) << FormatSeconds(r.DepartTime);
    if (row + 1 < table.size()) {
        const TTimeTable &n = table.at(row + 1);
        const qint64 seconds = qint64(n.ArrivalTime) - r.DepartTime;
        const double metres = n.DistanceDownPath - r.DistanceDownPath;
        // The speed is in km/h: metres per second times 3.6. For example, 12000 m in 600 s is 20
        // m/s, which shows as 72. A zero interval leaves the cell empty instead of dividing by
        // zero.
        cells << FormatSeconds(seconds) << fmt(sTimeTblFmt1, metres / 1000.0)
              << (seconds == 0 ? QString() : fmt(sTimeTblFmt2, metres / double(seconds) * 3.6));
    } else {
        cells << QString() << QString() << QString();
    }
    cells << fmt(sTimeTblFmt3, r.DistanceDownPath / 1000.0)
          << QString::number(qint64(r.SkipCount) + 1);
    return cells;
}

QStringList workTableCells(const TWorkTableList &table, int row)
{
    const TWorkTable &w = table.at(row);
    // Row numbers shown start at 1.
    return {QString::number(row + 1), w.TaskText, w.TaskResult, YesNoText(w.Reversable)};
}

QString timeTableCsv(const TTimeTableList &table, const QString &lineEnd)
{
    return csvOf(timeTableTitles(), table.size(), [&](int i) { return timeTableCells(table, i); },
                 lineEnd);
}

QString workTableCsv(const TWorkTableList &table, const QString &lineEnd)
{
    return csvOf(workTableTitles(), table.size(), [&](int i) { return workTableCells(table, i); },
                 lineEnd);
}

bool writeTableCsv(const QString &fileName, const QString &crlfText, QString *error)
{
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces fileName only on commit. After a failed
    // open, a short write or a failed commit, the previous file stays as it was and errorString
    // gives the reason.
    const QByteArray bytes = EncodeAnsi(crlfText);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
