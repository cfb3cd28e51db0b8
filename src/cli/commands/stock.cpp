// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli stock [--form line|list|query] [--missing] [--db-lang N]
//                  [--columns ID,...] [--db FILE] ACTIVITY
//
// The required-rolling-stock list of an activity, exactly the text the main
// window puts on the clipboard (--json: with what it was made of). Formats:
// README.md, "velnor-cli stock".

#include "cli/commands/activityarg.h"
#include "cli/commands/commands.h"

#include "cli/datanode.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "operations/stocklist/stocklistbuilder.h"

#include <algorithm>

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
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
    parser.addOption(
        {QStringLiteral("db"),
         QStringLiteral(
             "The database file (default: VNDB.db beside the program, else in share/velnor)."),
         QStringLiteral("FILE")});
    parser.addPositionalArgument(QStringLiteral("ACTIVITY"),
                                 QStringLiteral("The activity file (.act)."));
}

// The columns named by --columns, in the order given, all included. False
// after printing why when an id is no number or unknown.
bool chosenColumns(const Context &context, const QString &value, const TDBColumnList &all,
                   TDBColumnList *chosen)
{
    for (const QString &part : value.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        const auto it = std::find_if(all.begin(), all.end(),
                                     [id](const TDBTSStruct &c) { return c.FId == id; });
        if (!ok || it == all.end()) {
            context.note(QStringLiteral("unknown column: ") + part.trimmed());
            return false;
        }
        TDBTSStruct column = *it;
        column.FIs_slct = true;
        chosen->append(column);
    }
    if (chosen->isEmpty()) {
        context.note(QStringLiteral("--columns names no column"));
        return false;
    }
    return true;
}

} // namespace

static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    TStockListOptions options;
    const QString form = parser.value(QStringLiteral("form"));
    if (form == QLatin1String("line"))
        options.form = TStockListForm::Line;
    else if (form == QLatin1String("list"))
        options.form = TStockListForm::List;
    else if (form == QLatin1String("query"))
        options.form = TStockListForm::Query;
    else
        return context.fail(ExitUsage, QStringLiteral("unknown form: ") + form);
    options.onlyMissing = parser.isSet(QStringLiteral("missing"));
    options.language = AppConfig.ActiveLanguage;
    if (parser.isSet(QStringLiteral("db-lang"))) {
        bool ok = false;
        options.language = parser.value(QStringLiteral("db-lang")).toInt(&ok);
        if (!ok)
            return context.fail(ExitUsage, QStringLiteral("--db-lang takes a number"));
    }

    TVNDatabase db;
    TDBColumnList columns;
    try {
        db.ConnectDatabase(parser.value(QStringLiteral("db")));
        db.GetColumnList(columns);
    } catch (const EDBError &e) {
        return context.fail(ExitUsage, e.message());
    }
    if (parser.isSet(QStringLiteral("columns"))) {
        TDBColumnList chosen;
        if (!chosenColumns(context, parser.value(QStringLiteral("columns")), columns, &chosen))
            return ExitUsage;
        columns = chosen;
    }

    TActWalker walker;
    int code = ExitOk;
    const QString activity =
        walkActivityArgument(context, context.argument(0), walker, &code, {ceTrainset});
    if (activity.isEmpty())
        return code;

    const TStockListResult result = BuildStockList(db, walker.StructPlain(), columns, options);
    // Text: the list as the window copies it (CR LF), kept as is unless shown
    // on a terminal.
    DataNode report = DataNode::object();
    report.add(QStringLiteral("activity"), activity);
    report.add(QStringLiteral("form"), form);
    report.add(QStringLiteral("language"), options.language);
    report.add(QStringLiteral("missingOnly"), options.onlyMissing);
    DataNode &ids = report.add(QStringLiteral("columns"), DataNode::list());
    for (const TDBTSStruct &c : std::as_const(columns))
        if (c.FIs_slct)
            ids.append(c.FId);
    report.add(QStringLiteral("text"), result.text);
    report.add(QStringLiteral("error"), result.failed ? DataNode(result.error) : DataNode());
    context.report(report.text(result.text).document());
    if (result.failed)
        return context.fail(ExitProblems, result.error);
    return ExitOk;
}

const Command stockCommand{
    .name = QStringLiteral("stock"),
    .description = QStringLiteral(
        R"(Prints the required-rolling-stock list of ACTIVITY as it goes to the clipboard:
a heading per section (locomotives, wagons), one entry per engine or wagon file
with the chosen database columns, CR LF line ends.
Exit 1 when a column query fails (the partial text is still printed).)"),
    .summary = QStringLiteral("The required-rolling-stock list of an activity"),
    .arity = {1, 1, QStringLiteral("give one activity file")},
    .unreadableContent = ExitUsage,
    .declare = declare,
    .run = run};

} // namespace cli
