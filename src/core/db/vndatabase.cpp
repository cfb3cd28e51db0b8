// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/vndatabase.h"

#include "core/msts/mstsvalues.h"
#include "core/platform/apppaths.h"
#include "core/platform/debuglog.h"
#include "text/textformat.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

// what() carries the message converted to UTF-8. The QString copy is kept so message() gives it
// back unchanged.
EDBError::EDBError(const QString &message, const QString &sql)
    : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql)
{
}

QString TVNDatabase::defaultFileName()
{
    // applicationDirPath() needs an application object. Without one, the current working directory
    // is used.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QString();
    if (dir.isEmpty())
        dir = QStringLiteral(".");
    return apppaths::dataFile(dir, QLatin1String(FileName));
}

TVNDatabase::TVNDatabase()
{
    // Qt registers connections process-wide by name, so each instance needs its own name: vndb-1,
    // vndb-2 and so on. The atomic keeps the count unique across threads.
    static std::atomic_int counter{0};
    m_connectionName = QStringLiteral("vndb-%1").arg(++counter);
}

TVNDatabase::~TVNDatabase()
{
    close();
}

// The query object exists only after a successful open and is dropped by close().
bool TVNDatabase::isConnected() const
{
    return m_query != nullptr;
}

void TVNDatabase::close()
{
    // With no connection registered under this name (never opened, or already closed), there is
    // nothing to release.
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    // The query is released first: a connection removed while a query still uses it makes Qt warn
    // and leaves that query invalid.
    m_query.reset();
    {
        // The handle lives only inside this block, so no copy of the connection is still held when
        // removeDatabase() runs.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

void TVNDatabase::ConnectDatabase(const QString &fileName)
{
    close();
    // An empty name means the default file beside the program.
    m_fileName = fileName.isEmpty() ? defaultFileName() : fileName;

    // The clock is read only with diagnostics on; otherwise start stays 0 and is not used.
    const qint64 start = m_diagnostics ? ticks() : 0;
    if (m_diagnostics)
        logLine(QStringLiteral("%1 — VN_connect: start").arg(start));

    // SQLite would create a missing file; an empty database is no use.
    if (!QFileInfo(m_fileName).isFile())
        throw EDBError(QStringLiteral("The database file %1 does not exist").arg(m_fileName));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(m_fileName);
        if (!db.open()) {
            const QString text = db.lastError().text();
            // The local handle is dropped before removal for the same reason as in close(). A
            // failed open leaves nothing registered and m_query null, so isConnected() stays
            // false.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw EDBError(QStringLiteral("Cannot open the database %1: %2").arg(m_fileName, text));
        }
        // The one query object is bound to this connection and reused by every later operation
        // until close().
        m_query = std::make_unique<QSqlQuery>(db);
    }

    if (m_diagnostics) {
        const double ms = msSince(start);
        logLine(QStringLiteral("%1 — VN_connect: end; время: %2 ms")
                    .arg(ticks())
                    .arg(ms, 0, 'f', 5));
        // Opening the connection is counted under "other" in the totals.
        ++m_totals.otherCount;
        m_totals.otherMs += ms;
    }
}

double TVNDatabase::runQuery(const QString &sql, bool forwardOnly)
{
    if (!m_query)
        throw EDBError(QStringLiteral("The database is not open"), sql);
    QSqlQuery &q = *m_query;
    // finish() discards the previous result. Rows of an earlier select cannot be read once another
    // query runs, so callers read each result before asking again.
    q.finish();
    // The cursor mode must be set before exec() for Qt to apply it to this result.
    q.setForwardOnly(forwardOnly);
    const qint64 start = m_diagnostics ? ticks() : 0;
    const bool ok = q.exec(sql);
    const double ms = m_diagnostics ? msSince(start) : 0;
    // On failure the statement and the driver's text are logged, diagnostics permitting, and the
    // thrown EDBError carries both.
    if (!ok) {
        const QString text = q.lastError().text();
        if (m_diagnostics) {
            logLine(sql);
            logLine(QStringLiteral("error: ") + text);
            logLine(QStringLiteral("\r\n"));
        }
        throw EDBError(text, sql);
    }
    return ms;
}

void TVNDatabase::logQuery(const QString &sql, const QString &rowsCaption, int rows, double ms) const
{
    logLine(sql);
    // The leading number is the raw tick count in nanoseconds, grouped by thousands, followed by
    // the caption, the row count and the time.
    logLine(formatNumber(QStringLiteral("###,###"), double(ticks())) + rowsCaption
            + QString::number(rows) + QStringLiteral("; время: ") + QString::number(ms, 'f', 5)
            + QStringLiteral(" ms"));
    logLine(QStringLiteral("\r\n"));
}

// A forward-only cursor is used only without diagnostics, since counting the rows needs last() and
// a jump back.
QSqlQuery &TVNDatabase::SelectQuery(const QString &sql)
{
    // Counting rows for the log needs a result that can be wound back.
    const double ms = runQuery(sql, !m_diagnostics);
    QSqlQuery &q = *m_query;
    if (m_diagnostics) {
        int rows = 0;
        // With 3 rows, last() stops at index 2, giving 3. With none, last() fails and 0 is logged.
        if (q.last())
            rows = q.at() + 1;
        // Rewinding puts the cursor before the first row again, so the caller's next() starts at
        // row one.
        q.seek(QSql::BeforeFirstRow);
        logQuery(sql, QStringLiteral(" — строк выбрано: "), rows, ms);
        ++m_totals.selectCount;
        m_totals.selectMs += ms;
    }
    return q;
}

int TVNDatabase::ExecQuery(const QString &sql)
{
    const double ms = runQuery(sql, true);
    QSqlQuery &q = *m_query;
    // Qt gives -1 when the driver cannot tell the number of rows changed.
    const int rows = q.numRowsAffected();
    if (m_diagnostics) {
        logQuery(sql, QStringLiteral(" — строк изменено: "), rows, ms);
        ++m_totals.execCount;
        m_totals.execMs += ms;
    }
    // Nothing is read from a change, so its result is released at once.
    q.finish();
    return rows;
}

// The joins are inner joins, so a file without a name in that language gives no row and an empty
// result. If several rows match, the first is taken.
QString TVNDatabase::GetTrainsetName(const QString &fileName, int language)
{
    QSqlQuery &q = SelectQuery(
        QStringLiteral(" SELECT N.FNAME  FROM (COM_FILES F  INNER JOIN COM_NAMES N ON F.FTS_ID = "
                       "N.FTS_ID)  INNER JOIN COM_LANG L ON N.FLANG_ID = L.FID  WHERE 1 = 1  AND "
                       "L.FCOD = ")
        + IntToSQL(language) + QStringLiteral(" AND F.FFILE = ") + QuoteSQLString(fileName));
    const QString name = q.next() ? q.value(0).toString() : QString();
    q.finish();
    return name;
}

int TVNDatabase::GetTrainsetID(const QString &fileName)
{
    QSqlQuery &q = SelectQuery(QStringLiteral(" SELECT FTS_ID  FROM COM_FILES  WHERE 1 = 1  AND "
                                              "FFILE = ")
                               + QuoteSQLString(fileName));
    // No matching row gives -1.
    const int id = q.next() ? q.value(0).toInt() : -1;
    q.finish();
    return id;
}

QString TVNDatabase::GetListCaption(int language, int section)
{
    QSqlQuery &q = SelectQuery(
        QStringLiteral(" SELECT FNODE  FROM SYS_TSLISTR  WHERE 1 = 1  AND FLANG_ID = ")
        + IntToSQL(language) + QStringLiteral(" AND FCOD = ") + IntToSQL(section));
    const QString caption = q.next() ? q.value(0).toString() : QString();
    q.finish();
    return caption;
}

// Rows are appended without clearing `list`, so earlier entries stay in front.
void TVNDatabase::GetLanguages(TDBLangList &list)
{
    QSqlQuery &q = SelectQuery(QStringLiteral(" SELECT FCOD, FLANG  FROM COM_LANG  ORDER BY FCOD "));
    while (q.next()) {
        TDBLangStruct lang;
        lang.FId = q.value(0).toInt();
        lang.FLang = q.value(1).toString();
        list.append(lang);
    }
    q.finish();
}

void TVNDatabase::GetColumnList(TDBColumnList &list)
{
    QSqlQuery &q = SelectQuery(
        QStringLiteral(" SELECT FID, FORDER, FIS_SLCT, FIS_VN, FDESCR, FAUX, FSELECT, FFROM, "
                       "FJOIN, FWHERE, FORDERBY  FROM SYS_TSLIST  ORDER BY FORDER "));
    while (q.next()) {
        TDBTSStruct c;
        c.FId = q.value(0).toInt();
        c.FOrder = q.value(1).toInt();
        // The flag columns are read as booleans: 0 is false and any other number is true.
        c.FIs_slct = q.value(2).toBool();
        c.FIs_VN = q.value(3).toBool();
        c.FDescr = q.value(4).toString();
        c.FAux = q.value(5).toString();
        c.FSelect = q.value(6).toString();
        c.FFrom = q.value(7).toString();
        c.FJoin = q.value(8).toString();
        c.FWhere = q.value(9).toString();
        c.FOrderBy = q.value(10).toString();
        list.append(c);
    }
    q.finish();
}

void TVNDatabase::SaveColumnList(const TDBColumnList &list)
{
    // All rows or none: a failure half-way must not leave two columns with
    // the same place.
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // A transaction is started only with an open connection. Without one, a non-empty list fails
    // on its first update through runQuery, and an empty list simply returns.
    const bool inTransaction = m_query && db.transaction();
    try {
        for (const TDBTSStruct &c : list) {
            ExecQuery(QStringLiteral(" UPDATE SYS_TSLIST  SET  FORDER = ") + IntToSQL(c.FOrder)
                      + QStringLiteral(", FIS_SLCT = ") + BoolToSQL(c.FIs_slct)
                      + QStringLiteral(" WHERE FID = ") + IntToSQL(c.FId));
        }
    } catch (...) {
        // The updates already made are undone, and the original exception is passed on unchanged.
        if (inTransaction)
            db.rollback();
        throw;
    }
    // A failed commit is rolled back, and the driver's error is thrown without SQL text.
    if (inTransaction && !db.commit()) {
        const QString text = db.lastError().text();
        db.rollback();
        throw EDBError(text);
    }
}

QString TVNDatabase::TrainsetColumnSQL(int id, const TDBTSStruct &column, int language)
{
    // Only `id` and `language` are converted. The column's FFrom, FSelect, FJoin, FWhere and
    // FOrderBy are spliced in as they stand, so FFrom "T" with FSelect "X" selects T.X. The outer
    // SELECT DISTINCT * drops repeated rows of the inner query.
    QString sql = QStringLiteral(" SELECT DISTINCT *  FROM (  SELECT ") + column.FFrom
        + u'.' + column.FSelect
        + QStringLiteral(" FROM ((((((COM_TRAINSET ")
        + QStringLiteral(" LEFT JOIN COM_FILES ON COM_TRAINSET.FID = COM_FILES.FTS_ID) ")
        + QStringLiteral(" LEFT JOIN COM_LINKS ON COM_TRAINSET.FID = COM_LINKS.FTS_ID) ")
        + QStringLiteral(" LEFT JOIN COM_SITES ON COM_LINKS.FSITE_ID = COM_SITES.FID) ")
        + QStringLiteral(" LEFT JOIN COM_NAMES ON COM_TRAINSET.FID = COM_NAMES.FTS_ID) ")
        + QStringLiteral(" LEFT JOIN COM_LANG ON COM_NAMES.FLANG_ID = COM_LANG.FID) ")
        + QStringLiteral(" LEFT JOIN COM_TS_TYPE ON COM_TRAINSET.FTYPE_ID = COM_TS_TYPE.FID) ")
        + column.FJoin
        + QStringLiteral(" WHERE 1 = 1 ")
        + QStringLiteral(" AND COM_LANG.FCOD = ") + IntToSQL(language)
        + QStringLiteral(" AND COM_TRAINSET.FID = ") + IntToSQL(id);
    // trimmed() makes a whitespace-only clause count as absent, so no bare AND or ORDER BY is
    // produced.
    if (!column.FWhere.trimmed().isEmpty())
        sql += QStringLiteral(" AND ") + column.FWhere;
    if (!column.FOrderBy.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + column.FOrderBy;
    // This closes the parenthesis opened after the outer FROM.
    sql += QStringLiteral(" ) ");
    return sql;
}

void TVNDatabase::GetTrainsetColumn(int id, const TDBTSStruct &column, int language,
                                    QStringList &lines)
{
    QSqlQuery &q = SelectQuery(TrainsetColumnSQL(id, column, language));
    // The field count is taken once from the result's record. Each row then becomes one line:
    // fields "A" and "B" give "A; B", and a NULL field gives empty text.
    const int fields = q.record().count();
    while (q.next()) {
        QStringList values;
        values.reserve(fields);
        for (int i = 0; i < fields; ++i)
            values.append(q.value(i).toString());
        lines.append(values.join(QStringLiteral("; ")));
    }
    q.finish();
}

void TVNDatabase::setDiagnostics(bool on)
{
    m_diagnostics = on;
    // Switching on again keeps the running timer, so ticks continue from the first start.
    // Switching off drops it, and ticks() then returns 0. The totals are never reset here.
    if (on && !m_timer) {
        m_timer = std::make_unique<QElapsedTimer>();
        m_timer->start();
    } else if (!on) {
        m_timer.reset();
    }
}

qint64 TVNDatabase::ticks() const
{
    // Nanoseconds of a monotonic clock: the tick rate is known, nothing to measure.
    return m_timer ? m_timer->nsecsElapsed() : 0;
}

double TVNDatabase::msSince(qint64 startTicks) const
{
    // Nanoseconds to milliseconds: 2,500,000 ticks give 2.5 ms.
    return double(ticks() - startTicks) / 1e6;
}

void TVNDatabase::logLine(const QString &line) const
{
    AppendLogLine(line);
}
