// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli tree: the path list of a parsed MSTS text file.

#include "cli/commands/commands.h"
#include "cli/commands/loadtree.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("no-signature"), sCliOptNoSignature});
    parser.addPositionalArgument(QStringLiteral("FILE"), sCliTreeArgFile);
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

const Command treeCommand =
    Command(QStringLiteral("tree"), {1, 1, &sCliArityOneFile}, declare, run);

} // namespace cli
