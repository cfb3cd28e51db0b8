// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The debug log of a run ("debugmode"): a file in <user files>/Debug named
// after the start time, opened with a rule and the start time and closed with
// the session time and the database's query totals. The database writes its
// queries into the same log (core/platform/debuglog.h, AppendLogLine) in
// between. Failing to make the folder leaves the run without a log.

#include <QDateTime>
#include <QString>

struct TDBDiagnostics;

class TQueryLog
{
public:
    // Starts the log below `userFilesDir`; `now` names the file.
    void start(const QString &userFilesDir, const QDateTime &now = QDateTime::currentDateTime());
    // The closing lines, in the active language; nothing when no log was started.
    void finish(const TDBDiagnostics &totals, const QDateTime &now = QDateTime::currentDateTime());

private:
    QDateTime m_started;
};
