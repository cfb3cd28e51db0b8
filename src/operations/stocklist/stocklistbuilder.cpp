// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/stocklist/stocklistbuilder.h"

#include "activity/walk/actwalker.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/statussink.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Entries of one section sorted without regard to case, each once.
QStringList sortedUnique(QStringList entries)
{
    const auto less = [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    };
    const auto same = [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    // std::unique drops only neighbouring duplicates, so the sort has to come first; with
    // case-insensitive equality "Abc" and "ABC" collapse into one, and the stable sort keeps
    // whichever of them was listed first.
    std::stable_sort(entries.begin(), entries.end(), less);
    entries.erase(std::unique(entries.begin(), entries.end(), same), entries.end());
    return entries;
}

QString fileEntry(TVNDatabase &db, const TPSFile &file, const TDBColumnList &columns,
                  const TStockListOptions &options)
{
    static const QString separator = QStringLiteral(" \u2014 ");
    QString entry;
    // Columns are taken in the given order; unselected columns and columns with no value add
    // nothing to the entry, not even their title.
    for (const TDBTSStruct &column : columns) {
        if (!column.FIs_slct)
            continue;
        const std::optional<QString> value = StockColumnValue(db, file, column, options.language);
        if (!value)
            continue;
        if (options.form == TStockListForm::List)
            entry += column.FDescr + QStringLiteral(": ") + *value + CrLf;
        else
            entry += *value + separator;
    }
    // Only the Line form loses its trailing separator; a List entry keeps its final CR LF, so
    // BuildStockList's own CR LF leaves a blank line after it.
    if (options.form == TStockListForm::Line && entry.endsWith(separator))
        entry.chop(separator.size());
    return entry;
}

} // namespace

QString MakeCrossQuery(const TPSFileList &files, int language)
{
    // Names go in through GetQuotedCommaText with ' doubled, so a name such as b'c stays inside
    // its SQL string literal.
    return QStringLiteral(" SELECT *  FROM _x_cross  WHERE [Код языка] = ") + IntToSQL(language)
        + QStringLiteral(" AND [Файл] IN (") + files.GetQuotedCommaText(u'\'')
        + QStringLiteral(") ");
}

QString ExpandStockTemplate(const QString &text, const TPSFile &file)
{
    QString result = text;
    result.replace(QStringLiteral("%dir%"), u'[' + file.FileDir + u']', Qt::CaseInsensitive);
    result.replace(QStringLiteral("%file%"), file.FileName, Qt::CaseInsensitive);
    return result;
}

std::optional<QString> StockColumnValue(TVNDatabase &db, const TPSFile &file,
                                        const TDBTSStruct &column, int language)
{
    // Precedence: a FIs_VN column always comes from its FSelect template, even for files the
    // database does not know; otherwise a known id gives the database lines joined with "; ";
    // otherwise FAux serves as the fallback.
    if (column.FIs_VN)
        return ExpandStockTemplate(column.FSelect, file);
    if (file.FileID != -1) {
        QStringList lines;
        db.GetTrainsetColumn(file.FileID, column, language, lines);
        return lines.join(QStringLiteral("; "));
    }
    if (!column.FAux.isEmpty())
        return ExpandStockTemplate(column.FAux, file);
    return std::nullopt;
}

TStockListResult BuildStockList(TVNDatabase &db, const QList<TElementInfo *> &elements,
                                const TDBColumnList &columns, const TStockListOptions &options)
{
    TStockListResult result;
    StatusSink *sink = statusSink();
    sink->progressBegin(100);
    int progress = 0;
    try {
        // The caption is written before the file check, so a section with no files still gets its
        // heading.
        for (int section = 1; section <= 2; ++section) {
            const TElementType kind = section == 1 ? etEng : etWag;
            result.text += db.GetListCaption(options.language, section) + CrLf + CrLf;

            TPSFileList files;
            for (const TElementInfo *el : elements) {
                if (el->ElType != kind || (options.onlyMissing && el->Exists))
                    continue;
                TPSFile file;
                file.FileName = el->Name;
                file.FileDir = el->FileDir;
                file.FileID = db.GetTrainsetID(el->Name);
                files.append(file);
            }
            if (files.isEmpty())
                continue;

            QStringList entries;
            // The Query form makes one entry for the whole section and never moves the progress
            // bar.
            if (options.form == TStockListForm::Query) {
                entries.append(MakeCrossQuery(files, options.language));
            } else {
                for (int i = 0; i < files.size(); ++i) {
                    entries.append(fileEntry(db, files.at(i), columns, options));
                    // Progress advances by 5 at files 0, 5, 10, … and is shared by both sections,
                    // capped at 100; 12 engines give steps at 0, 5 and 10, reaching 15.
                    if (i % 5 == 0) {
                        progress = std::min(progress + 5, 100);
                        sink->progressSet(progress);
                        sink->processEvents();
                    }
                }
            }
            // Entries are sorted per section, so the output does not follow the walker's order.
            for (const QString &entry : sortedUnique(entries))
                result.text += entry + CrLf;
            // The three extra line ends separate the engine section from the wagon section; they
            // are added only after section 1.
            if (section == 1)
                result.text += CrLf + CrLf + CrLf;
        }
    } catch (const EDBError &e) {
        result.failed = true;
        result.error = e.message();
    }
    // Runs after a normal end and after a caught database error alike.
    sink->progressEnd();
    return result;
}
