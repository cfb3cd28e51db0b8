// velnor-cli tree: the path list of a parsed MSTS text file.

#include "clicommand.h"

#include "text/simisaparser.h"

#include <memory>

namespace {

int runTree(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints the path of every node of a parsed MSTS text file, in order."));
    cli::addCommonOptions(parser);
    parser.addOption({QStringLiteral("no-signature"),
                      QStringLiteral("Do not require the SIMISA header line.")});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The file to read."));
    int code = cli::ExitOk;
    if (!cli::parseArgs(parser, args, &code) || !cli::initCommon(parser, &code))
        return code;
    QString file;
    if (!cli::singleArgument(parser, QStringLiteral("tree"), QStringLiteral("file"), &file))
        return cli::ExitUsage;
    const std::unique_ptr<TrmTreeNonView> tree =
        cli::loadTree(file, !parser.isSet(QStringLiteral("no-signature")), &code);
    if (!tree)
        return code;
    // In pieces: a deeply nested file has a list far larger than itself.
    tree->WritePathList([](QStringView piece) {
        cli::out(piece.toString());
        return true;
    }, u"\n");
    return cli::ExitOk;
}

} // namespace

VELNOR_CLI_COMMAND("tree", "Print the node paths of an MSTS text file", runTree);
