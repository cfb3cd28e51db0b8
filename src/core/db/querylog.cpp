// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/querylog.h"

#include "core/db/vndatabase.h"
#include "core/i18n/messages.h"
#include "core/i18n/datetimefmt.h"
#include "core/platform/debuglog.h"
#include "core/platform/pathresolver.h"

#include <QDir>

namespace {

// Two empty lines, then a rule of 37 em dashes, separating the opening and closing blocks from the
// queries between them.
void appendRule()
{
    AppendLogLine(QStringLiteral("\r\n\r\n") + QString(37, QChar(0x2014)));
}

} // namespace

void TQueryLog::start(const QString &userFilesDir, const QDateTime &now)
{
    // The start time is kept even when no log is made, but finish() uses it only once a log file
    // name exists.
    m_started = now;
    const QString dir = makePath(QDir(userFilesDir).filePath(QStringLiteral("Debug")));
    // An empty path means the Debug folder could not be made; no log file is set, and finish()
    // then writes nothing.
    if (dir.isEmpty())
        return;
    // The year, then zero-padded month, day, hour, minute and second, so file names sort by start
    // time.
    const QString name = fmt(QStringLiteral("%s %d%.2d%.2d %.2d%.2d%.2d.txt"),
                             QStringLiteral("VN_ADO_Query_Log"), now.date().year(),
                             now.date().month(), now.date().day(), now.time().hour(),
                             now.time().minute(), now.time().second());
    SetLogFileName(QDir(dir).filePath(name));
    appendRule();
    AppendLogLine(FormatDateTimeLong(now));
}

void TQueryLog::finish(const TDBDiagnostics &totals, const QDateTime &now)
{
    // An empty name means start() never set a log for this run.
    if (LogFileName().isEmpty())
        return;
    appendRule();
    AppendLogLine(fmt(sLogClosing, FormatSeconds(m_started.secsTo(now))));
    AppendLogLine(sLogQueryStats);
    // The totals are kept in milliseconds and divided to give seconds: 1500 ms prints as 1.5.
    AppendLogLine(u'\t' + fmt(sLogSelects, totals.selectCount, totals.selectMs / 1000.0));
    AppendLogLine(u'\t' + fmt(sLogChanges, totals.execCount, totals.execMs / 1000.0));
    AppendLogLine(u'\t' + fmt(sLogOthers, totals.otherCount, totals.otherMs / 1000.0));
    AppendLogLine(QStringLiteral("Bye bye.."));
}
