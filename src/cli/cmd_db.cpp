// velnor-cli db names FILE...
//
// Looks rolling-stock file names up in the rolling-stock database and prints
// their display names in the active language.

#include "clicommand.h"

#include "core/config/appconfigurator.h"
#include "core/msts/mstspaths.h"
#include "core/db/vndatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// "TRAINSET/GP38/GP38.eng" and "gp38.ENG" both name the file GP38: the
// database keeps names without folder and extension.
QString lookupName(const QString &arg)
{
    QString name = arg;
    // lastIndexOf gives -1 when a separator is absent, so the larger index is the last separator
    // of either kind; in "TRAINSET/GP38/GP38.eng" it is 13, and the name becomes "GP38.eng".
    const qsizetype sep = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (sep >= 0)
        name = name.mid(sep + 1);
    // Only the two rolling-stock extensions are stripped, in any letter case; "GP38.con" keeps its
    // extension and is looked up as given.
    if (name.endsWith(QLatin1String(".eng"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".wag"), Qt::CaseInsensitive))
        name = RemoveFileExt(name);
    return name;
}

// Exits ExitUsage on a bad command line or a database error, ExitProblems when any file has no
// name, else ExitOk.
int runDb(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Queries the rolling-stock database.\n\n"
        "  names FILE...   the display name of each rolling-stock file in the active\n"
        "                  language, one line per file: FILE, a tab, the name (empty\n"
        "                  when the database does not know the file)"));
    cli::addCommonOptions(parser);
    parser.addOption({QStringLiteral("db"),
                      QStringLiteral("The database file (default: VNDB.db beside the program)."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON instead of text.")});
    parser.addPositionalArgument(QStringLiteral("names"), QStringLiteral("The query."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Rolling-stock file names (GP38, GP38.eng)."),
                                 QStringLiteral("FILE..."));
    int code = cli::ExitOk;
    if (!cli::parseArgs(parser, args, &code))
        return code;
    if (!cli::initCommon(parser, &code))
        return code;

    QStringList positional = parser.positionalArguments();
    // The query word is compared exactly, so "Names" is reported as an unknown query.
    if (positional.isEmpty() || positional.first() != QLatin1String("names")) {
        cli::errLine(positional.isEmpty()
                         ? QStringLiteral("db: name a query (names)")
                         : QStringLiteral("db: unknown query: ") + positional.first());
        cli::err(parser.helpText());
        return cli::ExitUsage;
    }
    // What remains after the query word are the files to look up.
    positional.removeFirst();
    if (positional.isEmpty()) {
        cli::errLine(QStringLiteral("db names: name at least one file"));
        return cli::ExitUsage;
    }

    // --lang overrides the configured language: "en" in any letter case selects 2, and every other
    // value selects 1, so "--lang DE" gives 1.
    int language = AppConfig.ActiveLanguage;
    if (parser.isSet(QStringLiteral("lang")))
        language = parser.value(QStringLiteral("lang")).toLower() == QLatin1String("en") ? 2 : 1;

    TVNDatabase db;
    QJsonArray json;
    bool allKnown = true;
    try {
        db.ConnectDatabase(parser.value(QStringLiteral("db")));
        for (const QString &arg : std::as_const(positional)) {
            const QString name = db.GetTrainsetName(lookupName(arg), language);
            // One unknown file sets the exit code, but the loop goes on, so every file still gets
            // its line or JSON entry.
            allKnown = allKnown && !name.isEmpty();
            // JSON entries are only collected here and printed once after the loop, so a database
            // error part way through prints no partial JSON, while text lines already printed
            // stay.
            if (parser.isSet(QStringLiteral("json")))
                json.append(QJsonObject{{QStringLiteral("file"), arg},
                                        {QStringLiteral("name"), name}});
            else
                cli::outLine(arg + u'\t' + name);
        }
    } catch (const EDBError &e) {
        // The JSON collected so far is dropped.
        cli::errLine(QStringLiteral("db: ") + e.message());
        return cli::ExitUsage;
    }
    if (parser.isSet(QStringLiteral("json")))
        cli::out(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
    return allKnown ? cli::ExitOk : cli::ExitProblems;
}

} // namespace

VELNOR_CLI_COMMAND("db", "Rolling-stock database queries (names FILE...)", runDb);
