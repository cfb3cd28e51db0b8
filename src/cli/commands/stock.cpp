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
#include "core/i18n/tsimodule.h"
#include "operations/stocklist/stocklistbuilder.h"

#include <algorithm>

namespace cli {

namespace {

// --json comes first; --form defaults to "line" when it is not given.
void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption(
        {QStringLiteral("form"), sCliStockOptForm, QStringLiteral("FORM"), QStringLiteral("line")});
    parser.addOption({QStringLiteral("missing"), sCliStockOptMissing});
    // --db-lang is checked against its range only in run(), not here.
    parser.addOption({QStringLiteral("db-lang"), sCliStockOptDbLang, QStringLiteral("N")});
    parser.addOption({QStringLiteral("columns"), sCliStockOptColumns, QStringLiteral("ID,...")});
    parser.addOption({QStringLiteral("db"), sCliOptDatabase, QStringLiteral("FILE")});
    parser.addPositionalArgument(QStringLiteral("ACTIVITY"), sCliArgActivity);
}

// The columns named by --columns, in the order given, all included. False
// after printing why when an id is no number or unknown.
bool chosenColumns(const Context &context, const QString &value, const TDBColumnList &all,
                   TDBColumnList *chosen)
{
    // Empty parts are skipped, so "3,,5" yields 3 and 5, while "" or "," yields nothing and is
    // caught by the emptiness check below.
    for (const QString &part : value.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // Each part is trimmed first, so " 3" is accepted as 3.
        const int id = part.trimmed().toInt(&ok);
        const auto it = std::find_if(all.begin(), all.end(),
                                     [id](const TDBTSStruct &c) { return c.FId == id; });
        // A part that is not a number fails on !ok even if some column happens to have id 0, which
        // is what a failed conversion yields.
        if (!ok || it == all.end()) {
            context.note(fmt(sCliUnknownColumn, part.trimmed()));
            return false;
        }
        // The copy is marked selected whatever the database had chosen; a repeated id is appended
        // again.
        TDBTSStruct column = *it;
        column.FIs_slct = true;
        chosen->append(column);
    }
    if (chosen->isEmpty()) {
        context.note(sCliNoColumn);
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
    // The form must match exactly, case included; any other value is a usage error that names it.
    if (form == QLatin1String("line"))
        options.form = TStockListForm::Line;
    else if (form == QLatin1String("list"))
        options.form = TStockListForm::List;
    else if (form == QLatin1String("query"))
        options.form = TStockListForm::Query;
    else
        return context.fail(ExitUsage, fmt(sCliUnknownForm, form));
    options.onlyMissing = parser.isSet(QStringLiteral("missing"));
    // Without --db-lang the configured active language is used.
    options.language = AppConfig.ActiveLanguage;
    if (parser.isSet(QStringLiteral("db-lang"))) {
        // The bounds run from RUSSIAN to ENGLISH; an empty result means the value was rejected and
        // the command exits with a usage error.
        const std::optional<double> language =
            context.number(QStringLiteral("db-lang"), TTsiModule::RUSSIAN, TTsiModule::ENGLISH);
        if (!language)
            return ExitUsage;
        options.language = int(*language);
    }

    TVNDatabase db;
    TDBColumnList columns;
    // A database that cannot be opened or read is reported as a usage error carrying the
    // database's own message.
    try {
        db.ConnectDatabase(parser.value(QStringLiteral("db")));
        db.GetColumnList(columns);
    } catch (const EDBError &e) {
        return context.fail(ExitUsage, e.message());
    }
    // With --columns only the chosen columns reach BuildStockList; without it, the full list with
    // the database's own selection flags is passed.
    if (parser.isSet(QStringLiteral("columns"))) {
        TDBColumnList chosen;
        if (!chosenColumns(context, parser.value(QStringLiteral("columns")), columns, &chosen))
            return ExitUsage;
        columns = chosen;
    }

    TActWalker walker;
    int code = ExitOk;
    // On failure the activity comes back empty and code holds the exit code to return.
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
    // Only selected columns are listed, so the JSON shows the ids that actually shaped the text.
    DataNode &ids = report.add(QStringLiteral("columns"), DataNode::list());
    for (const TDBTSStruct &c : std::as_const(columns))
        if (c.FIs_slct)
            ids.append(c.FId);
    report.add(QStringLiteral("text"), result.text);
    report.add(QStringLiteral("error"), result.failed ? DataNode(result.error) : DataNode());
    // The report is printed even when the build failed; the failure then sets the exit code to
    // ExitProblems.
    context.report(report.text(result.text).document());
    if (result.failed)
        return context.fail(ExitProblems, result.error);
    return ExitOk;
}

const Command stockCommand =
    Command(QStringLiteral("stock"), {1, 1, &sCliStockArity}, declare, run).unreadableAs(ExitUsage);

} // namespace cli
