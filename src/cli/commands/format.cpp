// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli format: an MSTS text file re-indented, one TAB per level.

#include "cli/commands/commands.h"
#include "cli/commands/loadtree.h"

#include "text/atomicsave.h"
#include "text/simisaparser.h"
#include "text/simisawriter.h"
#include "text/textcodec.h"

#include <memory>

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      sCliFormatOptOutput,
                      QStringLiteral("OUT")});
    parser.addPositionalArgument(QStringLiteral("FILE"), sCliFormatArgFile);
}

} // namespace

static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    const QString file = context.argument(0);
    int code = ExitOk;
    const std::unique_ptr<TrmTreeNonView> tree = loadTree(file, true, &code);
    if (!tree)
        return code;
    // The file's own text, not a report: printed as is (made safe only for
    // a terminal).
    // Saved line by line, each line ending with CR LF, the last one included.
    const QString text = FormatSIMISATree(tree->Items()->GetFirstNode()) + QStringLiteral("\r\n");
    if (!parser.isSet(QStringLiteral("output"))) {
        outDocument(text);
        return ExitOk;
    }
    const QString outName = parser.value(QStringLiteral("output"));
    QString error;
    if (!saveFileAtomically(outName, EncodeUtf16LEWithBom(text), &error)) {
        errLine(outName + QStringLiteral(": ") + error);
        return ExitUsage;
    }
    return ExitOk;
}

const Command formatCommand =
    Command(QStringLiteral("format"), {1, 1, &sCliArityOneFile}, declare, run);

} // namespace cli
