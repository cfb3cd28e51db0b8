// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli tree: the path list of a parsed MSTS text file.

#include "cli/commands/commands.h"
#include "cli/commands/loadtree.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    parser.addOption(
        {QStringLiteral("no-signature"), QStringLiteral("Do not require the SIMISA header line.")});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The file to read."));
}

} // namespace

static int run(Context &context)
{
    int code = ExitOk;
    const std::unique_ptr<TrmTreeNonView> tree =
        loadTree(context.argument(0), !context.parser.isSet(QStringLiteral("no-signature")), &code);
    if (!tree)
        return code;
    // In pieces, not as a report: a deeply nested file has a list far larger
    // than itself.
    tree->WritePathList(
        [](QStringView piece) {
            out(piece.toString());
            return true;
        },
        u"\n");
    return ExitOk;
}

const Command treeCommand{
    .name = QStringLiteral("tree"),
    .description =
        QStringLiteral(R"(Prints the path of every node of a parsed MSTS text file, in order.)"),
    .summary = QStringLiteral("Print the node paths of an MSTS text file"),
    .arity = {1, 1, QStringLiteral("give exactly one file")},
    .declare = declare,
    .run = run};

} // namespace cli
