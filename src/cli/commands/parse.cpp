// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli parse: the syntax check of SIMISA text files, one result per file.

#include "cli/commands/commands.h"

#include "cli/datanode.h"

#include "text/simisaparser.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("no-signature"), sCliOptNoSignature});
    addJsonOption(parser, sCliOptJsonPerFile);
    parser.addPositionalArgument(QStringLiteral("FILE"), sCliParseArgFiles,
                                 QStringLiteral("FILE..."));
}

} // namespace

static int run(Context &context)
{
    const QStringList files = context.arguments();
    const bool checkSignature = !context.parser.isSet(QStringLiteral("no-signature"));

    bool anyFailed = false;
    bool anyUnreadable = false;
    for (const QString &file : files) {
        TSIMISAParseMetadata status;
        QString message;
        // CheckOnly is always set; the signature check is added unless --no-signature is given.
        CheckSIMISAFile(file, status, message,
                        checkSignature
                            ? SIMISALoadOption::CheckSignature | SIMISALoadOption::CheckOnly
                            : SIMISALoadOptions(SIMISALoadOption::CheckOnly));
        // Unreadable files and failed files are tracked apart, so a read error does not also count
        // as a parse failure.
        if (status.FileError)
            anyUnreadable = true;
        else if (status.Status != psSuccessful)
            anyFailed = true;
        // Text: "FILE: MESSAGE"; a file that cannot be read is an error there.
        DataNode result = DataNode::object().row(QStringLiteral(": "));
        if (status.FileError)
            result.errorInText();
        result.add(QStringLiteral("file"), file);
        // An unreadable file's status is "ioError"; any other file gets the parser's status name.
        result
            .add(QStringLiteral("status"),
                 status.FileError ? QStringLiteral("ioError") : SIMISAStatusName(status.Status))
            .jsonOnly();
        // Line and column appear only in JSON; the text line carries the message alone.
        result.add(QStringLiteral("line"), status.LineNo).jsonOnly();
        result.add(QStringLiteral("col"), status.ColNo).jsonOnly();
        result.add(QStringLiteral("message"), message);
        // Each file's row is printed as soon as that file is checked, so later files still print
        // after a failure.
        context.reportItem(result);
    }
    // An unreadable file outweighs parse failures: any read error makes the exit code ExitUsage.
    if (anyUnreadable)
        return ExitUsage;
    return anyFailed ? ExitProblems : ExitOk;
}

const Command parseCommand =
    Command(QStringLiteral("parse"), {1, Arity::Any, &sCliParseArity}, declare, run);

} // namespace cli
