// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The access layer of the rolling-stock database VNDB.db (SQLite through
// QtSql), shipped beside the program. It maps rolling-stock file names to
// display names per language, types and download sites, and holds the column
// definitions and section headings of the required-rolling-stock list.
//
// One TVNDatabase owns one connection and one query object; every operation
// replaces the query's text and runs it, and callers read the result straight
// afterwards, one query at a time, on the interface thread. The SQL texts are
// fixed; values go in through QuoteSQLString()/IntToSQL()/BoolToSQL(), the
// column definitions of SYS_TSLIST come from the database by design.
//
// Failures: opening a missing or unreadable file and any failing query throw
// EDBError, which ends the operation that asked; the caller shows it (the
// activity walker catches it for GetTrainsetName and uses the file name).
//
// Diagnostics: with setDiagnostics(true) every query is timed and written to
// the diagnostic log (AppendLogLine) with its row count, and the totals per
// kind are kept for the closing lines of the log. Off, no timer runs and
// nothing is written.

#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class EDBError : public std::runtime_error
{
public:
    EDBError(const QString &message, const QString &sql = QString());
    QString message() const { return m_message; }
    QString sql() const { return m_sql; }

private:
    QString m_message;
    QString m_sql;
};

// One language of COM_LANG.
struct TDBLangStruct
{
    int FId = 0;   // the language number (COM_LANG.FCOD): 1 RUSSIAN, 2 ENGLISH
    QString FLang; // COM_LANG.FLANG
};
using TDBLangList = QList<TDBLangStruct>;

// One column definition of the required-rolling-stock list (a SYS_TSLIST row).
class TDBTSStruct
{
public:
    int FId = 0;
    int FOrder = 0;
    bool FIs_slct = false; // the column is included
    bool FIs_VN = false;   // the value is the FSelect template alone, no query
    QString FDescr;        // the column's title
    QString FAux;          // template used when the file is not in the database
    QString FSelect;
    QString FFrom;
    QString FJoin;
    QString FWhere;
    QString FOrderBy;
};
// A column list, in FORDER order as read.
using TDBColumnList = QList<TDBTSStruct>;

// Query counts and elapsed milliseconds per kind, counted only with
// diagnostics on.
struct TDBDiagnostics
{
    int selectCount = 0;
    double selectMs = 0;
    int execCount = 0;
    double execMs = 0;
    int otherCount = 0; // the connection
    double otherMs = 0;
};

class TVNDatabase
{
public:
    // The file name beside the program.
    static QString defaultFileName(); // VNDB.db beside the program, else in ../share/velnor
    static constexpr const char *FileName = "VNDB.db";

    TVNDatabase();
    ~TVNDatabase();
    TVNDatabase(const TVNDatabase &) = delete;
    TVNDatabase &operator=(const TVNDatabase &) = delete;

    // Opens the database file (defaultFileName() when empty). Throws EDBError
    // when the file does not exist or cannot be opened; never creates it.
    void ConnectDatabase(const QString &fileName = QString());
    bool isConnected() const;
    QString fileName() const { return m_fileName; }
    void close();

    // Runs a select; the result is the shared query object, positioned before
    // its first row. Throws EDBError on failure.
    QSqlQuery &SelectQuery(const QString &sql);
    // Runs a change; returns the number of rows changed. Throws EDBError.
    int ExecQuery(const QString &sql);

    // The display name of a rolling-stock file (its name without extension) in
    // a language; empty when there is none.
    QString GetTrainsetName(const QString &fileName, int language);
    // The rolling-stock id of a file name, -1 when the database does not know it.
    int GetTrainsetID(const QString &fileName);
    // A section heading of the required-rolling-stock list; empty when none.
    QString GetListCaption(int language, int section);
    // Appends the languages in language-number order.
    void GetLanguages(TDBLangList &list);
    // Appends the column definitions in FORDER order.
    void GetColumnList(TDBColumnList &list);
    // Writes FORDER and FIS_SLCT of every entry back, in list order, all or
    // nothing: when one fails, none is kept and EDBError is thrown.
    void SaveColumnList(const TDBColumnList &list);
    // Runs the column query of `column` for rolling stock `id` in `language`
    // and appends one line per result row (its fields as text joined by "; ").
    void GetTrainsetColumn(int id, const TDBTSStruct &column, int language, QStringList &lines);

    // The SQL texts (exposed for the log, the list's query form and tests).
    static QString TrainsetColumnSQL(int id, const TDBTSStruct &column, int language);

    // Diagnostics (see above). Switching on starts the timer.
    void setDiagnostics(bool on);
    bool diagnostics() const { return m_diagnostics; }
    const TDBDiagnostics &diagnosticTotals() const { return m_totals; }

private:
    // Runs sql on the shared query and returns its time in ms (0 without
    // diagnostics); a failure is logged and thrown as EDBError.
    double runQuery(const QString &sql, bool forwardOnly);
    void logQuery(const QString &sql, const QString &rowsCaption, int rows, double ms) const;
    qint64 ticks() const;
    double msSince(qint64 startTicks) const;
    void logLine(const QString &line) const;

    QString m_connectionName;
    QString m_fileName;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_diagnostics = false;
    std::unique_ptr<QElapsedTimer> m_timer;
    TDBDiagnostics m_totals;
};
