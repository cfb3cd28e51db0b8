// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The required-rolling-stock list of an activity: one entry per engine and
// wagon file its consists name, with the facts the rolling-stock database
// gives for each chosen column, under one heading per section (locomotives,
// then wagons). The text goes to the clipboard as built (CR LF line ends).
//
// Failure: a failing database query ends the building; the result then
// carries the text built so far and the error, so the caller can still put
// the partial text on the clipboard and show the error.

#include "core/db/vndatabase.h"
#include "operations/stocklist/psfile.h"

#include <QList>
#include <QString>

#include <optional>

class TElementInfo;

enum class TStockListForm {
    Line = 0,  // one line per file, values joined by " — "
    List = 1,  // per file one "title: value" line per column
    Query = 2, // per section the cross-view query over its files
};

struct TStockListOptions
{
    int language = 1;         // language number of the looked-up texts (1, 2)
    bool onlyMissing = false; // list only files that do not exist
    TStockListForm form = TStockListForm::Line;
};

struct TStockListResult
{
    QString text;
    bool failed = false;
    QString error; // the database's message when failed
};

// Builds the list for `elements` (an activity walker's flat list, in its
// order; engines and wagons are taken, the rest skipped). `columns` are the columns
// to show, in order (those with FIs_slct set are taken, the others skipped).
// Reports progress through statusSink(). Never throws for database errors.
TStockListResult BuildStockList(TVNDatabase &db, const QList<TElementInfo *> &elements,
                                const TDBColumnList &columns, const TStockListOptions &options);

// The value of one column for one file; nothing when the file is unknown to
// the database and the column has no fallback template. Throws EDBError.
std::optional<QString> StockColumnValue(TVNDatabase &db, const TPSFile &file,
                                        const TDBTSStruct &column, int language);

// The cross-view query of a section's files, for the user to run; not run
// here.
QString MakeCrossQuery(const TPSFileList &files, int language);

// A template with "%dir%" replaced by "[" folder "]" and "%file%" by the file
// name, case ignored.
QString ExpandStockTemplate(const QString &text, const TPSFile &file);
