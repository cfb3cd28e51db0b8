// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli db names FILE...
//
// Looks rolling-stock file names up in the rolling-stock database and prints
// their display names in the active language.

#include "cli/commands/commands.h"

#include "cli/datanode.h"

#include "core/config/appconfigurator.h"
#include "core/db/vndatabase.h"
#include "core/msts/mstspaths.h"

namespace cli {

namespace {

// "TRAINSET/GP38/GP38.eng" and "gp38.ENG" both name the file GP38: the
// database keeps names without folder and extension.
QString lookupName(const QString &arg)
{
    // The argument is copied so the folder and the extension can be cut off without touching the
    // caller's string.
    QString name = arg;
    // The later of the last '/' and the last '\' wins, so either separator style works. Both are
    // -1 when the argument has no folder, and then the name stays whole.
    const qsizetype sep = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (sep >= 0)
        name = name.mid(sep + 1);
    // Only .eng and .wag are stripped, in any letter case: "GP38.s" stays "GP38.s" and is looked
    // up as it is.
    if (name.endsWith(QLatin1String(".eng"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".wag"), Qt::CaseInsensitive))
        name = RemoveFileExt(name);
    return name;
}

void declare(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("db"), sCliOptDatabase, QStringLiteral("FILE")});
    addJsonOption(parser);
    parser.addPositionalArgument(QStringLiteral("names"), sCliDbArgNames);
    parser.addPositionalArgument(QStringLiteral("FILE"), sCliDbArgFiles, QStringLiteral("FILE..."));
}

} // namespace

static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    QStringList positional = context.arguments();
    // The arity asks for at least one argument, so first() always has an element. "names" is the
    // only query; any other word is a usage error.
    if (positional.first() != QLatin1String("names"))
        return context.usage(fmt(sCliUnknownQuery, positional.first()));
    positional.removeFirst();
    // "db names" with no file is a usage error, reported under the names action.
    if (positional.isEmpty()) {
        context.setAction(QStringLiteral("names"));
        return context.fail(ExitUsage, sCliNameAFile);
    }

    int language = AppConfig.ActiveLanguage;
    // --lang overrides the configured language: "en" in any letter case gives 2, and any other
    // value gives 1.
    if (parser.isSet(QStringLiteral("lang")))
        language = parser.value(QStringLiteral("lang")).toLower() == QLatin1String("en") ? 2 : 1;

    TVNDatabase db;
    // Text: one line per file, "FILE<TAB>NAME".
    DataNode names = DataNode::list().lines();
    // An empty display name counts as unknown. One unknown file makes the exit code ExitProblems,
    // while every row is still printed.
    bool allKnown = true;
    // Nothing is reported until every lookup has succeeded. A database error while connecting or
    // inside the loop drops the rows gathered so far and ends with ExitUsage.
    try {
        db.ConnectDatabase(parser.value(QStringLiteral("db")));
        for (const QString &arg : std::as_const(positional)) {
            const QString name = db.GetTrainsetName(lookupName(arg), language);
            allKnown = allKnown && !name.isEmpty();
            DataNode &entry = names.append(DataNode::object());
            entry.add(QStringLiteral("file"), arg);
            entry.add(QStringLiteral("name"), name);
        }
    } catch (const EDBError &e) {
        return context.fail(ExitUsage, e.message());
    }
    context.report(names);
    return allKnown ? ExitOk : ExitProblems;
}

const Command dbCommand =
    Command(QStringLiteral("db"), {1, Arity::Any, &sCliDbArity}, declare, run);

} // namespace cli
