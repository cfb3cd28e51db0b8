// velnor-cli unused-consists [--msts DIR] [--json]
//
// The consist files of TRAINS/CONSISTS that no activity of the installation
// uses. Formats: README.md, "velnor-cli unused-consists".

#include "clicommand.h"

#include "activity/consists/consistwalker.h"
#include "core/config/appconfigurator.h"
#include "core/msts/mstsvalues.h"
#include "text/simisaparser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Exits ExitUsage for arguments or a missing installation, ExitProblems when the walk throws
// EConvertError, and otherwise ExitOk, even when unused consists are found.
int runUnusedConsists(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists the consist files directly in TRAINS/CONSISTS that no activity of the\n"
        "installation uses (static consists of an activity have no file and never\n"
        "count). Every activity below ROUTES is walked.\n"
        "Exit 1 when an activity holds a value that must be a number and is not."));
    cli::addCommonOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON instead of text.")});
    int code = cli::ExitOk;
    if (!cli::parseArgs(parser, args, &code) || !cli::initCommon(parser, &code))
        return code;
    // Only options are accepted; any positional argument is a usage error.
    if (!parser.positionalArguments().isEmpty()) {
        cli::errLine(QStringLiteral("unused-consists: takes no arguments"));
        cli::err(parser.helpText());
        return cli::ExitUsage;
    }
    // The installation comes only from AppConfig; there is no ROUTES-based fallback here.
    const QString msts = AppConfig.MSTSDir;
    if (msts.isEmpty()) {
        cli::errLine(QStringLiteral("unused-consists: no MSTS installation (use --msts DIR)"));
        return cli::ExitUsage;
    }

    TConsistWalker walker;
    // The walker needs the installation folder before GetOrphanedConsists scans it.
    walker.setMstsDir(msts);
    QStringList unused;
    try {
        // The reporter lives only for the walk, so it covers the parse errors of
        // GetOrphanedConsists and no later output.
        const cli::ParseErrorsToStderr reporter;
        unused = walker.GetOrphanedConsists();
    } catch (const EConvertError &e) {
        // A scan that could not read an activity must not call its consists unused.
        cli::errLine(QStringLiteral("unused-consists: ") + e.message());
        // Nothing goes to stdout in this case, not even a partial list.
        return cli::ExitProblems;
    }

    // JSON gives an object with the installation folder and the list; text gives one path per
    // line, and nothing at all when the list is empty.
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonObject root;
        root.insert(QStringLiteral("msts"), msts);
        root.insert(QStringLiteral("unused"), QJsonArray::fromStringList(unused));
        cli::out(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        for (const QString &path : std::as_const(unused))
            cli::outLine(path);
    }
    return cli::ExitOk;
}

} // namespace

VELNOR_CLI_COMMAND("unused-consists", "Consist files that no activity uses", runUnusedConsists);
