// velnor-cli format: an MSTS text file re-indented, one TAB per level.

#include "clicommand.h"

#include "text/atomicsave.h"
#include "text/simisaparser.h"
#include "text/simisawriter.h"
#include "text/textcodec.h"

#include <memory>

namespace {

// Always loads with the signature required, then prints the formatted tree to stdout or, with -o,
// saves it.
int runFormat(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints an MSTS text file formatted: its header, then one block per line, a TAB per "
        "level, CR LF line breaks. With -o the text is saved as UTF-16LE with a byte-order mark."));
    cli::addCommonOptions(parser);
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("Save to OUT (UTF-16LE with byte-order mark)."),
                      QStringLiteral("OUT")});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The file to format."));
    int code = cli::ExitOk;
    // initCommon runs only after a successful parse; either one leaves the exit code to return in
    // code.
    if (!cli::parseArgs(parser, args, &code) || !cli::initCommon(parser, &code))
        return code;
    QString file;
    if (!cli::singleArgument(parser, QStringLiteral("format"), QStringLiteral("file"), &file))
        return cli::ExitUsage;
    // On failure loadTree returns null and leaves the exit code in code.
    const std::unique_ptr<TrmTreeNonView> tree = cli::loadTree(file, true, &code);
    if (!tree)
        return code;
    // Saved line by line, each line ending with CR LF, the last one included.
    const QString text = FormatSIMISATree(tree->Items()->GetFirstNode()) + QStringLiteral("\r\n");
    if (!parser.isSet(QStringLiteral("output"))) {
        // Without -o the text goes to stdout as is; only the saved file is encoded as UTF-16LE.
        cli::out(text);
        return cli::ExitOk;
    }
    // The -o and --output forms share one value, read here by the long name.
    const QString outName = parser.value(QStringLiteral("output"));
    QString error;
    // A failed save prints the reason saveFileAtomically put in error and exits ExitUsage.
    if (!saveFileAtomically(outName, EncodeUtf16LEWithBom(text), &error)) {
        cli::errLine(outName + QStringLiteral(": ") + error);
        return cli::ExitUsage;
    }
    return cli::ExitOk;
}

} // namespace

VELNOR_CLI_COMMAND("format", "Print an MSTS text file formatted", runFormat);
