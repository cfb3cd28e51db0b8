// velnor-cli stock [--form line|list|query] [--missing] [--db-lang N]
//                  [--columns ID,...] [--db FILE] ACTIVITY
//
// The required-rolling-stock list of an activity, exactly the text the main
// window puts on the clipboard. Formats: README.md, "velnor-cli stock".

#include "cli/commands/activityarg.h"
#include "cli/commands/commands.h"

#include "cli/output.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "operations/stocklist/stocklistbuilder.h"

#include <algorithm>

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Prints the required-rolling-stock list of ACTIVITY as it goes to the clipboard:\n"
        "a heading per section (locomotives, wagons), one entry per engine or wagon file\n"
        "with the chosen database columns, CR LF line ends.\n"
        "Exit 1 when a column query fails (the partial text is still printed)."));
    parser.addOption({QStringLiteral("form"),
                      QStringLiteral("line (one line per file, the default), list (a line per "
                                     "column) or query (the cross-view query per section)."),
                      QStringLiteral("FORM"), QStringLiteral("line")});
    parser.addOption({QStringLiteral("missing"), QStringLiteral("Only files that do not exist.")});
    parser.addOption({QStringLiteral("db-lang"),
                      QStringLiteral("Language number of the looked-up texts (1 Russian, 2 "
                                     "English; default: the active language)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("columns"),
                      QStringLiteral("Column ids (SYS_TSLIST.FID) in the order wanted "
                                     "(default: the columns the database marks as chosen)."),
                      QStringLiteral("ID,...")});
    parser.addOption({QStringLiteral("db"),
                      QStringLiteral("The database file (default: VNDB.db beside the program, else in share/velnor)."),
                      QStringLiteral("FILE")});
    parser.addPositionalArgument(QStringLiteral("ACTIVITY"),
                                 QStringLiteral("The activity file (.act)."));
}

// The columns named by --columns, in the order given, all included. False
// after printing why when an id is no number or unknown.
bool chosenColumns(const QString &value, const TDBColumnList &all, TDBColumnList *chosen)
{
    for (const QString &part : value.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        const auto it = std::find_if(all.begin(), all.end(),
                                     [id](const TDBTSStruct &c) { return c.FId == id; });
        if (!ok || it == all.end()) {
            errLine(QStringLiteral("stock: unknown column: ") + part.trimmed());
            return false;
        }
        TDBTSStruct column = *it;
        column.FIs_slct = true;
        chosen->append(column);
    }
    if (chosen->isEmpty()) {
        errLine(QStringLiteral("stock: --columns names no column"));
        return false;
    }
    return true;
}

int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1) {
        errLine(QStringLiteral("stock: give one activity file"));
        err(parser.helpText());
        return ExitUsage;
    }
    TStockListOptions options;
    const QString form = parser.value(QStringLiteral("form"));
    if (form == QLatin1String("line"))
        options.form = TStockListForm::Line;
    else if (form == QLatin1String("list"))
        options.form = TStockListForm::List;
    else if (form == QLatin1String("query"))
        options.form = TStockListForm::Query;
    else {
        errLine(QStringLiteral("stock: unknown form: ") + form);
        return ExitUsage;
    }
    options.onlyMissing = parser.isSet(QStringLiteral("missing"));
    options.language = AppConfig.ActiveLanguage;
    if (parser.isSet(QStringLiteral("db-lang"))) {
        bool ok = false;
        options.language = parser.value(QStringLiteral("db-lang")).toInt(&ok);
        if (!ok) {
            errLine(QStringLiteral("stock: --db-lang takes a number"));
            return ExitUsage;
        }
    }

    TVNDatabase db;
    TDBColumnList columns;
    try {
        db.ConnectDatabase(parser.value(QStringLiteral("db")));
        db.GetColumnList(columns);
    } catch (const EDBError &e) {
        errLine(QStringLiteral("stock: ") + e.message());
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("columns"))) {
        TDBColumnList chosen;
        if (!chosenColumns(parser.value(QStringLiteral("columns")), columns, &chosen))
            return ExitUsage;
        columns = chosen;
    }

    TActWalker walker;
    int code = ExitOk;
    if (walkActivityArgument(QStringLiteral("stock"), args.at(0), walker, &code, {ceTrainset}).isEmpty())
        return code == ExitProblems ? ExitUsage : code;

    const TStockListResult result = BuildStockList(db, walker.StructPlain(), columns, options);
    // The list as the window copies it (CR LF): kept as is unless shown on a
    // terminal.
    outDocument(result.text);
    if (result.failed) {
        errLine(QStringLiteral("stock: ") + result.error);
        return ExitProblems;
    }
    return ExitOk;
}

} // namespace

Command stockCommand()
{
    return {QStringLiteral("stock"), QStringLiteral("The required-rolling-stock list of an activity"),
            declare, run};
}

} // namespace cli
