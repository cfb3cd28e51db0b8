// SPDX-License-Identifier: GPL-3.0-or-later
// make-vndb SQL-FILE OUT-DB
//
// Builds the rolling-stock database from its SQL text (data/vndb.sql) at build
// time. The statements run in one transaction into a fresh database; the
// result replaces OUT-DB in one step, so a failed build never leaves a partial
// or stale file behind. Any SQL error stops the build with the statement's
// line and the driver's message.

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Only prints the message; every caller returns its own exit status afterwards.
void fail(const QString &text)
{
    std::fprintf(stderr, "make-vndb: %s\n", text.toLocal8Bit().constData());
}

struct Statement
{
    QString text;
    int line = 0; // line of its first character in the file
};

// Splits the script at semicolons outside string literals, quoted or bracketed
// identifiers and comments. Comments are dropped; empty statements too.
QList<Statement> splitStatements(const QString &script)
{
    QList<Statement> statements;
    QString current;
    int line = 1;
    // Set when the first kept character arrives, so a statement's line is where its text begins,
    // not where the previous semicolon was.
    int startLine = 0;
    const qsizetype n = script.size();
    auto append = [&](QChar c) {
        // Whitespace before a statement is dropped, so blank lines between statements never start
        // one or move its line.
        if (current.isEmpty() && c.isSpace())
            return;
        if (current.isEmpty())
            startLine = line;
        current.append(c);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        // Counts only a newline at the scan position; newlines consumed inside comments and quotes
        // are counted in their own loops.
        if (c == u'\n')
            ++line;
        if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            while (i < n && script.at(i) != u'\n')
                ++i;
            if (i < n) {
                ++line;
                append(u'\n');
            }
            continue;
        }
        if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
            i += 2;
            while (i + 1 < n && !(script.at(i) == u'*' && script.at(i + 1) == u'/')) {
                if (script.at(i) == u'\n')
                    ++line;
                ++i;
            }
            ++i;
            append(u' ');
            continue;
        }
        // Quoted text is copied whole, so semicolons and comment markers inside it neither split
        // nor strip anything; 'it''s' stays one literal, while a bracketed name ends at the first
        // ']'.
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            append(c);
            ++i;
            while (i < n) {
                const QChar d = script.at(i);
                if (d == u'\n')
                    ++line;
                current.append(d);
                if (d == close) {
                    // A doubled quote is an escaped one and stays inside.
                    if (close != u']' && i + 1 < n && script.at(i + 1) == close) {
                        current.append(close);
                        i += 2;
                        continue;
                    }
                    // The scan stops on the closing character; the outer loop's increment steps
                    // past it.
                    break;
                }
                ++i;
            }
            continue;
        }
        // The semicolon itself is not kept, and a statement that is only whitespace is skipped.
        if (c == u';') {
            if (!current.trimmed().isEmpty())
                statements.append({current.trimmed(), startLine});
            current.clear();
            continue;
        }
        append(c);
    }
    // The last statement is kept even without a trailing semicolon.
    if (!current.trimmed().isEmpty())
        statements.append({current.trimmed(), startLine});
    return statements;
}

int build(const QString &sqlFile, const QString &outFile)
{
    QFile in(sqlFile);
    if (!in.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(sqlFile, in.errorString()));
        return 1;
    }
    const QString script = QString::fromUtf8(in.readAll());
    const QList<Statement> statements = splitStatements(script);
    // A script of only comments and whitespace is an error, not an empty database.
    if (statements.isEmpty()) {
        fail(QStringLiteral("%1 holds no statements").arg(sqlFile));
        return 1;
    }

    // The temporary folder and the database in it are deleted when work goes out of scope at the
    // end of build, after the copy below.
    QTemporaryDir work;
    if (!work.isValid()) {
        fail(QStringLiteral("cannot create a temporary folder: %1").arg(work.errorString()));
        return 1;
    }
    const QString tempDb = work.filePath(QStringLiteral("vndb.db"));
    // A named connection, so it can be removed below without touching the default one.
    const QString connection = QStringLiteral("make-vndb");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(tempDb);
        if (!db.open()) {
            fail(QStringLiteral("cannot create the database: %1").arg(db.lastError().text()));
            ok = false;
        }
        QSqlQuery q(db);
        // BEGIN makes every statement one transaction; after a failure nothing is rolled back,
        // since the temporary database is discarded anyway.
        if (ok && !q.exec(QStringLiteral("BEGIN"))) {
            fail(q.lastError().text());
            ok = false;
        }
        for (const Statement &s : statements) {
            if (!ok)
                break;
            if (!q.exec(s.text)) {
                // The message reads "FILE:LINE: driver error", then the statement's first 200
                // characters on an indented line.
                fail(QStringLiteral("%1:%2: %3\n  %4")
                         .arg(sqlFile)
                         .arg(s.line)
                         .arg(q.lastError().text(), s.text.left(200)));
                ok = false;
            }
        }
        if (ok && !q.exec(QStringLiteral("COMMIT"))) {
            fail(q.lastError().text());
            ok = false;
        }
        // Finishing and replacing the query releases its statement before the database is closed.
        q.finish();
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok)
        return 1;

    QFile built(tempDb);
    if (!built.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read the built database: %1").arg(built.errorString()));
        return 1;
    }
    QSaveFile out(outFile);
    // A failed open or write leaves commit to fail too, and OUT-DB is replaced only when commit
    // succeeds.
    if (!out.open(QIODevice::WriteOnly) || out.write(built.readAll()) < 0 || !out.commit()) {
        fail(QStringLiteral("cannot write %1: %2").arg(outFile, out.errorString()));
        return 1;
    }
    std::printf("make-vndb: %lld statements, %s\n", static_cast<long long>(statements.size()),
                outFile.toLocal8Bit().constData());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Status 2 is for wrong usage, 1 for a failed build.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make-vndb SQL-FILE OUT-DB\n");
        return 2;
    }
    return build(args.at(1), args.at(2));
}
